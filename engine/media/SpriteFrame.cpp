/*
 * Makes frames over a texture and turns a request to draw one into at most a single textured quad.
 * The create functions end in the one that takes a region, which answers a null texture with null.
 * drawPart works in the untrimmed picture's space, y upwards from its bottom left, and changes to
 * the texture's space, y downwards, only for the source rectangle.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/media/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    const Size size = texture ? texture->getContentSize() : Size();
    return create(texture, {{{}, size}, false, {}, size});
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Region& region) {
    return texture ? createObject<SpriteFrame>(texture, region) : nullptr;
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& name) {
    TextureCache* textures = TextureCache::getInstance();
    Texture2D* texture = textures->addImage(name);
    return create(texture ? texture : textures->getPlaceholder(name));
}

void SpriteFrame::drawPart(DrawList& list, const Transform& toWorld, const Rect& part, const Rect& area, Color4B tint,
                           BlendMode blend) const {
    const Rect& stored = m_region.rect;
    // Where the kept pixels lie in the full picture: 40x40 kept of 100x100 with offset (10,0)
    // starts at (50+10-20, 50-20) = (40,30).
    const Rect kept(m_region.originalSize.center() + m_region.offset - stored.size.center(), stored.size);
    const Rect shown = kept.intersection(part);
    if (shown.size.isEmpty())
        return;

    // A negative extent of the area gives a negative stretch, which carries the mirroring into the
    // target.
    const Vec2 stretch(area.size.width / part.size.width, area.size.height / part.size.height);
    const Vec2 inPart = shown.origin - part.origin;
    const Rect target(area.origin.x + inPart.x * stretch.x, area.origin.y + inPart.y * stretch.y,
                      shown.size.width * stretch.x, shown.size.height * stretch.y);
    Quad quad{DrawList::placementOf(toWorld, target), m_texture, {}, tint, blend};

    const Vec2 inKept = shown.origin - kept.origin;
    // Turned storage swaps the axes: 3 right and 5 up in the kept picture is 5 right and 3 down in
    // the region.
    if (m_region.rotated) {
        // The picture's bottom left corner is the region's top left, and its up is the texture's right.
        quad.source = {stored.origin + Vec2(inKept.y, inKept.x), {shown.size.height, shown.size.width}};
        quad.placement = quad.placement * Transform{{0, 1}, {-1, 0}, {1, 0}};
    } else {
        // Texture rows count from the top, so the rows cut off above the shown part are skipped.
        quad.source = {stored.origin + Vec2(inKept.x, kept.getMaxY() - shown.getMaxY()), shown.size};
    }
    list.add(quad);
}

} // namespace engine
