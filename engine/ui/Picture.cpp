#include "engine/ui/Picture.h"

namespace engine::ui {

void Picture::load(const std::string& name, TextureSource source) {
    m_name = name;
    m_sprite = name.empty() ? nullptr : Scale9Sprite::create();
    if (!m_sprite)
        return;
    if (source == TextureSource::Frame)
        m_sprite->setSpriteFrame(name);
    else
        m_sprite->setTexture(name);
}

void Picture::draw(DrawList& list, const Transform& toWorld, const Rect& area, Color4B tint) const {
    if (!m_sprite)
        return;
    m_sprite->setScale9Enabled(m_capInsets.has_value());
    m_sprite->setCapInsets(m_capInsets.value_or(Rect()));
    m_sprite->setContentSize(area.size);
    m_sprite->setPosition(area.center());
    m_sprite->visit(list, toWorld, tint);
}

} // namespace engine::ui
