/*
 * Draws the inherited picture at full size and clips it to the share given by the percentage, so
 * the picture is cut off, not squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/DrawList.h"

namespace engine::ui {

void LoadingBar::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Size size = getContentSize();
    const float shown = size.width * m_percent / 100;
    if (shown <= 0)
        return;
    // At 25 percent of a width of 200 the clip is 50 wide, starting at 0, or at 150 from right to
    // left.
    list.beginClip(toWorld, {m_direction == Direction::LeftToRight ? 0 : size.width - shown, 0, shown, size.height});
    ImageView::draw(list, toWorld, tint);
    list.endClip();
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    ImageView::copySpecialProperties(model);
    const auto* bar = static_cast<const LoadingBar*>(model);
    m_percent = bar->m_percent;
    m_direction = bar->m_direction;
}

} // namespace engine::ui
