#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

namespace engine::ui {

/// A node that can be pressed. It takes a touch only where it can be seen: inside its own box and the boxes of the
/// panels that clip it, with itself and all its ancestors visible and enabled.
///
/// Unlike a plain node it is anchored at its centre and passes its colour and opacity on to its children. Its own
/// pictures and labels are not children.
class Widget : public Node {
public:
    /// A press that slides off the widget, or turns into a scroll, ends as `Cancelled`.
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType)>;
    using ClickCallback = std::function<void(Widget* sender)>;
    using EditorCallback = std::function<void(Widget* sender, int event)>;

    static Widget* create() { return createObject<Widget>(); }

    Widget();
    virtual bool init() { return true; }
    [[nodiscard]] virtual std::string getDescription() const { return "Widget"; }

    // State

    /// A disabled widget takes no touches, nor does anything inside it. Its look is up to `setBright`.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// Dims the widget's own pictures and text, not its children.
    void setBright(bool bright) { m_bright = bright; }
    [[nodiscard]] bool isBright() const { return m_bright; }
    /// On while a finger presses it. Clearing it before the finger lifts cancels the click.
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

    // Size. A widget is as large as its picture or text until it is given a size, which it then keeps.

    void setContentSize(Size size) override;
    [[nodiscard]] Size getCustomSize() const { return getContentSize(); }

    // Touches

    /// Concerns this widget alone. Off unless the kind of widget is made for pressing or dragging.
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow) { m_listener->setSwallowTouches(swallow); }
    [[nodiscard]] bool isSwallowTouches() const { return m_listener->isSwallowTouches(); }
    /// Whether its touches reach `interceptTouchEvent` of the widgets around it.
    void setPropagateTouchEvents(bool propagate) { m_propagate = propagate; }

    /// Each of these replaces the callback before it. The click comes right after the `Ended` event.
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    /// Hears the events of whatever kind of widget this is, by number.
    void setEditorEventCallback(EditorCallback callback) { m_editorCallback = std::move(callback); }
    [[nodiscard]] const EditorCallback& getEditorEventCallback() const { return m_editorCallback; }

    /// In world coordinates, like `hitTest`.
    [[nodiscard]] Vec2 getTouchBeganPosition() const { return m_touchBeganPosition; }
    [[nodiscard]] Vec2 getTouchMovePosition() const { return m_touchMovePosition; }
    [[nodiscard]] Vec2 getTouchEndPosition() const { return m_touchEndPosition; }
    [[nodiscard]] bool hitTest(Vec2 world) const;
    /// A small picture can still be easy to hit: touches reach it within a box grown round its centre to at least
    /// this size, in its own coordinates. Empty by default, so the box is its own.
    void setMinTouchSize(Size size) { m_minTouchSize = size; }
    [[nodiscard]] Size getMinTouchSize() const { return m_minTouchSize; }
    /// Where touches reach it, in its own coordinates: its box, grown to the least touch size.
    [[nodiscard]] Rect getTouchBox() const;
    /// In the scene, with itself and every ancestor visible and enabled.
    [[nodiscard]] bool isInteractive() const;
    [[nodiscard]] virtual bool isClippingEnabled() const { return false; }
    /// The nearest ancestor that is a widget; plain nodes may lie between.
    [[nodiscard]] Widget* getWidgetParent() const;

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    /// Hears each phase of a descendant's touch before that widget's callbacks do. Passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    /// A copy with copies of the children that are widgets.
    [[nodiscard]] Widget* clone() const;

    void onEnter() override;
    void onExit() override;

protected:
    static constexpr Color3B kDimTint{128, 128, 128};

    /// What it covers, in its own coordinates.
    [[nodiscard]] Rect getBox() const { return {{}, getContentSize()}; }
    /// The size of its picture or text; call `updateSize` when that changes.
    [[nodiscard]] virtual Size getNaturalSize() const { return {}; }
    void updateSize();
    virtual void onSizeChanged();
    /// A press ended on the widget; its callbacks come next.
    virtual void onClicked(Touch*) {}
    /// The displayed tint as `setBright` leaves it.
    [[nodiscard]] Color4B dimmed(Color4B tint) const { return m_bright ? tint : tint * kDimTint; }

    /// Calls a kind's event callback, then the editor's. By value: a callback may replace itself.
    template <class Callback, class Sender, class Event>
    static void sendEvent(Callback callback, Sender* sender, Event event) {
        const CallbackScope scope;
        if (callback)
            callback(sender, event);
        if (const EditorCallback editorCallback = sender->getEditorEventCallback())
            editorCallback(sender, static_cast<int>(event));
    }

    /// Adds a listener of this widget unless it is added already. Clean-up drops listeners, so call it on entering.
    void keepListening(EventListener* listener, int priority = 0);

    /// `model` is of the class that `createCloneInstance` makes.
    [[nodiscard]] virtual Widget* createCloneInstance() const { return create(); }
    virtual void copySpecialProperties(const Widget* /*model*/) {}
    virtual void copyClonedWidgetChildren(const Widget* model);

    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;

private:
    void resize(Size size);
    [[nodiscard]] bool isClippedAt(Vec2 world) const;
    void propagate(TouchEventType type, Widget* sender, Touch* touch) const;
    void sendTouchEvent(TouchEventType type);
    void copyProperties(const Widget& model);

    RefPtr<TouchListener> m_listener = makeRef<TouchListener>();
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    EditorCallback m_editorCallback;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_touchEnabled = false;
    bool m_propagate = true;
    bool m_hasCustomSize = false;
    Size m_minTouchSize;
};

} // namespace engine::ui
