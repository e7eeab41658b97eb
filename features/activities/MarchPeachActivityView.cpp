/*
 * Adds a featured skill to the stage list of collected peaches: the base class runs the count,
 * rows and claims, and this class shows one of three controls by the skill's level. The buttons
 * open a skill card or an upgrade offer on top. No callback comes back from those; instead update
 * polls two purchase flags in GlobalData, clears the one that is set, removes the matching popup
 * and reads the level again.
 */
#include "features/activities/MarchPeachActivityView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ClaimViewParts.h"
#include "menus/offers/LotteryView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

using namespace engine;

namespace {

const RestoreOnShutdown restoreInstance{MarchPeachActivityView::Instance};
constexpr const char* kSheet = "March/Plist.plist";
constexpr int kEditionWithoutOffers = 2;

// The base class keeps a reference to this description and not a copy, so it has to outlive the
// views; at namespace scope it does.
constexpr StageListView::Kind kPeachesCollected{
    MarchPeachActivityView::kActivity,       ACHI_BLUE_COLLECTED,
    MarchPeachActivityView::kZOrder,         MarchPeachActivityView::kLayoutFile,
    MarchPeachActivityView::kCellLayoutFile, {594, 145},
    "BitmapFontLabel_current_num",           "BitmapFontLabel_target_num"};

void removeFromScene(int tag) {
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && scene->getChildByTag(tag))
        scene->removeChildByTag(tag);
}

} // namespace

MarchPeachActivityView::MarchPeachActivityView() : StageListView(kPeachesCollected) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

MarchPeachActivityView::~MarchPeachActivityView() {
    // Only the registered instance clears the pointer, so destroying a view made directly through
    // create leaves the shared one registered.
    if (Instance == this)
        Instance = nullptr;
    claim_view::releasePictures(kSheet, {"March/Plist.png", "March/peach_package_1.png"});
}

MarchPeachActivityView* MarchPeachActivityView::getInstance() {
    // When create returns null the pointer stays null, and the next call tries again.
    if (!Instance)
        Instance = create();
    return Instance;
}

bool MarchPeachActivityView::init() {
    // The base init has to come first, since it finds the panel in which the buttons below are
    // looked up.
    if (!StageListView::init())
        return false;
    setTag(kTag);
    Node* panel = getPanel();
    m_buy = ui::findUnder<ui::Button>(panel, "Button_buy");
    m_upgrade = ui::findUnder<ui::Button>(panel, "Button_upgrade");
    m_fullLevel = ui::findUnder<ui::Widget>(panel, "Image_fullLevel_info");
    claim_view::bindClick(ui::findUnder<ui::Button>(panel, "Button_showSkill"), this,
                          &MarchPeachActivityView::showSkillInfo);
    claim_view::bindClick(m_buy, this, &MarchPeachActivityView::showSkillInfo);
    claim_view::bindClick(m_upgrade, this, &MarchPeachActivityView::upgradeToTop);
    updatePeachInfo();
    // Needed for update to run each frame; without it a granted purchase would not be noticed
    // while the popup is open.
    scheduleUpdate();
    return true;
}

// The three conditions exclude each other: level 0 shows the buy button, 1 to 19 the upgrade
// button, 20 the full-level mark. Controls the layout lacks are skipped.
void MarchPeachActivityView::updatePeachInfo() {
    const int level = toReal(GlobalData::getInstance()->getSkillLevel(kFeaturedSkill));
    if (m_fullLevel)
        m_fullLevel->setVisible(level >= kMaxSkillLevel);
    if (m_buy)
        m_buy->setVisible(level <= 0);
    if (m_upgrade)
        m_upgrade->setVisible(level > 0 && level < kMaxSkillLevel);
}

void MarchPeachActivityView::showSkillInfo() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    LotteryView* card = LotteryView::create();
    if (!card)
        return;
    card->setShowType(LotteryView::kSkillInfo);
    card->showView({kFeaturedSkill, 0});
}

void MarchPeachActivityView::upgradeToTop() {
    // In this edition the tap ends here, before the sound and before the offer is made.
    if (game_version == kEditionWithoutOffers)
        return;
    Util::playSoundButtonPress();
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    Scene* scene = Director::getInstance()->getRunningScene();
    // The offer is created only when there is a running scene to hold it.
    UpgradeToFullView* offer = scene ? UpgradeToFullView::create() : nullptr;
    if (!offer)
        return;
    scene->addChild(offer, kZOrder, UpgradeToFullView::kTag);
    offer->setSkillID(kFeaturedSkill);
}

void MarchPeachActivityView::update(float) {
    // Taken by reference, so that clearing a flag below reaches the shared data. Each flag is
    // cleared before it is handled and so acts once; another reader polling afterwards no longer
    // finds it set.
    GlobalData::PurchaseFlags& purchases = GlobalData::getInstance()->purchases;
    if (purchases.m_unlockHeroDone) {
        purchases.m_unlockHeroDone = false;
        removeFromScene(LotteryView::kTag);
        updatePeachInfo();
    }
    if (purchases.m_maxLevelDone) {
        purchases.m_maxLevelDone = false;
        removeFromScene(UpgradeToFullView::kTag);
        updatePeachInfo();
    }
}
