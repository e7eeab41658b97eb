/*
 * Turns raw touches into presses and keeps a node's size in step with its content. One listener
 * feeds the four touch methods; it is registered on entering the scene or when touch is switched
 * on. A press lives in the highlight, which each move sets anew and which must still be on at the
 * end for a click. Each phase goes to the widget ancestors first and to the widget's own callback
 * after them. Custom and natural sizes both pass through resize, which tells an arranging panel of
 * a change.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch) {
        setHighlighted(false); // a listener that was paused under the finger never heard it lift
        return onTouchBegan(touch);
    };
    m_listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled)
        keepListening(m_listener);
}

void Widget::onExit() {
    // Without the highlight, a finger that lifts after the widget has left the scene does not
    // click it.
    setHighlighted(false);
    Node::onExit();
}

void Widget::keepListening(EventListener* listener, int priority) {
    // Both onEnter and setTouchEnabled come here, so the check keeps a listener from being added
    // twice.
    if (!listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority, this);
}

void Widget::setContentSize(Size size) {
    m_hasCustomSize = true;
    resize(size);
}

void Widget::updateSize() {
    // Once a size has been set, a new picture or text no longer changes it.
    if (!m_hasCustomSize)
        resize(getNaturalSize());
}

void Widget::resize(Size size) {
    if (size == getContentSize())
        return;
    // The qualified call skips the override, which would mark the size as custom and call back
    // into this method.
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::onSizeChanged() {
    // Only a parent that arranges its children has to place them again; an absolute panel leaves
    // them where they are.
    if (auto* panel = dynamic_cast<Layout*>(getParent()); panel && panel->getLayoutType() != Layout::Type::Absolute)
        panel->requestDoLayout();
}

void Widget::setTouchEnabled(bool enabled) {
    // The listener stays when switched off, so that a touch under way still gets its end.
    m_touchEnabled = enabled;
    if (enabled)
        keepListening(m_listener);
}

bool Widget::hitTest(Vec2 world) const {
    // An empty widget takes no touch, even if a least touch size would give it a box.
    return !getContentSize().isEmpty() && getTouchBox().containsPoint(convertToNodeSpace(world));
}

Rect Widget::getTouchBox() const {
    const Rect box = getBox();
    // Half of what is missing goes to each side, and a side that is large enough stays. A box of
    // 40 x 60 with a least size of 50 x 50 grows by 5 and 0, so it starts at (-5, 0) and measures
    // 50 x 60.
    const float growX = std::max(0.0f, m_minTouchSize.width - box.size.width) / 2;
    const float growY = std::max(0.0f, m_minTouchSize.height - box.size.height) / 2;
    return {box.origin - Vec2(growX, growY), {box.size.width + 2 * growX, box.size.height + 2 * growY}};
}

bool Widget::isInteractive() const {
    for (const Node* node = this; node; node = node->getParent()) {
        // A plain node can only block by being hidden; a widget can also block by being disabled.
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!node->isVisible() || (widget && !widget->m_enabled))
            return false;
    }
    return isRunning();
}

bool Widget::isClippedAt(Vec2 world) const {
    // The recursion climbs through the widget ancestors, so a panel far up can still cut the point
    // off.
    const Widget* parent = getWidgetParent();
    // A panel clips to its box, however far its own touches reach.
    return parent &&
           ((parent->isClippingEnabled() && !parent->getBox().containsPoint(parent->convertToNodeSpace(world))) ||
            parent->isClippedAt(world));
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node))
            return widget;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch) {
    const Vec2 location = touch->getLocation();
    // The touch switch is tested here because the listener stays registered after touch is
    // switched off.
    if (!m_touchEnabled || !isInteractive() || !hitTest(location) || isClippedAt(location))
        return false;
    m_touchBeganPosition = location;
    setHighlighted(true);
    propagate(TouchEventType::Began, this, touch);
    sendTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    m_touchMovePosition = touch->getLocation();
    // Set before the ancestors hear of the move, so that one of them can clear it again. A finger
    // that slides back on gets the highlight back.
    setHighlighted(m_touchEnabled && isInteractive() && hitTest(m_touchMovePosition));
    propagate(TouchEventType::Moved, this, touch);
    sendTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    m_touchEndPosition = touch->getLocation();
    // A pulsing button may have moved from under a resting finger; that still counts as a press.
    const bool slidOff = touch->getDelta() != Vec2() && !hitTest(m_touchEndPosition);
    propagate(TouchEventType::Ended, this, touch);
    // Read after the ancestors have heard the end, so that one of them can still prevent the click
    // by clearing the highlight.
    const bool clicked = m_highlighted && !slidOff && m_touchEnabled && isInteractive();
    setHighlighted(false);
    if (!clicked) {
        // The ancestors have heard Ended for this touch, while the widget's own callback hears
        // Cancelled.
        sendTouchEvent(TouchEventType::Cancelled);
        return;
    }
    onClicked(touch);
    sendTouchEvent(TouchEventType::Ended);
    if (const ClickCallback callback = m_clickCallback)
        callback(this);
}

void Widget::onTouchCancelled(Touch* touch) {
    m_touchEndPosition = touch->getLocation();
    propagate(TouchEventType::Cancelled, this, touch);
    setHighlighted(false);
    sendTouchEvent(TouchEventType::Cancelled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagate(type, sender, touch);
}

void Widget::propagate(TouchEventType type, Widget* sender, Touch* touch) const {
    if (Widget* parent = m_propagate ? getWidgetParent() : nullptr)
        parent->interceptTouchEvent(type, sender, touch);
}

void Widget::sendTouchEvent(TouchEventType type) {
    // The call runs on a copy, so a callback that replaces itself does not destroy the function it
    // is running in.
    if (const TouchCallback callback = m_touchCallback)
        callback(this, type);
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    copy->copyProperties(*this);
    copy->copySpecialProperties(this);
    // Has to follow copySpecialProperties, which brings the content that the natural size is
    // measured from. It changes nothing if a custom size was copied.
    copy->updateSize();
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyProperties(const Widget& model) {
    setName(model.getName());
    setTag(model.getTag());
    setLocalZOrder(model.getLocalZOrder());
    setGlobalZOrder(model.getGlobalZOrder());
    setPosition(model.getPosition());
    setAnchorPoint(model.getAnchorPoint());
    setIgnoreAnchorPointForPosition(model.isIgnoreAnchorPointForPosition());
    setScale(model.getScaleX(), model.getScaleY());
    setRotation(model.getRotation());
    setVisible(model.isVisible());
    setColor(model.getColor());
    setOpacity(model.getOpacity());
    setCascadeColorEnabled(model.isCascadeColorEnabled());
    setCascadeOpacityEnabled(model.isCascadeOpacityEnabled());
    // A natural size is not copied, since setting it would fix it in the copy.
    if (model.m_hasCustomSize)
        setContentSize(model.getContentSize());
    setTouchEnabled(model.m_touchEnabled);
    setSwallowTouches(model.isSwallowTouches());
    m_enabled = model.m_enabled;
    m_bright = model.m_bright;
    m_propagate = model.m_propagate;
    m_minTouchSize = model.m_minTouchSize;
    // The callbacks get the copy as their sender, but pointers they captured still lead to the
    // same objects as the model's. A press under way is not carried over.
    m_touchCallback = model.m_touchCallback;
    m_clickCallback = model.m_clickCallback;
    m_editorCallback = model.m_editorCallback;
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (const Node* child : model->getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child))
            addChild(widget->clone());
    }
}

} // namespace engine::ui
