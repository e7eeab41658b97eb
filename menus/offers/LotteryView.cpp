#include "menus/offers/LotteryView.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "services/BaseViewLayer.h"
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

void LotteryView::showView(const std::vector<int>& data) {
    m_data = data;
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

void LotteryView::close() {
    if (std::exchange(m_closed, true))
        return;
    Util::playSoundButtonPress();
    // Kept alive past the removal, so the callback may look at this card.
    RefPtr<LotteryView> self(this);
    removeFromParent();
    if (m_onClose)
        m_onClose();
}

void LotteryView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && !m_closed && BaseViewLayer::takeBackKey())
        close();
}
