#pragma once

#include "engine/scene/Sprite.h"

/// A picture that flies across the board, carrying what its landing needs to know.
class SpriteEX : public engine::Sprite {
public:
    /// Null without a frame.
    static SpriteEX* createWithSpriteFrame(engine::SpriteFrame* frame) { return engine::createObject<SpriteEX>(frame); }
    bool init(engine::SpriteFrame* frame) {
        setSpriteFrame(frame);
        return frame != nullptr;
    }

    /// The `ElementId` it carries.
    int m_color = 0;
    int m_skillType = 0;
    /// Copied from the cell it left.
    int m_explodeDelay = 0;
    int m_explodeOrigin = 0;
    bool m_fromBombProp = false;
};
