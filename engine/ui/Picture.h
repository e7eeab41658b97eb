#pragma once

#include "engine/scene/Scale9Sprite.h"

#include <optional>
#include <string>

namespace engine::ui {

/// Whether a picture's name is that of a file or of a frame in a loaded sheet.
enum class TextureSource { File, Frame };

/// One of a widget's own pictures. A value, not a node, so it is none of the widget's children and copies with it.
class Picture {
public:
    /// An empty name clears it; one that cannot be found gives a placeholder.
    void load(const std::string& name, TextureSource source);
    /// Makes it a nine-slice picture; see `Scale9Sprite::setCapInsets`.
    void setCapInsets(const Rect& insets) { m_capInsets = insets; }

    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] bool isEmpty() const { return !m_sprite; }
    [[nodiscard]] Size getSize() const { return m_sprite ? m_sprite->getSpriteFrame()->getOriginalSize() : Size(); }

    /// Stretched over `area` of the widget.
    void draw(DrawList& list, const Transform& toWorld, const Rect& area, Color4B tint) const;
    void drawCentered(DrawList& list, const Transform& toWorld, Vec2 center, Color4B tint) const {
        draw(list, toWorld, {center - getSize().center(), getSize()}, tint);
    }

private:
    std::string m_name;
    /// Copies share it, so it holds nothing but the frame between two draws.
    RefPtr<Scale9Sprite> m_sprite;
    std::optional<Rect> m_capInsets;
};

} // namespace engine::ui
