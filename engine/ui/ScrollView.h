#pragma once

#include "engine/ui/DragView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine::ui {

/// A window on a larger inner container, which is where added children go. Its own content size is the window's.
/// It starts at the top left, and keeps its distance from there when either size changes.
class ScrollView : public DragView {
public:
    /// The start is the top or the left edge. `Settled` ends a drag, after any coasting and springing back.
    enum class EventType { Scrolling, ReachedStart, ReachedEnd, Settled };
    using EventCallback = std::function<void(ScrollView* sender, EventType)>;

    static ScrollView* create(Size viewSize = {});

    ScrollView();
    [[nodiscard]] std::string getDescription() const override { return "ScrollView"; }

    virtual void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const override { return m_settings.direction; }
    /// Whether the content can be pulled past its ends and springs back. On at first.
    void setBounceEnabled(bool bounce) { m_settings.bounce = bounce; }
    /// Whether it coasts after a flick. On at first.
    void setInertiaEnabled(bool inertia) { m_settings.inertia = inertia; }

    void setViewSize(Size size) { setContentSize(size); }
    [[nodiscard]] Size getViewSize() const { return getContentSize(); }
    /// The container never gets smaller than the view.
    void setInnerContainerSize(Size size);
    [[nodiscard]] Size getInnerContainerSize() const { return m_container->getContentSize(); }
    [[nodiscard]] Layout* getInnerContainer() const { return m_container; }

    /// Where the container's bottom left corner lies in the view. Set at once, and held within the ends.
    void setContentOffset(Vec2 offset);
    [[nodiscard]] Vec2 getContentOffset() const { return m_container->getPosition(); }
    /// From 0 at the start to 100 at the end.
    void jumpToPercent(float percent);
    void jumpToTop() { jumpToPercent(0); }
    void jumpToBottom() { jumpToPercent(100); }
    /// From the start; beyond 0 and `getScrollRange` while it is pulled past an end.
    [[nodiscard]] float getScrolledDistance() const { return m_scrolled; }
    [[nodiscard]] float getScrollRange() const;

    void addEventListener(EventCallback callback) { m_settings.callback = std::move(callback); }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // These act on the container's children, like `addChild`.
    void removeChild(Node* child, bool cleanup = true) override { m_container->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) override { m_container->removeAllChildren(cleanup); }
    [[nodiscard]] Node* getChildByTag(int tag) const override { return m_container->getChildByTag(tag); }
    [[nodiscard]] Node* getChildByName(std::string_view name) const override;
    void setLayoutType(Type type) override { m_container->setLayoutType(type); }
    void setSpacing(float spacing) override { m_container->setSpacing(spacing); }
    void setGravity(Gravity gravity) override { m_container->setGravity(gravity); }

    void update(float dt) override;

protected:
    [[nodiscard]] bool isVertical() const { return m_settings.direction == Direction::Vertical; }
    /// The side of `size` that lies along the direction.
    [[nodiscard]] float lengthOf(Size size) const { return isVertical() ? size.height : size.width; }
    /// Makes the container that long, and as wide as the view.
    void setInnerLength(float length);

    /// Another part of the container may be in view now.
    virtual void onViewMoved() {}
    /// The container is about to line up children that take this much room.
    virtual void onLineMeasured(float /*length*/) {}

    Node* getChildContainer() override { return m_container; }
    void onSizeChanged() override;
    bool onGrab() override;
    void onDrag(float distance) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

private:
    class Container;

    struct Settings {
        Direction direction = Direction::Vertical;
        Size innerSize;
        bool bounce = true;
        bool inertia = true;
        EventCallback callback;
    };

    void fitContainer();
    void jumpTo(float distance);
    void scrollTo(float distance);
    void coast(float dt);
    [[nodiscard]] float withinEnds(float distance) const { return std::clamp(distance, 0.0f, getScrollRange()); }

    Settings m_settings;
    Layout* m_container;
    ScrollViewDelegate* m_delegate = nullptr;
    float m_scrolled = 0;
    float m_velocity = 0;
    float m_draggedThisFrame = 0;
    bool m_unsettled = false;
};

} // namespace engine::ui
