#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

/// Key codes as the game knows them; other keys pass through as their number.
enum class KeyCode { None = 0, Back = 6 };

/// The one finger on the screen, in world coordinates.
class Touch {
public:
    Touch() = default;
    explicit Touch(Vec2 start) : m_start(start), m_previous(start), m_location(start) {}

    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previous; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_start; }
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previous; }

private:
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

/// What a front end (window, script, test) reports to the engine.
struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyReleased, Text, DeleteBackward };

    static InputEvent touch(Type phase, Vec2 worldLocation) { return {phase, worldLocation, KeyCode::None, {}}; }
    static InputEvent keyReleased(KeyCode code) { return {Type::KeyReleased, {}, code, {}}; }
    /// UTF-8; the return key is "\n".
    static InputEvent typed(std::string utf8) { return {Type::Text, {}, KeyCode::None, std::move(utf8)}; }
    static InputEvent deleteBackward() { return {Type::DeleteBackward, {}, KeyCode::None, {}}; }

    Type type;
    Vec2 location;
    KeyCode key;
    std::string text;
};

} // namespace engine
