#pragma once

#include "engine/core/Node.h"

namespace engine {

/// A screen or a part of one: as large as the visible area, placed by its bottom left corner and scaled about its
/// centre. It hears no input until it asks for it.
class Layer : public Node {
public:
    static Layer* create() { return createObject<Layer>(); }

    Layer();
    virtual bool init() { return true; }

    /// Adds a scene-graph listener that calls the four touch handlers.
    TouchListener* listenToTouches(bool swallow);
    /// Adds a listener that calls `onKeyReleased`.
    KeyboardListener* listenToKeys();

    /// Claims every touch unless overridden. The game may call its own handlers with a null touch.
    virtual bool onTouchBegan(Touch*) { return true; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    virtual void onKeyReleased(KeyCode) {}
};

} // namespace engine
