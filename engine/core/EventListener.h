#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Input.h"

#include <functional>
#include <string>

namespace engine {

class Node;

/// What the listener kinds share: their place in the order of dispatch and the switches that silence them.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// Lower comes first. 0 is the scene graph's own order, so negative is before every node and positive after.
    void setPriority(int priority) { m_priority = priority; }
    [[nodiscard]] int getPriority() const { return m_priority; }

    /// False again once it was removed, also by its node's clean-up.
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    /// Whether an event would reach it now.
    [[nodiscard]] bool isActive() const;

private:
    friend class EventDispatcher;
    friend class Node;

    Node* m_node = nullptr;
    int m_priority = 0;
    bool m_registered = false;
    bool m_enabled = true;
    bool m_paused = false;
};

/// `onTouchBegan` claims a touch by returning true; only claimers hear the rest of it.
class TouchListener final : public EventListener {
public:
    static TouchListener* create() { return createObject<TouchListener>(); }

    /// Hides the touches it claims from every later listener.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    bool m_swallow = false;
};

/// Keys are never swallowed: every active listener hears each one.
class KeyboardListener final : public EventListener {
public:
    static KeyboardListener* create() { return createObject<KeyboardListener>(); }

    std::function<void(KeyCode)> onKeyReleased;
};

/// Typed text goes to the first active listener; a text field enables its listener while it has the focus.
class TextListener final : public EventListener {
public:
    static TextListener* create() { return createObject<TextListener>(); }

    std::function<void(const std::string& utf8)> onText;
    std::function<void()> onDeleteBackward;
};

} // namespace engine
