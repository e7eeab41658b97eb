/*
 * Cuts the picture into three by three cells and draws each into its counterpart in the content
 * area, so corners keep their size and the middle takes up the difference. Each axis is handled
 * alone, as four edges in rising order. When slicing is off or the area is empty, the plain sprite
 * drawing takes over.
 */
#include "engine/scene/Scale9Sprite.h"

#include <array>

namespace engine {
namespace {

using Edges = std::array<float, 4>;

/// Where the cuts of one axis fall at another length. Caps that no longer fit shrink together.
Edges stretched(const Edges& cuts, float length) {
    const float first = cuts[1];
    const float last = cuts[3] - cuts[2];
    // Caps of 30 and 10 in a length of 20 are halved to 15 and 5 with no middle; in 100 they stay
    // and the middle gets 60.
    const float squeeze = first + last > length ? length / (first + last) : 1;
    return {0, first * squeeze, length - last * squeeze, length};
}

Rect cellOf(const Edges& xs, const Edges& ys, size_t column, size_t row) {
    return {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
}

} // namespace

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    sprite->setCapInsets(capInsets);
    return sprite;
}

void Scale9Sprite::drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const {
    if (!m_sliced || getContentSize().isEmpty())
        return Sprite::drawFrame(list, toWorld, tint);

    const Size full = getSpriteFrame()->getOriginalSize();
    // Trimmed to the picture, so that no cut falls outside it.
    Rect centre = m_centre.intersection({{}, full});
    if (centre.size.isEmpty()) {
        // Rounded down to whole pixels, with the rest in the middle: a width of 32 splits into 10,
        // 12 and 10.
        const Vec2 cap(std::floor(full.width / 3), std::floor(full.height / 3));
        centre = {cap, {full.width - 2 * cap.x, full.height - 2 * cap.y}};
    }
    const Edges cutsX{0, centre.getMinX(), centre.getMaxX(), full.width};
    // Insets count from the top, these edges from the bottom: insets from 5 to 25 in a height of
    // 40 cut at 15 and 35.
    const Edges cutsY{0, full.height - centre.getMaxY(), full.height - centre.getMinY(), full.height};
    const Edges targetX = stretched(cutsX, getContentSize().width);
    const Edges targetY = stretched(cutsY, getContentSize().height);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            getSpriteFrame()->drawPart(list, toWorld, cellOf(cutsX, cutsY, column, row),
                                       cellOf(targetX, targetY, column, row), tint, getBlendMode());
        }
    }
}

} // namespace engine
