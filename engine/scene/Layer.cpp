/*
 * Gives a layer its size and anchor and, on request, routes touches and keys to its virtual
 * handlers. The listeners are registered under this node and call through `this`, so a subclass's
 * override is what runs.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    Node::setContentSize(Director::getInstance()->getVisibleSize());
}

TouchListener* Layer::listenToTouches(bool swallow) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallow);
    // The callbacks hold a bare `this`: the listener must not fire once the layer is gone. Only
    // this one passes an answer back.
    listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

KeyboardListener* Layer::listenToKeys() {
    KeyboardListener* listener = KeyboardListener::create();
    listener->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

} // namespace engine
