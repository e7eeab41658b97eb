// The fail hints' side that opens views: the manager decides (features/fail_hint), these put the chosen offer on the
// running scene.

#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/offers/SalesPromotionView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "menus/offers/UpgradeToNextView.h"

using namespace engine;

namespace {

constexpr int kEditionWithoutOffers = 2;

/// The editions that sell the one-level rise as a gift pack, or not at all, have no growth guide after it.
bool oneLevelOfferGuides() {
    return game_version != 1 && game_version != kEditionWithoutOffers;
}

/// False, logged, when there is no scene or no view; the caller's flow goes on without the offer.
bool addToScene(Node* view, int z, const char* what) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!view || !scene) {
        logWarningf("Offers", "no %s offer: %s", what, view ? "no running scene" : "it could not be built");
        return false;
    }
    scene->addChild(view, z);
    return true;
}

/// The growth screen opens on the page of the hero whose skill was offered.
void guideToHero(int skill) {
    const HeroID hero = GlobalData::getHeroIDBySkillID(skill);
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    guide->m_focusHeroId = hero;
    guide->startGuidByTimePoint(FailHintUnlockSkillManager::kFruitGuidePoint);
    GD_CURRENT_FIEND_PAGE = hero - 1;
}

} // namespace

int FailHintUnlockSkillManager::startPushUnlockSkill(int enemiesLeft, int /*firstUnmetFruit*/) {
    const std::optional<Offer> offer = chooseOffer(enemiesLeft);
    if (!offer)
        return 0;
    switch (offer->kind) {
    case OfferKind::Fruit:
        if (offer->unlock) {
            FailHintUnlockSkillView::open(offer->skill, offer->hintIndex);
            break;
        }
        offer->full ? pushOneKeyFull(offer->skill) : pushOneKeyOne(offer->skill);
        if (offer->full || oneLevelOfferGuides())
            guideToHero(offer->skill);
        break;
    case OfferKind::Monster:
        offer->full ? pushOneKeyFull(offer->skill) : pushOneKeyOne(offer->skill);
        if (offer->full || oneLevelOfferGuides())
            NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(kMonsterGuidePoint);
        break;
    case OfferKind::Gift:
        offer->full ? pushOneKeyFull(-1) : pushChaoZhiLibao();
        break;
    }
    return 1;
}

void FailHintUnlockSkillManager::pushOneKeyOne(int skill) {
    if (!isSkillId(skill)) {
        logWarningf("Offers", "no one-level offer for skill %d", skill);
        return;
    }
    if (game_version == 0) {
        UpgradeToNextView* view = UpgradeToNextView::create();
        if (addToScene(view, kOneKeyZOrder, "one-level"))
            view->setSkillID(skill);
    } else if (game_version == 1) {
        addToScene(SalesPromotionView::create(), kGiftZOrder, "gift pack");
    }
}

void FailHintUnlockSkillManager::pushOneKeyFull(int skill) {
    if (game_version == kEditionWithoutOffers)
        return;
    if (skill == -1)
        skill = drawUpgradableSkill();
    if (skill == 0)
        return;
    if (!isSkillId(skill)) {
        logWarningf("Offers", "no full-level offer for skill %d", skill);
        return;
    }
    UpgradeToFullView* view = UpgradeToFullView::create();
    if (view)
        view->setTag(kFullOfferTag);
    if (addToScene(view, kOneKeyZOrder, "full-level"))
        view->setSkillID(skill);
}

void FailHintUnlockSkillManager::pushChaoZhiLibao() {
    if (game_version != kEditionWithoutOffers)
        addToScene(SalesPromotionView::create(), kGiftZOrder, "gift pack");
}
