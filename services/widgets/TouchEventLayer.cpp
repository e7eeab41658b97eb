/*
 * Keeps one counter from two sides: a touch sets it to zero and a scheduled tick adds the time
 * passed, asking for the advertisement at the limit.
 */
#include "services/widgets/TouchEventLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "services/host/AdmobHelper.h"

using namespace engine;

bool touchEventLayer::init() {
    m_idleSeconds = 0;
    TouchListener* listener = TouchListener::create();
    // It claims nothing, so the swallowing never hides a touch from the screens.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kPriority, this);
    return true;
}

void touchEventLayer::onEnter() {
    Layer::onEnter();
    schedule(&touchEventLayer::mupdate, kTickSeconds);
}

bool touchEventLayer::onTouchBegan(Touch*) {
    m_idleSeconds = 0;
    return false;
}

void touchEventLayer::mupdate(float dt) {
    m_idleSeconds += dt;
    if (m_idleSeconds >= kIdleSeconds) {
        AdmobHelper::interstitialAdM();
        // Without this the request would go out again on every tick; with it an untouched game
        // asks about every thirty seconds.
        m_idleSeconds = 0;
    }
}
