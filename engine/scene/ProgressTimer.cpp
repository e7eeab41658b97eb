/*
 * Shows a sprite in part: nothing at 0, all of it at 100, and in between a bar or a sector. A bar
 * cuts the same fraction out of the picture and the content area, so the picture is uncovered
 * rather than squeezed. A sector draws the whole picture under a clip.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/base/Algorithm.h"

namespace engine {

ProgressTimer* ProgressTimer::create(const Sprite* model) {
    ProgressTimer* timer = createObject<ProgressTimer>();
    if (model) {
        timer->setSpriteFrame(model->getSpriteFrame());
        timer->setColor(model->getColor());
        timer->setOpacity(model->getOpacity());
    }
    return timer;
}

// Reached through `Sprite::draw`, which has already ruled out a null frame.
void ProgressTimer::drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const {
    if (m_percentage <= 0)
        return;
    if (m_percentage >= 100) {
        Sprite::drawFrame(list, toWorld, tint);
    } else if (m_type == Type::Bar) {
        getSpriteFrame()->drawPart(list, toWorld, barWithin(getSpriteFrame()->getOriginalSize()),
                                   barWithin(getContentSize()), tint, getBlendMode());
    } else {
        list.beginClip(sector(toWorld));
        Sprite::drawFrame(list, toWorld, tint);
        list.endClip();
    }
}

Rect ProgressTimer::barWithin(Size size) const {
    const float done = m_percentage / 100;
    // A rate of 0 keeps a side whole: at 25 %, a width of 200 with rate (1, 0) shows 50 at full
    // height.
    const Size shown(size.width * lerp(1.0f, done, m_barChangeRate.x),
                     size.height * lerp(1.0f, done, m_barChangeRate.y));
    // Lays the midpoint of the part on that of the whole: those 50 start at 75 for a midpoint of
    // 0.5, at 0 for 0.
    return {size.pointAt(m_midpoint) - shown.pointAt(m_midpoint), shown};
}

Clip ProgressTimer::sector(const Transform& toWorld) const {
    // Two long spokes at most a quarter turn apart span a parallelogram that covers the wedge between them.
    const Size size = getContentSize();
    // The diagonal reaches every corner from any midpoint within the area.
    const float reach = std::hypot(size.width, size.height);
    const auto spoke = [&](float degrees) {
        return Vec2(std::sin(toRadians(m_reverse ? -degrees : degrees)), std::cos(toRadians(degrees))) * reach;
    };
    const float sweep = m_percentage * 3.6f;
    Clip clip;
    // 60 % is 216 degrees, cut into 0 to 90, 90 to 180 and 180 to 216.
    for (float from = 0; from < sweep; from += 90) {
        const Transform wedge{spoke(from), spoke(std::min(from + 90, sweep)), size.pointAt(m_midpoint)};
        clip.shapes.push_back({toWorld * wedge, nullptr, {}, colors::White});
    }
    return clip;
}

} // namespace engine
