/*
 * Shows one page at a time and turns them by vertical drags. `m_pages` and `m_axis` run in
 * parallel; an axis value is a page's distance below its resting place, 0 for the current page
 * once settled. A drag moves all pages together, its release picks the page to rest on, and
 * `update` scrolls there step by step before it sends the `Turned` event. Changes to the pages or
 * the size only set `m_layoutDirty`; `layOutPages` then puts everything in place before the next
 * movement.
 */
#include "services/widgets/PageViewVertical.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using engine::ui::Layout;

PageViewVertical::PageViewVertical() {
    setTouchEnabled(true);
}

PageViewVertical::~PageViewVertical() = default;

Layout* PageViewVertical::createPage() const {
    Layout* page = Layout::create();
    page->setContentSize(getContentSize());
    return page;
}

// Null and a page already listed are ignored; a second entry would give one node two axis values.
void PageViewVertical::addPage(Layout* page) {
    if (!page || std::any_of(m_pages.begin(), m_pages.end(), [&](const auto& listed) { return listed == page; }))
        return;
    addChild(page);
    m_pages.emplace_back(page);
    // Only a provisional value that keeps both lists the same length; the layout requested below
    // sets the real one.
    m_axis.push_back(page->getPosition().y * -1);
    m_layoutDirty = true;
    requestDoLayout();
}

void PageViewVertical::insertPage(Layout* page, int index) {
    if (index < 0 || !page || std::any_of(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p == page; }))
        return;
    // An index at or past the end appends, so the inserts below always get a valid position.
    if (index >= getPageCount()) {
        addPage(page);
        return;
    }
    m_pages.insert(m_pages.begin() + index, RefPtr<Layout>(page));
    m_axis.insert(m_axis.begin() + index, -page->getPosition().y);
    addChild(page);
    m_layoutDirty = true;
    requestDoLayout();
}

// With `createWhenMissing` the new page is appended, whatever the index: index 7 in a view of two
// pages creates page 2.
void PageViewVertical::addWidgetToPage(ui::Widget* widget, int index, bool createWhenMissing) {
    if (!widget || index < 0)
        return;
    if (Layout* page = getPage(index)) {
        page->addChild(widget);
        return;
    }
    if (!createWhenMissing)
        return;
    Layout* page = createPage();
    page->addChild(widget);
    addPage(page);
}

void PageViewVertical::removePage(Layout* page) {
    if (!page)
        return;
    // The parent and the list may hold the only references; without this one the page could be
    // gone before the search compares it.
    const RefPtr<Layout> keep(page);
    removeChild(page);
    const auto listed = std::find_if(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p == page; });
    if (listed != m_pages.end()) {
        // Goes first, because erasing from `m_pages` invalidates `listed`, from which the index is
        // computed.
        m_axis.erase(m_axis.begin() + (listed - m_pages.begin()));
        m_pages.erase(listed);
    }
    m_layoutDirty = true;
    requestDoLayout();
}

void PageViewVertical::removePageAtIndex(int index) {
    if (Layout* page = getPage(index))
        removePage(page);
}

void PageViewVertical::removeAllPages() {
    for (const RefPtr<Layout>& page : m_pages)
        removeChild(page.get());
    m_pages.clear();
    m_axis.clear();
    m_layoutDirty = true;
    requestDoLayout();
}

