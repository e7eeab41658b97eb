/*
 * Routes each input event to the listeners entitled to it. A beginning touch is offered down a
 * ranked list, and those that accept are kept in m_claimers, which alone receive its moves and its
 * end. Keys and text rank the active listeners anew for each event. A node holds its own
 * listeners, so the ranking is gathered by walking the scene tree and then adding the ownerless
 * ones. Handlers may remove or disable listeners while an event is under way, so the loops work on
 * copies that hold references and test isActive again before each call.
 */
#include "engine/core/EventDispatcher.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// By value: a handler may replace itself while it runs.
template <class Handler, class... Args>
auto call(Handler handler, Args&&... args) {
    using Result = typename Handler::result_type;
    const CallbackScope scope;
    // An empty handler gives a default result, so a touch listener without onTouchBegan returns
    // false and claims nothing.
    return handler ? handler(std::forward<Args>(args)...) : Result();
}

} // namespace

EventDispatcher::~EventDispatcher() {
    // Someone else may still hold such a listener; with the flag cleared it reads as inactive and
    // can be added elsewhere.
    for (const auto& listener : m_ownerless)
        listener->m_registered = false;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // Priority 0 leaves the order to global Z and the position in the tree.
    addEventListenerWithFixedPriority(listener, 0, node);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority, Node* owner) {
    if (!listener || listener->m_registered) {
        logWarning("EventDispatcher", "refused a listener that is null or already added");
        return;
    }
    listener->m_node = owner;
    listener->m_priority = priority;
    listener->m_registered = true;
    listener->m_paused = false;
    (owner ? owner->m_listeners : m_ownerless).emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered)
        return;
    // The fields are reset before the erase, which may release the last reference. A copy of the
    // list still in use then sees the listener as inactive.
    Node* owner = std::exchange(listener->m_node, nullptr);
    listener->m_registered = false;
    eraseIf(owner ? owner->m_listeners : m_ownerless, [&](const auto& held) { return held == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    node->dropListeners();
    if (recursive) {
        // Loops over a copy, since releasing handlers can destroy what they captured and so alter
        // the child list.
        for (Node* child : Node::Children(node->getChildren()))
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::setPaused(Node* node, bool recursive, bool paused) {
    for (const auto& listener : node->m_listeners)
        listener->m_paused = paused;
    if (recursive) {
        for (Node* child : node->getChildren())
            setPaused(child, true, paused);
    }
}

// Collects the active listeners of one kind in the order they should be asked. The result holds
// references, so a listener removed by an earlier handler still exists when its turn comes.
template <class Listener>
std::vector<RefPtr<Listener>> EventDispatcher::activeListeners() const {
    struct Ranked {
        Listener* listener;
        float globalZ;
    };
    std::vector<Ranked> ranked;
    const auto add = [&](const std::vector<RefPtr<EventListener>>& listeners, float globalZ) {
        for (const auto& candidate : listeners) {
            if (auto* listener = dynamic_cast<Listener*>(candidate.get()); listener && listener->isActive())
                ranked.push_back({listener, globalZ});
        }
    };
    const auto walk = [&](const auto& self, const Node& node, float inheritedZ) -> void {
        // A global Z of 0 means "not set", and the node takes the nearest ancestor's value.
        const float globalZ = node.getGlobalZOrder() != 0 ? node.getGlobalZOrder() : inheritedZ;
        const Node::Children& children = node.getChildren();
        // Runs Node::drawTree backwards. With children at local Z -1, 0 and 2, the order is 2, 0,
        // the node itself, then -1. A change to the drawing order has to be made here too.
        auto child = children.rbegin();
        for (; child != children.rend() && (*child)->getLocalZOrder() >= 0; ++child)
            self(self, **child, globalZ);
        add(node.m_listeners, globalZ);
        for (; child != children.rend(); ++child)
            self(self, **child, globalZ);
    };
    if (m_scene)
        walk(walk, *m_scene, 0);
    // Added after the scene, so at equal priority and global Z they come behind every node's
    // listeners.
    add(m_ownerless, 0);

    // Priority decides first, then the higher global Z: (-1, 0) precedes (0, 5), which precedes
    // (0, 0). The sort must be stable, because ties rely on the order of the walk.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        const int first = a.listener->getPriority();
        const int second = b.listener->getPriority();
        return first != second ? first < second : a.globalZ > b.globalZ;
    });
    std::vector<RefPtr<Listener>> listeners;
    for (const Ranked& entry : ranked)
        listeners.emplace_back(entry.listener);
    return listeners;
}

bool EventDispatcher::isTextInputActive() const {
    return !activeListeners<TextListener>().empty();
}

void EventDispatcher::dispatch(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case Type::TouchBegan:
        beginTouch(event.location);
        break;
    case Type::TouchMoved:
        m_touch.moveTo(event.location);
        tellClaimers(m_claimers, &TouchListener::onTouchMoved);
        break;
    case Type::TouchEnded:
        m_touch.moveTo(event.location);
        // The list is emptied before the handlers run, so a touch begun from inside one starts
        // with its own claimers.
        tellClaimers(std::exchange(m_claimers, {}), &TouchListener::onTouchEnded);
        break;
    case Type::TouchCancelled:
        tellClaimers(std::exchange(m_claimers, {}), &TouchListener::onTouchCancelled);
        break;
    case Type::KeyReleased:
        for (const auto& listener : activeListeners<KeyboardListener>()) {
            if (m_enabled && listener->isActive())
                call(listener->onKeyReleased, event.key);
        }
        break;
    case Type::Text:
    case Type::DeleteBackward:
        dispatchText(event);
        break;
    }
}

void EventDispatcher::beginTouch(Vec2 location) {
    // A touch whose end was never reported must not stay half done.
    tellClaimers(std::exchange(m_claimers, {}), &TouchListener::onTouchCancelled);
    m_touch = Touch(location);
    for (const auto& listener : activeListeners<TouchListener>()) {
        // Tested for each listener, as the handler before it may have switched off the dispatcher
        // or this listener.
        if (!m_enabled || !listener->isActive() || !call(listener->onTouchBegan, &m_touch))
            continue;
        // A swallowing listener is recorded before the loop ends, so it hears the rest of the
        // touch. If A claims, B claims and swallows, and C comes next, A and B are kept and C is
        // never asked.
        m_claimers.push_back(listener);
        if (listener->isSwallowTouches())
            break;
    }
}

void EventDispatcher::tellClaimers(std::vector<RefPtr<TouchListener>> claimers, TouchHandler handler) {
    for (const auto& listener : claimers) {
        if (m_enabled && listener->isActive())
            call(listener.get()->*handler, &m_touch);
    }
}

void EventDispatcher::dispatchText(const InputEvent& event) const {
    const auto listeners = activeListeners<TextListener>();
    if (!m_enabled || listeners.empty())
        return;
    if (event.type == InputEvent::Type::Text)
        call(listeners.front()->onText, event.text);
    else
        call(listeners.front()->onDeleteBackward);
}

} // namespace engine
