/*
 * Covers the screen in opaque black during loading and takes the touches meant for what lies
 * below. `init` creates the dots node and starts its tick; a hint label exists only after
 * `SetHintTextID` has found a text. The dots and the hint are shown and hidden separately.
 */
#include "services/widgets/LoadingLayer.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "features/guide/NewPlayerGuiderManager.h"

#include <string>

using namespace engine;

namespace {

constexpr float kDotsSeconds = 0.2f;
constexpr int kHintZOrder = 10123;
/// The room a tip leaves at each side of the screen.
constexpr float kHintMargin = 60;

Size visibleSize() {
    return Director::getInstance()->getVisibleSize();
}

} // namespace

bool LoadingLayer::init() {
    if (!initWithColor({0, 0, 0, 255}))
        return false;
    setOpacity(255);
    listenToTouches(true);
    m_dotsNode = Node::create();
    m_dotsNode->setContentSize({100, 50});
    // Anchored at the middle of its left edge, so the node starts at the screen's centre line and
    // extends to the right.
    m_dotsNode->setAnchorPoint({0, 0.5f});
    m_dotsNode->setPosition(visibleSize().width / 2, visibleSize().height / 2 - 194);
    addChild(m_dotsNode);
    schedule(&LoadingLayer::SetLoadingDotNum, kDotsSeconds);
    return true;
}

// Can be called again: a new text replaces the old label. When the guide has none for `id`, the
// earlier label stays, though `m_hintTextId` already holds the new id.
void LoadingLayer::SetHintTextID(int id) {
    m_hintTextId = id;
    std::string text;
    if (NewPlayerGuiderManager::getInstance()->getHintTextByID(id, text)) {
        if (m_hintLabel)
            m_hintLabel->removeFromParent();
        // Wrapped inside the screen: a tip longer than one line would run off both edges.
        m_hintLabel = Label::createWithSystemFont(text, "Arial", 34, {visibleSize().width - kHintMargin * 2, 0},
                                                  TextHAlignment::Center);
        // Anchored at its top edge, so further lines of a wrapped tip grow downwards. On a screen
        // 720 wide the lines are at most 600 wide.
        m_hintLabel->setAnchorPoint({0.5f, 1});
        m_hintLabel->setPosition(visibleSize().width / 2, visibleSize().height / 2 - 334);
        m_hintLabel->setColor({255, 255, 255});
        addChild(m_hintLabel);
    }
    m_dotsNode->setVisible(false);
}

// Also lifts the label from 334 to 178 below the centre and to the front, even when it is being
// hidden.
void LoadingLayer::SetHintTextVisible(bool visible) {
    if (!m_hintLabel)
        return;
    m_hintLabel->setVisible(visible);
    m_hintLabel->setLocalZOrder(kHintZOrder);
    m_hintLabel->setPositionY(visibleSize().height / 2 - 178);
}

// The dots node is created in `init`, which must have succeeded before this is called.
void LoadingLayer::SetLoadingVisible(bool visible) {
    m_dotsNode->setVisible(visible);
}

// Empties the dots node on each tick and counts the ticks.
void LoadingLayer::SetLoadingDotNum(float /*dt*/) {
    m_dotsNode->removeAllChildren();
    ++m_dotTicks;
}

bool LoadingLayer::onTouchBegan(Touch* /*touch*/) {
    return true;
}
