/*
 * Touches come in two ways: the widget handlers and `interceptTouchEvent` start a hold through
 * `grab`, while the `m_follower` listener moves and ends it. `follow` turns movement into `onDrag`
 * once it passes the threshold, and `letGo` ends the hold. `m_held` and `m_touchIsDrag` carry the
 * state between the two.
 */
#include "engine/ui/DragView.h"

namespace engine::ui {

DragView::DragView() {
    setClippingEnabled(true);
    setTouchEnabled(true);

    m_follower->onTouchBegan = [this](Touch*) {
        letGo(); // of a touch whose end came while input was paused
        m_touchIsDrag = false;
        return true;
    };
    m_follower->onTouchMoved = [this](Touch* touch) { follow(*touch); };
    m_follower->onTouchEnded = [this](Touch* touch) {
        follow(*touch);
        letGo();
    };
    m_follower->onTouchCancelled = [this](Touch*) { letGo(); };
}

void DragView::onEnter() {
    Layout::onEnter();
    keepListening(m_follower, -1);
    scheduleUpdate();
}

void DragView::onExit() {
    letGo();
    Layout::onExit();
}

bool DragView::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch))
        return false;
    grab(*touch);
    return true;
}

void DragView::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    if (m_touchIsDrag)
        setHighlighted(false);
}

void DragView::onTouchEnded(Touch* touch) {
    // The follower has let go by now, but `m_touchIsDrag` is still set. The highlight goes before
    // the base class handles the end, as a drag must not click.
    if (m_touchIsDrag)
        setHighlighted(false);
    Layout::onTouchEnded(touch);
}

void DragView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (type == TouchEventType::Began && isTouchEnabled())
        grab(*touch);
    if (m_touchIsDrag)
        sender->setHighlighted(false);
    Layout::interceptTouchEvent(type, sender, touch);
}

void DragView::grab(const Touch& touch) {
    // Widgets that do not swallow report the same touch more than once.
    if (std::exchange(m_held, true))
        return;
    m_followedLocation = touch.getLocation();
    m_touchIsDrag = onGrab();
}

void DragView::follow(const Touch& touch) {
    if (!isTouchEnabled() || !isInteractive())
        letGo();
    if (!m_held)
        return;
    // Both points are converted now, so the difference is right even if the view itself moved in
    // between.
    const Vec2 moved = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(m_followedLocation);
    const float distance = getDirection() == Direction::Vertical ? moved.y : -moved.x;
    // The followed location stays put below the threshold, so small moves add up: 6 and then 6
    // more make 12, which passes the default 10 and is delivered whole.
    if (distance == 0 || (!m_touchIsDrag && std::abs(distance) <= getDragThreshold()))
        return;
    m_touchIsDrag = true;
    m_followedLocation = touch.getLocation();
    onDrag(distance);
}

void DragView::letGo() {
    // The hold is cleared first, so a second call does not release again.
    if (std::exchange(m_held, false) && m_touchIsDrag)
        onRelease();
}

} // namespace engine::ui
