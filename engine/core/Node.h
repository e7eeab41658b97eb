#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Transform.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scheduler.h"
#include "engine/core/actions/Action.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DrawList;

/// One element of the scene graph: a place in its parent, children, and the actions, timers and listeners that live
/// with it. Those three run only while the node is in the running scene; started earlier, they wait for it to enter.
class Node : public Ref {
public:
    using Children = std::vector<RefPtr<Node>>;
    static constexpr int kNoTag = -1;

    static Node* create() { return createObject<Node>(); }

    Node() = default;
    Node(const Node&) = delete;
    ~Node() override;

    /// The second phase of `create`. Not virtual: each class has the `init` its own `create` needs.
    bool init() { return true; }

    // Identity

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    void setUserObject(Ref* object) { m_userObject = object; }
    [[nodiscard]] Ref* getUserObject() const { return m_userObject; }

    // Tree

    /// What is not given stays as it was set on the child. A child that has a parent is refused with a log line.
    void addChild(Node* child, std::optional<int> localZOrder = {}, std::optional<int> tag = {});
    /// Clean-up ends the actions, timers and listeners of the whole subtree; without it they wait to be added again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Moves the node, with everything it runs, under another parent.
    void moveToParent(Node* parent);

    [[nodiscard]] Node* getParent() const { return m_parent; }
    /// In draw order. Iterate over a copy to add, remove or reorder on the way.
    [[nodiscard]] const Children& getChildren() const;
    [[nodiscard]] int getChildrenCount() const { return static_cast<int>(m_children.size()); }
    /// The first match in draw order.
    [[nodiscard]] virtual Node* getChildByTag(int tag) const;
    [[nodiscard]] virtual Node* getChildByName(std::string_view name) const;
    /// Anywhere below this node: depth first in draw order, a node before its own children.
    [[nodiscard]] Node* findDescendantByName(std::string_view name) const;

    /// Siblings draw from low to high, negative ones behind their parent; among equals, the last added or reordered
    /// is on top.
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    /// Outranks the tree for drawing and touches, and escapes the clipping of ancestors. 0 takes the parent's.
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    [[nodiscard]] float getGlobalZOrder() const { return m_globalZOrder; }

    // Place

