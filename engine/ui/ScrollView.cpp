#include "engine/ui/ScrollView.h"

#include "engine/base/Algorithm.h"

namespace engine::ui {
namespace {

// Speeds are in units per second; each rate is how many times per second a value shrinks by the factor e.
constexpr float kRestingSpeed = 30;
constexpr float kCatchSpeed = 200;
constexpr float kFrictionRate = 3;
constexpr float kOvershootFrictionRate = 30;
constexpr float kSpringRate = 14;
constexpr float kVelocitySmoothingRate = 25;
constexpr float kSnapDistance = 0.5f;
/// The share of a drag past an end that moves the content.
constexpr float kStretch = 0.4f;

float decay(float rate, float dt) {
    return std::exp(-rate * dt);
}

} // namespace

class ScrollView::Container final : public Layout {
protected:
    void doLayout() override {
        if (auto* view = static_cast<ScrollView*>(getParent()); view && getLayoutType() != Type::Absolute)
            view->onLineMeasured(measureLine());
        Layout::doLayout();
    }
};

ScrollView* ScrollView::create(Size viewSize) {
    ScrollView* view = createObject<ScrollView>();
    view->setViewSize(viewSize);
    return view;
}

ScrollView::ScrollView() : m_container(createObject<Container>()) {
    attachChild(m_container);
}

Node* ScrollView::getChildByName(std::string_view name) const {
    return m_container->getChildByName(name);
}

void ScrollView::setDirection(Direction direction) {
    m_settings.direction = direction;
    fitContainer();
}

void ScrollView::setInnerContainerSize(Size size) {
    m_settings.innerSize = size;
    fitContainer();
}

void ScrollView::setInnerLength(float length) {
    setInnerContainerSize(isVertical() ? Size(0, length) : Size(length, 0));
}

void ScrollView::onSizeChanged() {
    DragView::onSizeChanged();
    fitContainer();
}

void ScrollView::fitContainer() {
    const Size view = getViewSize();
    const Size wanted = m_settings.innerSize;
    m_container->setContentSize({std::max(view.width, wanted.width), std::max(view.height, wanted.height)});
    scrollTo(withinEnds(m_scrolled));
}

float ScrollView::getScrollRange() const {
    return std::max(0.0f, lengthOf(getInnerContainerSize()) - lengthOf(getViewSize()));
}

void ScrollView::setContentOffset(Vec2 offset) {
    m_container->layOutIfNeeded();
    jumpTo(isVertical() ? offset.y + getScrollRange() : -offset.x);
}

void ScrollView::jumpToPercent(float percent) {
    m_container->layOutIfNeeded();
    jumpTo(lerp(0.0f, getScrollRange(), percent / 100));
}

void ScrollView::jumpTo(float distance) {
    m_velocity = 0;
    scrollTo(withinEnds(distance));
}

void ScrollView::scrollTo(float distance) {
    const CallbackScope scope;
    const float before = std::exchange(m_scrolled, distance);
    const float top = getViewSize().height - getInnerContainerSize().height;
    m_container->setPosition(isVertical() ? Vec2(0, top + distance) : Vec2(-distance, top));
    onViewMoved();
    if (distance == before)
        return;

    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
    sendEvent(m_settings.callback, this, EventType::Scrolling);
    if (distance <= 0 && before > 0)
        sendEvent(m_settings.callback, this, EventType::ReachedStart);
    if (distance >= getScrollRange() && before < getScrollRange())
        sendEvent(m_settings.callback, this, EventType::ReachedEnd);
}

bool ScrollView::onGrab() {
    m_draggedThisFrame = 0;
    return std::abs(std::exchange(m_velocity, 0)) > kCatchSpeed;
}

void ScrollView::onDrag(float distance) {
    if (getScrollRange() == 0)
        return;
    m_unsettled = true;
    m_draggedThisFrame += distance;
    // Where the finger would have the content if nothing resisted.
    const float pulled = withinEnds(m_scrolled) + (m_scrolled - withinEnds(m_scrolled)) / kStretch + distance;
    scrollTo(withinEnds(pulled) + (m_settings.bounce ? (pulled - withinEnds(pulled)) * kStretch : 0));
}

void ScrollView::update(float dt) {
    if (dt <= 0 || !m_unsettled)
        return;
    const float dragged = std::exchange(m_draggedThisFrame, 0);
    if (!isHeld())
        coast(dt);
    else if (m_settings.inertia)
        m_velocity = lerp(dragged / dt, m_velocity, decay(kVelocitySmoothingRate, dt));
}

void ScrollView::coast(float dt) {
    float next = m_scrolled + m_velocity * dt;
    const float nearest = withinEnds(next);
    m_velocity *= decay(next == nearest ? kFrictionRate : kOvershootFrictionRate, dt);
    if (std::abs(m_velocity) < kRestingSpeed || (next != nearest && !m_settings.bounce))
        m_velocity = 0;

    const float overshoot = m_settings.bounce ? (next - nearest) * decay(kSpringRate, dt) : 0;
    next = std::abs(overshoot) < kSnapDistance ? nearest : nearest + overshoot;
    m_unsettled = m_velocity != 0 || next != nearest;
    scrollTo(next);
    if (!m_unsettled)
        sendEvent(m_settings.callback, this, EventType::Settled);
}

void ScrollView::copySpecialProperties(const Widget* model) {
    DragView::copySpecialProperties(model);
    const auto* view = static_cast<const ScrollView*>(model);
    m_settings = view->m_settings;
    m_container->copyStyle(*view->m_container);
    fitContainer();
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    DragView::copyClonedWidgetChildren(static_cast<const ScrollView*>(model)->m_container);
}

} // namespace engine::ui