// The range check for all access by index; null means that there is no such page.
Layout* PageViewVertical::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? m_pages[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<Layout*> PageViewVertical::getPages() const {
    std::vector<Layout*> pages;
    for (const RefPtr<Layout>& page : m_pages)
        pages.push_back(page.get());
    return pages;
}

// Despite the name, this is a place on the vertical axis. With page 1 current and a height of 400,
// page 3 belongs at 800 and page 0 at -400.
float PageViewVertical::getPositionXByIndex(int index) const {
    return static_cast<float>(index - m_currentPage) * height();
}

float PageViewVertical::getPageAxisPosition(int index) const {
    return getPage(index) ? m_axis[static_cast<std::size_t>(index)] : 0;
}

// Moves the held axis value and the node together. The axis counts downwards while y counts
// upwards, hence the sign.
void PageViewVertical::setAxisPosition(std::size_t index, float axis) {
    m_axis[index] = axis;
    m_pages[index]->setPosition(0, -axis);
}

void PageViewVertical::onSizeChanged() {
    DragView::onSizeChanged();
    // On this axis the right boundary is the view's bottom edge.
    m_rightBoundary = height();
    m_layoutDirty = true;
}

void PageViewVertical::doLayout() {
    DragView::doLayout();
    layOutPages();
}

// Puts the pages at their resting places around the current one. `onDrag` and `update` call it
// too, so they do not work on outdated positions; the flag makes a repeated call cheap.
void PageViewVertical::layOutPages() {
    if (!m_layoutDirty)
        return;
    // Removing pages may leave the index past the end: with page 2 of three current, one removal
    // brings it back to 1.
    if (m_pages.empty())
        m_currentPage = 0;
    else if (m_currentPage >= getPageCount())
        m_currentPage = getPageCount() - 1;
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        setAxisPosition(index, getPositionXByIndex(static_cast<int>(index)));
        m_pages[index]->setContentSize(getContentSize());
    }
    m_layoutDirty = false;
}

void PageViewVertical::movePages(float offset) {
    for (std::size_t index = 0; index < m_pages.size(); ++index)
        setAxisPosition(index, m_axis[index] + offset);
}

// Moves all pages by `offset` but stops at the ends; false means that an end was reached or there
// are no pages. The limit checked depends on the direction of the last drag, not on the sign of
// `offset`.
bool PageViewVertical::scrollPages(float offset) {
    if (m_pages.empty())
        return false;
    // The first page's top edge never goes below the view's top, nor the last page's bottom above the view's bottom.
    const float lastPageEnd = m_axis.back() + height();
    const float firstPageStart = m_axis.front();
    // With a height of 400 and the last page at rest, its end is 400. A further -30 would make
    // 370, so the pages move by 400 - 400 = 0 and stay.
    if (m_touchMoveDirection == kToNext && lastPageEnd + offset <= m_rightBoundary) {
        movePages(m_rightBoundary - lastPageEnd);
        return false;
    }
    if (m_touchMoveDirection == kToPrevious && firstPageStart + offset >= m_leftBoundary) {
        movePages(m_leftBoundary - firstPageStart);
        return false;
    }
    movePages(offset);
    return true;
}

// Makes the page current at once, while the pages themselves follow in `update`. A page at axis
// 250 gives a distance of -250. The speed is derived from the distance, so a scroll takes the same
// time whether long or short.
void PageViewVertical::scrollToPage(int index) {
    if (!getPage(index))
        return;
    m_currentPage = index;
    m_autoScrollDistance = -m_axis[static_cast<std::size_t>(index)];
    m_autoScrollSpeed = std::abs(m_autoScrollDistance) / kScrollSeconds;
    // A distance of 0 counts as `kToNext` with speed 0. The next `update` then ends the scroll at
    // once, and `Turned` is still sent.
    m_autoScrollDirection = m_autoScrollDistance > 0 ? kToPrevious : kToNext;
    m_autoScrolling = true;
}

// From here on a release no longer resets the threshold to half the height.
void PageViewVertical::setCustomScrollThreshold(float threshold) {
    m_customScrollThreshold = threshold;
    m_usingCustomScrollThreshold = true;
}

// An offset of 0 keeps the direction of the move before it.
void PageViewVertical::handleMoveLogic(float offset) {
    if (offset < 0)
        m_touchMoveDirection = kToNext;
    else if (offset > 0)
        m_touchMoveDirection = kToPrevious;
    scrollPages(offset);
}

// Decides where the pages rest after a drag. With a height of 400 the threshold is 200: a current
// page at -210 turns to the next, at 210 to the previous, and at -190 scrolls back.
void PageViewVertical::handleReleaseLogic() {
    if (m_pages.empty())
        return;
    const float position = m_axis[static_cast<std::size_t>(m_currentPage)];
    if (!m_usingCustomScrollThreshold)
        m_customScrollThreshold = height() / 2;
    const float threshold = m_customScrollThreshold;
    if (position <= -threshold) {
        // There is no next page, so the pages jump straight back, without a scroll or a `Turned`
        // event.
        if (m_currentPage >= getPageCount() - 1)
            scrollPages(-position);
        else
            scrollToPage(m_currentPage + 1);
    } else if (position >= threshold) {
        if (m_currentPage <= 0)
            scrollPages(-position);
        else
            scrollToPage(m_currentPage - 1);
    } else {
        scrollToPage(m_currentPage);
    }
}

