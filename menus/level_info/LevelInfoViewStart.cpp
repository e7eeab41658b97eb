// The level start: the energy test, the loading cover, the level's sheets in the background and the one switch;
// the road from the cover on is shared with the dungeons' level popup (LevelStart.h).

#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/level_info/LevelStart.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Armature.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/LevelFile.h"
#include "menus/LayerManager.h"
#include "menus/power/PowerViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/host/AdmobHelper.h"
#include "services/widgets/LoadingLayer.h"

using namespace engine;

namespace {

constexpr std::array<float, 5> kLoadingPictureScales{1.24f, 1.16f, 1.168f, 1.464f, 1.6f};
constexpr const char* kTransitionFile = "guochang.ExportJson";

Scene* runningScene() {
    return Director::getInstance()->getRunningScene();
}

/// The frame file of a sheet: its name up to ".png", then ".plist".
std::string sheetOf(const std::string& picture) {
    return picture.substr(0, picture.find(".png")) + ".plist";
}

} // namespace

void LevelInfoViewLayer::getLevelCostEnergy() {
    const std::optional<LevelSummary> summary = LevelFile::loadSummary(PlayMode::Normal, GD_CURRENTLEVEL_ID);
    if (!summary) {
        engine::log("get %s data err!", format("levels/level%03d.json", GD_CURRENTLEVEL_ID).c_str());
        return;
    }
    GD_CURRENTLEVEL_ENERGY = summary->energy;
    GD_LEVEL_STYLE = summary->style;
}

void LevelInfoViewLayer::starGame() {
    // The cover is up and the sheets are on their way: one start is enough.
    if (m_starting)
        return;
    engine::log("GD_CURRENTLEVEL_ID=%d", GD_CURRENTLEVEL_ID);
    AdmobHelper::isIAdMorR = true;
    LayerManager::getInstance()->AN_ISUSED = true;
    AnalyticsSdk::startLevel(GD_CURRENTLEVEL_ID);
    GlobalData* data = GlobalData::getInstance();
    if (!data->map.m_mapReady) {
        engine::log("xxxxx LevelInfoViewLayer::starGame return");
        return;
    }
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    getLevelCostEnergy();

    int cost = GD_CURRENTLEVEL_ENERGY;
    BossActivityManager* rush = BossActivityManager::getInstance();
    if (rush->m_inBossRush) {
        if (!rush->isCurrentBossInfoValid() || rush->m_challengeNum >= rush->getMaxDayNum())
            return;
        cost = rush->getLevelCfg(rush->m_curBossID, rush->m_curLevel).consume;
        GD_CURRENTLEVEL_ID = rush->m_curMapID;
    }
    // Nothing is charged here: the level takes the energy at its first fight.
    if (toReal(data->getPower()) - cost < 0) {
        if (PowerViewLayer* shop = PowerViewLayer::getInstance())
            shop->show();
        return;
    }

    KeyValueStore* store = KeyValueStore::getInstance();
    const std::array<int, kHeroCount> skills{GRD_HERO1_CURRENT_SKILL, GRD_HERO2_CURRENT_SKILL, GRD_HERO3_CURRENT_SKILL,
                                             GRD_HERO4_CURRENT_SKILL, GRD_HERO5_CURRENT_SKILL};
    for (std::size_t hero = 0; hero < skills.size(); ++hero)
        store->setIntegerForKey(format("GRD_HERO%zu_CURRENT_SKILL", hero + 1), skills[hero]);

    m_starting = true;
    const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    LevelStart::showLoadingCover(GD_CURRENTLEVEL_ID < guide->FailRandomHintTextStartLevel
                                     ? GD_CURRENTLEVEL_ID
                                     : Random::getInstance()->nextShownInt(guide->FailRandomHintTextIDRange[0],
                                                                           guide->FailRandomHintTextIDRange[1]));
    const WeakPtr<LevelInfoViewLayer> self(this);
    LevelStart::loadSheets([self] {
        if (LevelInfoViewLayer* popup = self.get())
            popup->LoadImageCallBack(nullptr);
    });
}

