// What a node runs while it is in the scene: hooks, actions, timers and listeners.
#include "engine/core/Node.h"

#include "engine/base/Algorithm.h"
#include "engine/core/Director.h"

namespace engine {
namespace {

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

} // namespace

// Walks the subtree twice: the first pass flags each node it enters, the second takes the flags,
// so no node is announced while others are still entering.
void Node::joinRunningScene() {
    const CallbackScope scope;
    enterSubtree();
    announceEntered();
}

// The walks below go over a copy and look again before each step, because any hook may add or remove any node.

void Node::enterSubtree() {
    if (m_running)
        return;
    // Set before `syncTimers`, which reads it through `isPaused`; waiting timers are therefore
    // resumed ahead of the hooks.
    m_running = true;
    m_awaitsAnnouncement = true;
    syncTimers();
    for (Node* child : Children(getChildren())) {
        // An earlier child's hook may have taken this node out of the scene or moved this child to
        // another parent.
        if (m_running && child->m_parent == this)
            child->enterSubtree();
    }
    if (m_running)
        onEnter();
}

// The flag is taken before the children are walked, so a nested call for the same node returns at
// once and one entry gives at most one announcement.
void Node::announceEntered() {
    if (!m_running || !std::exchange(m_awaitsAnnouncement, false))
        return;
    for (Node* child : Children(getChildren()))
        child->announceEntered();
    if (m_running)
        onEnterTransitionDidFinish();
}

void Node::leaveRunningScene() {
    if (!m_running)
        return;
    const CallbackScope scope;
    // Cleared first, so the timers are paused before any exit hook runs and a nested call returns
    // at once.
    m_running = false;
    syncTimers();
    for (Node* child : Children(getChildren())) {
        if (child->m_parent == this)
            child->leaveRunningScene();
    }
    onExit();
}

void Node::cleanup() {
    if (m_resident) {
        // Its screen goes, or it was closed the usual way; it waits to be shown again. Nothing if already leaving.
        removeFromParent(false);
        return;
    }
    const CallbackScope scope;
    stopAllActions();
    unscheduleAllCallbacks();
    dropListeners();
    // A resident child takes itself off this node during the loop, which would upset iteration
    // over `m_children` itself.
    for (Node* child : Children(m_children))
        child->cleanup();
}

// `m_held` is separate from `m_running`, so a node paused by hand is still paused after it leaves
// the scene and enters again.
void Node::setHeld(bool held) {
    m_held = held;
    syncTimers();
}

void Node::syncTimers() {
    // Pausing scans the timers of all targets, so a node that never scheduled anything skips it.
    if (!m_hasScheduled)
        return;
    if (isPaused())
        scheduler().pauseTarget(this);
    else
        scheduler().resumeTarget(this);
}

void Node::dropListeners() {
    const auto listeners = std::exchange(m_listeners, {});
    for (const auto& listener : listeners) {
        listener->m_registered = false;
        listener->m_node = nullptr;
    }
}

// Callers must keep the returned pointer for later calls: if `action` was claimed before, a clone
// runs and `stopAction(action)` would not find it here.
Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    Action* running = action->claim();
    running->m_target = this;
    m_actions.emplace_back(running);
    Director::getInstance()->getActionManager()->add(running);
    return running;
}

// The target is cleared before the erase, which may release the last reference; without a target,
// `Action::seek` does nothing.
void Node::stopAction(const Action* action) {
    const auto found = std::find(m_actions.begin(), m_actions.end(), action);
    if (found == m_actions.end())
        return;
    (*found)->m_target = nullptr;
    m_actions.erase(found);
}

void Node::stopAllActions() {
    for (const auto& action : std::exchange(m_actions, {}))
        action->m_target = nullptr;
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& action : m_actions) {
        if (action->getTag() == tag)
            return action;
    }
    return nullptr;
}

void Node::scheduleUpdate(int priority) {
    // Recorded first, since the other timer methods do nothing without it. Outside the scene the
    // timer starts paused, and `syncTimers` resumes it on entry.
    m_hasScheduled = true;
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, isPaused());
}

void Node::unscheduleUpdate() {
    if (m_hasScheduled)
        scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, Scheduler::Callback callback, TimerRule rule) {
    m_hasScheduled = true;
    scheduler().schedule(this, key, std::move(callback), rule, isPaused());
}

void Node::unschedule(const std::string& key) {
    if (m_hasScheduled)
        scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return m_hasScheduled && scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (std::exchange(m_hasScheduled, false))
        scheduler().unscheduleAllForTarget(this);
}

} // namespace engine