void PageViewVertical::onDrag(float distance) {
    // A finger moving up (positive distance) pulls the next page up, towards negative axis.
    layOutPages();
    handleMoveLogic(-distance);
}

// The drag's release and the end of the touch may both report the same gesture. `m_released` lets
// the first one settle the pages and makes the second do nothing, until `onGrab` clears it.
void PageViewVertical::onRelease() {
    if (!std::exchange(m_released, true))
        handleReleaseLogic();
}

bool PageViewVertical::onGrab() {
    m_released = false;
    return false;
}

bool PageViewVertical::onTouchBegan(Touch* touch) {
    if (!DragView::onTouchBegan(touch))
        return false;
    sendEvent(m_eventCallback, this, EventType::TouchBegan);
    return true;
}

void PageViewVertical::onTouchEnded(Touch* touch) {
    DragView::onTouchEnded(touch);
    // A touch that never became a drag still settles the pages, so what its start showed is put back.
    if (!std::exchange(m_released, true))
        handleReleaseLogic();
}

void PageViewVertical::onTouchCancelled(Touch* touch) {
    DragView::onTouchCancelled(touch);
    if (!std::exchange(m_released, true))
        handleReleaseLogic();
}

// Advances the scroll that `scrollToPage` started. `m_autoScrollDistance` is what is left to go,
// with its sign, and shrinks towards 0.
void PageViewVertical::update(float dt) {
    DragView::update(dt);
    layOutPages();
    if (!m_autoScrolling)
        return;
    const float step = dt * m_autoScrollSpeed;
    bool ended = false;
    if (m_autoScrollDirection == kToNext) {
        // With -250 left, a speed of 500 and a frame of 0.1 s, the step is 50: -200 remains and
        // the pages move by -50. A step that would reach or pass 0 ends the scroll instead, so the
        // pages do not overshoot.
        const float remaining = m_autoScrollDistance + step;
        if (remaining >= 0) {
            ended = true;
        } else {
            m_autoScrollDistance = remaining;
            scrollPages(-step);
        }
    } else {
        const float remaining = m_autoScrollDistance - step;
        if (remaining <= 0) {
            ended = true;
        } else {
            m_autoScrollDistance = remaining;
            scrollPages(step);
        }
    }
    if (!ended)
        return;
    // The remainder is taken and the scroll marked as over before the event goes out, so a handler
    // that calls `scrollToPage` starts a new scroll that is not cancelled here.
    const float last = std::exchange(m_autoScrollDistance, 0.0f);
    m_autoScrolling = false;
    scrollPages(last);
    // The steps add up to the distance but for rounding: the pages end exactly where the layout puts them.
    for (std::size_t index = 0; index < m_pages.size(); ++index)
        setAxisPosition(index, getPositionXByIndex(static_cast<int>(index)));
    pageTurningEvent();
}

void PageViewVertical::pageTurningEvent() {
    // The handler may remove the view from its parent; this reference keeps it alive until the
    // call returns.
    const RefPtr<PageViewVertical> keep(this);
    sendEvent(m_eventCallback, this, EventType::Turned);
}

// The model must be a `PageViewVertical`, as the cast does not check it. Callback and threshold
// are taken over, the current page is not.
void PageViewVertical::copySpecialProperties(const ui::Widget* model) {
    DragView::copySpecialProperties(model);
    const auto* view = static_cast<const PageViewVertical*>(model);
    m_eventCallback = view->m_eventCallback;
    m_customScrollThreshold = view->m_customScrollThreshold;
    m_usingCustomScrollThreshold = view->m_usingCustomScrollThreshold;
}

// The clones go through `addPage`, so the copy's axis list is filled along with its pages.
void PageViewVertical::copyClonedWidgetChildren(const ui::Widget* model) {
    for (const RefPtr<Layout>& page : static_cast<const PageViewVertical*>(model)->m_pages)
        addPage(static_cast<Layout*>(page->clone()));
}
