#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"

#include <vector>

namespace engine {

/// Hands input to listeners: by priority, and within the scene graph topmost node first (reverse draw order).
/// A node's listener is active while the node is in the running scene, visible or not, and ends with its clean-up.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// With an `owner` the listener lives like any other of that node; without one, until it is removed.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority, Node* owner = nullptr);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);

    /// Affects the listeners there are now.
    void pauseEventListenersForTarget(Node* node, bool recursive = false) { setPaused(node, recursive, true); }
    void resumeEventListenersForTarget(Node* node, bool recursive = false) { setPaused(node, recursive, false); }

    /// While off, every event is dropped.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// Whether something waits for typed text, so the front end knows what Backspace means.
    [[nodiscard]] bool isTextInputActive() const;

    void dispatch(const InputEvent& event);

    /// The director tells it which scene runs.
    void setScene(Node* scene) { m_scene = scene; }

private:
    using TouchHandler = std::function<void(Touch*)> TouchListener::*;

    template <class Listener>
    [[nodiscard]] std::vector<RefPtr<Listener>> activeListeners() const;
    static void setPaused(Node* node, bool recursive, bool paused);

    void beginTouch(Vec2 location);
    void tellClaimers(std::vector<RefPtr<TouchListener>> claimers, TouchHandler handler);
    void dispatchText(const InputEvent& event) const;

    Node* m_scene = nullptr;
    std::vector<RefPtr<EventListener>> m_ownerless;
    std::vector<RefPtr<TouchListener>> m_claimers;
    Touch m_touch;
    bool m_enabled = true;
};

} // namespace engine
