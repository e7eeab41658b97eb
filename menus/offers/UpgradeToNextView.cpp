/*
 * Fills the shared skill offer for a rise by one level, starts its purchase and ends itself after
 * the grant. A click stores the skill in `FailHintUnlockSkillManager` and starts `m_purchase`;
 * `update` polls the purchase and then reads the manager's granted flag. Once that flag is seen,
 * `m_celebrating` blocks further purchases while the fireworks play and the timed removal runs.
 */
#include "menus/offers/UpgradeToNextView.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "menus/offers/SkillOfferArt.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"

using namespace engine;

namespace {

constexpr float kDegreesPerSecond = 90;
constexpr float kFireworksBelowTop = 300;

// Small corrections to the common point (550, 560): hero 4 stands at (550, 550), hero 5 at (560,
// 555), the others at the point itself.
Vec2 figureOffset(int hero) {
    switch (hero) {
    case 4:
        return {0, -10};
    case kHeroCount:
        return {10, -5};
    default:
        return {};
    }
}

} // namespace

bool UpgradeToNextView::init() {
    if (!initOffer(kLayoutFile, kTollType, kTag))
        return false;
    // It does not close on the back key, and nothing beneath it hears the key either.
    listenToKeys();
    scheduleUpdate();
    return true;
}

void UpgradeToNextView::onKeyReleased(KeyCode key) {
    // The key is taken and the answer deliberately dropped: the call is made to use the key up.
    if (key == KeyCode::Back)
        (void)BaseViewLayer::takeBackKey();
}

void UpgradeToNextView::updateLayerInfo() {
    if (m_skill < 0)
        return;
    const HeroID hero = GlobalData::getHeroIDBySkillID(m_skill);
    const int level = toReal(GlobalData::getInstance()->getSkillLevel(m_skill));
    // The figure of an earlier fill goes first, as `addFigure` would put the new one beside it.
    if (Node* old = m_panel->getChildByTag(kFirstFigureTag))
        old->removeFromParent();
    addFigure(hero, 1, {1, 0.5f}, Vec2{550, 560} + figureOffset(hero), kFirstFigureTag);
    if (Node* shine = m_panel->findDescendantByName("Image_guanxiajogjasg")) {
        // The shine belongs to the layout and survives a new fill. Without this stop a second
        // rotation would run on top of the first and turn it faster.
        shine->stopAllActions();
        shine->setColor(SkillOfferArt::shineTint(hero));
        shine->runAction(RepeatForever::create(RotateBy::create(1, kDegreesPerSecond)));
    }
    // The grade is that of the level being sold, by whole division: from level 9 the target is 10
    // and the grade 2, from level 7 it is 8 and 1.
    fillSkill(level + 1, std::to_string(level + 1), (level + 1) / 5);
}

void UpgradeToNextView::clickUpgradeBtnCallback(Node*) {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    // The offer stays on screen while it celebrates, so a click in that time has to be turned away
    // here.
    if (m_skill < 0 || m_celebrating)
        return;
    // Set before the purchase starts, so that a grant that comes at once finds its skill.
    FailHintUnlockSkillManager::getInstance()->m_pendingLevelUpSkill = m_skill;
    m_purchase.start(m_buyButton, "SDK_ID_ADD_LEVEL");
}

void UpgradeToNextView::update(float) {
    // Polled before the flag is read, so a grant raised by the poll is celebrated in the same
    // frame.
    m_purchase.poll();
    FailHintUnlockSkillManager* hints = FailHintUnlockSkillManager::getInstance();
    if (!hints->m_levelUpGranted)
        return;
    // Cleared at once: the manager outlives this offer, and a flag left standing would start the
    // celebration again in the next frame.
    hints->m_levelUpGranted = false;
    m_celebrating = true;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    if (ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist")) {
        const Size visible = Director::getInstance()->getVisibleSize();
        fireworks->setPosition(visible.width / 2, visible.height - kFireworksBelowTop);
        fireworks->setAutoRemoveOnFinish(true);
        addChild(fireworks, 10);
    }
    // Removes the layer itself, with whatever it still shows.
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create()));
}
