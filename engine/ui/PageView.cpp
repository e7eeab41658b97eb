/*
 * Places pages relative to the current one, shifted by `m_offset`, which is 0 at rest. Dragging
 * changes the offset; release picks a page and calls `scrollToPage`, and `update` then brings the
 * offset back to 0 and sends the event. `m_pages` holds plain pointers to children, so it is
 * trimmed whenever the children change.
 */
#include "engine/ui/PageView.h"

#include "engine/base/Algorithm.h"

namespace engine::ui {

void PageView::addPage(Layout* page) {
    const int childrenBefore = getChildrenCount();
    addChild(page);
    // An unchanged count means the page was not added, so it must not be recorded either.
    if (getChildrenCount() == childrenBefore)
        return;
    m_pages.push_back(page);
    doLayout();
}

Layout* PageView::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? m_pages[index] : nullptr;
}

void PageView::onChildrenChanged() {
    const Children& children = getChildren();
    eraseIf(m_pages, [&](const Node* page) { return std::count(children.begin(), children.end(), page) == 0; });
    // The outer `max` gives index 0 when no page is left.
    m_current = std::max(0, std::min(m_current, getPageCount() - 1));
    DragView::onChildrenChanged();
}

void PageView::onSizeChanged() {
    DragView::onSizeChanged();
    layOutIfNeeded(); // at once, for whatever is aligned inside the pages
}

void PageView::doLayout() {
    for (Layout* page : m_pages)
        page->setContentSize(getContentSize());
    setOffset(m_offset);
}

void PageView::setOffset(float offset) {
    // The outer pages never leave the view's edges.
    const float width = getContentSize().width;
    const int pagesAfter = getPageCount() - 1 - m_current;
    m_offset =
        std::min(std::max(offset, static_cast<float>(-pagesAfter) * width), static_cast<float>(m_current) * width);
    for (int index = 0; index < getPageCount(); ++index)
        m_pages[index]->setPosition(static_cast<float>(index - m_current) * width + m_offset, 0);
}

void PageView::scrollToPage(int index) {
    if (!getPage(index))
        return;
    // Changing the current page shifts the offset by whole widths, so nothing jumps. With width
    // 300 and offset -160, going from page 0 to 1 gives 140, just where page 1 already stood.
    const float offset = m_offset + static_cast<float>(index - m_current) * getContentSize().width;
    m_current = index;
    setOffset(isRunning() ? offset : 0);
    // A zero still counts as set, so the next `update` sends the event even when nothing has to
    // move.
    m_turnSecondsLeft = m_offset == 0 ? 0 : kTurnSeconds;
}

void PageView::onDrag(float distance) {
    setOffset(m_offset - distance);
}

void PageView::onRelease() {
    const float threshold = m_threshold.value_or(getContentSize().width / 2);
    const int step = m_offset <= -threshold ? 1 : m_offset >= threshold ? -1 : 0;
    scrollToPage(getPage(m_current + step) ? m_current + step : m_current);
}

void PageView::update(float dt) {
    if (!m_turnSecondsLeft || isDragging())
        return;
    const float before = *m_turnSecondsLeft;
    if (before - dt > kTimeTolerance) {
        m_turnSecondsLeft = before - dt;
        // Scaling by the time left makes the move even: from 140 with 0.2 seconds left, a frame of
        // 0.05 gives 105.
        setOffset(m_offset * (before - dt) / before);
        return;
    }
    // Reset before the event, so a callback can start another turn with `scrollToPage`.
    m_turnSecondsLeft.reset();
    setOffset(0);
    sendEvent(m_callback, this, EventType::Turning);
}

void PageView::copySpecialProperties(const Widget* model) {
    DragView::copySpecialProperties(model);
    const auto* view = static_cast<const PageView*>(model);
    m_callback = view->m_callback;
    m_threshold = view->m_threshold;
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
    for (const Layout* page : static_cast<const PageView*>(model)->m_pages)
        addPage(static_cast<Layout*>(page->clone()));
}

} // namespace engine::ui