void LevelStart::showLoadingCover(int hintId) {
    Scene* scene = runningScene();
    if (!scene)
        return;
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();

    LoadingLayer* loading = LoadingLayer::create();
    loading->setCascadeOpacityEnabled(false);
    loading->setOpacity(0);
    loading->SetHintTextID(hintId);
    loading->setTag(LevelInfoViewLayer::kLoadingTag);
    loading->SetHintTextVisible(false);
    loading->SetLoadingVisible(false);
    // The hint shows on the next frame.
    loading->runAction(Sequence::create(DelayTime::create(0), CallFuncN::create([](Node* layer) {
                                            static_cast<LoadingLayer*>(layer)->SetHintTextVisible(true);
                                        })));
    scene->addChild(loading, LevelInfoViewLayer::kLoadingZOrder);

    LayerColor* cover = LayerColor::create({0, 0, 0, 255});
    scene->addChild(cover, LevelInfoViewLayer::kCoverZOrder, LevelInfoViewLayer::kCoverTag);
    Sprite* logo = Sprite::createWithSpriteFrameName("ui_common/LOGOpic.png");
    logo->setAnchorPoint({0, 1});
    logo->setScale(0.5f);
    logo->setPosition(origin.x + 50, origin.y + visible.height - 20);
    cover->addChild(logo);
    const int pictureIndex = Random::getInstance()->nextShownInt(0, static_cast<int>(kLoadingPictureScales.size()) - 1);
    Sprite* picture = Sprite::create(format("LevelInfoView/lpic%d.png", pictureIndex + 1));
    picture->setAnchorPoint({0.5f, 0});
    picture->setScale(kLoadingPictureScales[static_cast<std::size_t>(pictureIndex)]);
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 + 10 - 150);
    cover->addChild(picture, 50);

    // The map's display loads the transition; a start that comes first loads it itself, and the level lets it go.
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    if (!armatures->hasArmatureFileInfo(kTransitionFile))
        armatures->addArmatureFileInfo(kTransitionFile);
    Armature* transition = Armature::create("guochang");
    transition->play("londing");
    transition->setAnchorPoint({1, 0});
    transition->setPosition(origin.x + visible.width - 60, 20);
    cover->addChild(transition, 12);
}

void LevelStart::loadSheets(const std::function<void()>& arrived) {
    // What the screens before left unshown, such as the last level's backdrops, goes before this level's art comes.
    TextureCache::getInstance()->removeUnusedTextures();
    // One sheet at a time: each is copied for the renderer as it arrives and lets its pixels go before the next is
    // decoded, so no sheet is held twice beside another's pixels, and the level's first frame, which decodes the
    // stage's art, copies neither.
    const auto askForSheets = [arrived] {
        for (const char* picture : Game_Plist_Name) {
            TextureCache::getInstance()->addImageAsync(
                picture,
                [arrived](Texture2D* texture) {
                    if (Renderer* renderer = Director::getInstance()->getRenderer(); renderer && texture)
                        renderer->copyNow(texture);
                    arrived();
                },
                TextureCache::Decoding::InTurn);
        }
    };
    // The cover hides the map from the next frame on: its pictures' copies go until it shows again, and only then
    // are the sheets decoded, so that they never meet the map's copies in memory. What the results read ahead for
    // the map goes too, when the map is skipped for the next level.
    TextureCache::getInstance()->letGoOfReadAhead();
    if (Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->releaseUnshownPictures(askForSheets);
    else
        askForSheets();
}

void LevelStart::sheetArrived(std::mutex& lock, int& arrived, const std::function<void()>& switchToLevel) {
    const std::lock_guard<std::mutex> guard(lock);
    ++arrived;
    const int total = static_cast<int>(Game_Plist_Name.size());
    Scene* scene = runningScene();
    if (auto* loading =
            scene ? dynamic_cast<LoadingLayer*>(scene->getChildByTag(LevelInfoViewLayer::kLoadingTag)) : nullptr)
        loading->SetProgressPercentage(static_cast<float>(arrived) / static_cast<float>(total) * 100);
    if (arrived != total || !scene)
        return;
    for (const char* picture : Game_Plist_Name)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetOf(picture));
    scene->runAction(
        Sequence::create(DelayTime::create(LevelInfoViewLayer::kSwitchDelay), CallFunc::create(switchToLevel)));
}

void LevelStart::leaveForLevel(Node* popup) {
    // A counted popup announces its own closing as it goes; the kept pre-level popup is announced here.
    const auto* counted = dynamic_cast<const BaseViewLayer*>(popup);
    const bool announcesItself = counted && counted->isCounted();
    {
        // The popup goes here, destroyed at the end of this block: nothing below touches it.
        const RefPtr<Node> keep(popup);
        popup->removeFromParent();
    }
    if (!announcesItself)
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    LayerManager* screens = LayerManager::getInstance();
    screens->HideMenuScene();
    if (Scene* scene = runningScene()) {
        scene->removeChildByTag(LevelInfoViewLayer::kCoverTag);
        scene->removeChildByTag(LevelInfoViewLayer::kLoadingTag);
    }
    screens->AddGameScene();
}

void LevelInfoViewLayer::LoadImageCallBack(Texture2D* /*texture*/) {
    const WeakPtr<LevelInfoViewLayer> self(this);
    LevelStart::sheetArrived(m_textureMutex, m_loadedTextures, [self] {
        if (LevelInfoViewLayer* popup = self.get())
            popup->switchToLevel();
    });
}

void LevelInfoViewLayer::switchToLevel() {
    LevelStart::leaveForLevel(this);
}
