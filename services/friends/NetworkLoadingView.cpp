#include "services/friends/NetworkLoadingView.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"

using namespace engine;

bool NetworkLoadingView::init() {
    if (!initWithColor({0, 0, 0, 150}))
        return false;
    setLocalZOrder(kZOrder);
    setTag(kTag);
    listenToTouches(true);
    Label* label = Label::createWithSystemFont("Loading", "Arial", 48);
    label->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(label);
    return true;
}
