#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

/// One picture: a whole texture, or a region of a sheet, where it may be stored turned and without its empty margins.
class SpriteFrame final : public Ref {
public:
    struct Region {
        /// From the texture's top left, with the size the picture has upright.
        Rect rect;
        /// Stored a quarter turn clockwise.
        bool rotated = false;
        /// From the centre of the untrimmed picture to the centre of what was kept, y upwards.
        Vec2 offset;
        Size originalSize;
    };

    /// The whole texture; null for a null one.
    static SpriteFrame* create(Texture2D* texture);
    static SpriteFrame* create(Texture2D* texture, const Region& region);
    /// A placeholder when the file cannot be loaded.
    static SpriteFrame* createWithFile(const std::string& name);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture; }
    /// With the margins.
    [[nodiscard]] Size getOriginalSize() const { return m_region.originalSize; }

    /// Stretches the picture over `area` of a node's space. A negative extent mirrors it.
    void draw(DrawList& list, const Transform& toWorld, const Rect& area, Color4B tint,
              BlendMode blend = BlendMode::Normal) const {
        drawPart(list, toWorld, {{}, getOriginalSize()}, area, tint, blend);
    }
    /// The same for `part` of the picture, in pixels from its bottom left.
    void drawPart(DrawList& list, const Transform& toWorld, const Rect& part, const Rect& area, Color4B tint,
                  BlendMode blend = BlendMode::Normal) const;

private:
    friend class Creation;

    SpriteFrame(Texture2D* texture, const Region& region) : m_texture(texture), m_region(region) {}

    RefPtr<Texture2D> m_texture;
    Region m_region;
};

} // namespace engine
