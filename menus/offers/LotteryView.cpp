/*
 * Shows a reward over a dark modal layer, or hands over to the skill card when the show type asks
 * for it. `setShowType` must come before `showView`, which picks the content by it; a prize
 * picture and its callback are added separately. Touch and back key both lead to closing, except
 * that the skill card ignores touches and sends the back key to its confirm step. The popup count
 * is shared with the rest of the game, and a flag sees that this card gives back its share once.
 */
#include "menus/offers/LotteryView.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "services/Util.h"

#include <utility>

using namespace engine;

bool LotteryView::init() {
    if (!initWithColor({0, 0, 0, 200}))
        return false;
    setTag(kTag);
    listenToTouches(true);
    listenToKeys();
    return true;
}

LotteryView::~LotteryView() {
    // At shutdown the record may already be gone; there is nothing left to count then.
    if (m_countedAsPopup && Singleton<GlobalData>::peek()) {
        --GlobalData::getInstance()->map.m_openPopupCount;
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    }
}

void LotteryView::showView(const std::vector<int>& data) {
    // Stored before the skill card is built, since `showSkillInfo` reads the skill from `m_data`.
    m_data = data;
    if (m_showType == kSkillInfo && !data.empty()) {
        if (!showSkillInfo())
            logWarningf("Offers", "the skill card of skill %d cannot be built; the card shows empty", data.front());
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    if (m_showType == kGiftList && !data.empty()) {
        Label* amount = Label::createWithSystemFont("x" + std::to_string(data.front()), "Arial", 40);
        amount->setPosition(visible.width / 2, visible.height / 2 - 120);
        addChild(amount, 1);
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logWarning("Offers", "no reward card: no running scene");
        return;
    }
    // A card that already has a parent stays there and is not added again.
    if (!getParent())
        scene->addChild(this, kZOrder);
}

void LotteryView::addBossLuckGift(const std::string& picture, std::function<void()> onClose) {
    m_giftPicture = picture;
    m_onClose = std::move(onClose);
    const Size visible = Director::getInstance()->getVisibleSize();
    if (Sprite* gift = Sprite::createWithSpriteFrameName(picture)) {
        gift->setPosition(visible.width / 2, visible.height / 2 + 40);
        addChild(gift, 1);
    }
}

void LotteryView::onTouchEnded(Touch*) {
    // The skill card goes by its own buttons; its panel takes the touches meant for it.
    if (m_showType != kSkillInfo)
        close();
}

void LotteryView::close() {
    // Later calls, such as a second tap, end here, so sound, count and callback happen once.
    if (std::exchange(m_closed, true))
        return;
    Util::playSoundButtonPress();
    // Clearing the flag here keeps the destructor from counting the card down a second time.
    if (std::exchange(m_countedAsPopup, false)) {
        --GlobalData::getInstance()->map.m_openPopupCount;
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    }
    // Kept alive past the removal, so the callback may look at this card.
    RefPtr<LotteryView> self(this);
    removeFromParent();
    if (m_onClose)
        m_onClose();
}

void LotteryView::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back)
        return;
    if (m_showType == kSkillInfo)
        confirmSkillInfo(true);
    else
        close();
}
