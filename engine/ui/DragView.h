#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

/// What scroll and page views share: a clipping panel that turns a touch on itself, or on any widget inside it, into a
/// drag along one axis. Once a touch is a drag it no longer clicks anything.
class DragView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };

    /// How far a finger may wander along the axis and still tap.
    static constexpr float kDragThreshold = 10;

    DragView();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    /// Also starts the per-frame update.
    void onEnter() override;
    void onExit() override;

protected:
    [[nodiscard]] virtual Direction getDirection() const = 0;
    /// How far a finger may wander before its touch becomes a drag; `kDragThreshold` unless a kind needs another.
    [[nodiscard]] virtual float getDragThreshold() const { return kDragThreshold; }
    /// A finger came down. True makes it a drag at once: catching moving content is not a tap.
    virtual bool onGrab() { return false; }
    /// In the view's own units; positive goes on towards the end, so it is a finger moving up or left.
    virtual void onDrag(float distance) = 0;
    /// The finger of a drag lifted.
    virtual void onRelease() {}

    [[nodiscard]] bool isHeld() const { return m_held; }
    [[nodiscard]] bool isDragging() const { return m_held && m_touchIsDrag; }

private:
    void grab(const Touch& touch);
    void follow(const Touch& touch);
    void letGo();

    /// Hears every touch ahead of the scene, so a drag goes on when the widget it began on is removed under it.
    RefPtr<TouchListener> m_follower = makeRef<TouchListener>();
    Vec2 m_followedLocation;
    bool m_held = false;
    /// Stays set after the finger lifts, for the widgets that hear of that later.
    bool m_touchIsDrag = false;
};

} // namespace engine::ui