    void setPosition(Vec2 position) { changePlace(m_position, position); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }
    [[nodiscard]] Vec2 getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }

    /// The fraction of the content size that sits on the position, and about which the node scales and turns.
    void setAnchorPoint(Vec2 anchor) { changePlace(m_anchorPoint, anchor); }
    [[nodiscard]] Vec2 getAnchorPoint() const { return m_anchorPoint; }
    /// Makes the position that of the bottom left corner; the anchor stays the pivot.
    void setIgnoreAnchorPointForPosition(bool ignore) { changePlace(m_ignoreAnchor, ignore); }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(Size size) { changePlace(m_contentSize, size); }
    [[nodiscard]] Size getContentSize() const { return m_contentSize; }

    /// Negative mirrors.
    void setScale(float x, float y) { changePlace(m_scale, Vec2(x, y)); }
    void setScale(float scale) { setScale(scale, scale); }
    void setScaleX(float x) { setScale(x, m_scale.y); }
    void setScaleY(float y) { setScale(m_scale.x, y); }
    [[nodiscard]] float getScale() const { return m_scale.x; }
    [[nodiscard]] float getScaleX() const { return m_scale.x; }
    [[nodiscard]] float getScaleY() const { return m_scale.y; }
    /// Clockwise.
    void setRotation(float degrees) { changePlace(m_rotation, degrees); }
    [[nodiscard]] float getRotation() const { return m_rotation; }

    [[nodiscard]] const Transform& getNodeToParentTransform() const;
    [[nodiscard]] Transform getNodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    /// A node scaled to nothing has no inside: every point then lies far outside it.
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    /// In the parent's space.
    [[nodiscard]] Rect getBoundingBox() const { return getNodeToParentTransform().boundsOf({{}, m_contentSize}); }

    // Appearance

    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setOpacity(std::uint8_t opacity) { m_tint.a = opacity; }
    [[nodiscard]] std::uint8_t getOpacity() const { return m_tint.a; }
    void setColor(Color3B color) { m_tint = {color, m_tint.a}; }
    [[nodiscard]] Color3B getColor() const { return m_tint.rgb(); }
    /// Whether the children are multiplied by this node's displayed value. Both start off.
    void setCascadeOpacityEnabled(bool cascade) { m_cascadeOpacity = cascade; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool cascade) { m_cascadeColor = cascade; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return getDisplayedTint().a; }
    [[nodiscard]] Color3B getDisplayedColor() const { return getDisplayedTint().rgb(); }

    // Life in the scene. Children get each hook before their parent; an override calls its base class.

    [[nodiscard]] bool isRunning() const { return m_running; }
    virtual void onEnter() {}
    /// After everything that entered together has had its `onEnter`.
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit() {}
    /// Ends the actions, timers and listeners of the whole subtree. A node kept by `Resident` is only taken off the
    /// tree, with all it runs, and so is its subtree.
    void cleanup();

    /// Holds this node's own actions and timers.
    void pause() { setHeld(true); }
    void resume() { setHeld(false); }
    [[nodiscard]] bool isPaused() const { return m_held || !m_running; }

    // Actions

    /// The first step comes with the next action step. Returns what runs: a copy if `action` was used before.
    Action* runAction(Action* action);
    void stopAction(const Action* action);
    /// Stops the first action with that tag.
    void stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] int getNumberOfRunningActions() const { return static_cast<int>(m_actions.size()); }

    // Timers. A member function is its own key: `schedule(&Beacon::blink, 7.5f)`.

    virtual void update(float) {}
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();

    void schedule(const std::string& key, Scheduler::Callback callback, TimerRule rule = {});
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
        schedule(key, std::move(callback), {delay, 1});
    }
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    /// The update too.
    void unscheduleAllCallbacks();

    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, int times = TimerRule::kForever, float delay = 0) {
        const auto call = [self = static_cast<T*>(this), method](float dt) { (self->*method)(dt); };
        schedule(keyOf(method), call, {interval, times, delay});
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, delay, 1);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(keyOf(method));
    }
    template <class T>
    [[nodiscard]] bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(keyOf(method));
    }

    // Drawing

    /// Adds this node and its subtree to the frame. `inherited` is the tint the parent passes down.
    void visit(DrawList& list, const Transform& parentToWorld, Color4B inherited);

protected:
    /// Draws the node itself, in its own coordinates, with its displayed colour and opacity.
    virtual void draw(DrawList&, const Transform& /*toWorld*/, Color4B /*tint*/) {}
    /// Draws the node between its children; a node that clips wraps this.
    virtual void drawTree(DrawList& list, const Transform& toWorld, Color4B tint);
    /// Where `addChild` puts children: a scroll view answers with its container.
    virtual Node* getChildContainer() { return this; }
    /// Adds directly to this node, whatever `getChildContainer` says.
    void attachChild(Node* child);
    virtual void onChildrenChanged() {}

private:
    friend class ClippingNode;
    friend class Director;
    friend class EventDispatcher;
    friend class Residents;

    template <class T>
    void changePlace(T& member, T value) {
        member = value;
        m_transformDirty = true;
    }
    template <class Method>
    static std::string keyOf(Method method) {
        return {reinterpret_cast<const char*>(&method), sizeof method};
    }

    void joinRunningScene();
    void enterSubtree();
    void announceEntered();
    void leaveRunningScene();
    void setHeld(bool held);
    void syncTimers();
    void dropListeners();
    [[nodiscard]] Color4B getDisplayedTint() const;
    [[nodiscard]] Color4B tintForChildren(Color4B displayed) const;

    Node* m_parent = nullptr;
    mutable Children m_children;
    std::vector<RefPtr<Action>> m_actions;
    std::vector<RefPtr<EventListener>> m_listeners;
    RefPtr<Ref> m_userObject;
    std::string m_name;
    int m_tag = kNoTag;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    std::uint64_t m_arrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_scale{1, 1};
    Size m_contentSize;
    float m_rotation = 0;
    mutable Transform m_transform;
    Color4B m_tint = colors::White;

    mutable bool m_transformDirty = false;
    mutable bool m_orderDirty = false;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_running = false;
    bool m_awaitsAnnouncement = false;
    bool m_leavingParent = false;
    bool m_held = false;
    bool m_hasScheduled = false;
    bool m_resident = false;
};

} // namespace engine
