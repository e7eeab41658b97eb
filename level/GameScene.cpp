// The level's life: what it loads when made, its per-frame step, and what it gives back when it goes.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/GlobalData.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "features/PlayMode.h"
#include "level/DungeonSkillLend.h"
#include "level/FinishData.h"
#include "level/GameFSM.h"
#include "services/GameSound.h"
#include "services/analytics/AnalyseManager.h"

#include <array>

using namespace engine;

namespace {

constexpr std::array<const char*, 36> kLevelEffectSound{
    "LevelCompletedPetri.ogg",
    "SFX_FiendCheer.ogg",
    "SFX_SlugGetHit.ogg",
    "SFX_BlockResisted.ogg",
    "SFX_BlockCageDamaged.ogg",
    "SFX_BlockCageDestroyed.ogg",
    "SFX_BlockSnowDamaged.ogg",
    "SFX_SlimeOnBlockDamaged.ogg",
    "SFX_Shuffle.ogg",
    "SFX_Match3_Ready.ogg",
    "SFX_MatchRelease.ogg",
    "SFX_ItemDestroyed.ogg",
    "SFX_MatchFlyToFiend.ogg",
    "SFX_MatchFlyFromFiendToSlug.ogg",
    "SFX_Bomb_SmallExplosion.ogg",
    "SFX_Bomb_MediumExplosion.ogg",
    "SFX_Bomb_BigExplosion.ogg",
    "SFX_Bomb_BlackBombExplosion.ogg",
    "SFX_Gem_Pickup.ogg",
    "SFX_Key_Pickup.ogg",
    "SFX_BlockSnowDestroyed.ogg",
    "SFX_BlockDesertDestroyed.ogg",
    "SFX_SlimeOnBlockDestroyed.ogg",
    "SFX_BlockTrappedDestroyed.ogg",
    "SFX_SlugMuncherEats.ogg",
    "SFX_SpreadingSlimeSpreading.ogg",
    "SFX_SlugSpitV2.ogg",
    "SFX_SlugRookDie.ogg",
    "SFX_SlugDevourerMuncherDie.ogg",
    "SFX_FiendSelector.ogg",
    "SFX_FriendThrowSpecialBlock_1.ogg",
    "SFX_FriendThrowSpecialBlock_2.ogg",
    "SFX_FriendThrowSpecialBlock_3.ogg",
    "SFX_FriendThrowSpecialBlock_4.ogg",
    "SFX_FriendThrowSpecialBlock_5.ogg",
    "SFX_BlockDesertDamaged.ogg",
};
constexpr int kComboSounds = 20;

/// What a style loads beyond the shared files, and gives back after the level: its sheet with its pages, and more
/// pictures.
struct StyleResources {
    const char* sheet;
    std::vector<const char*> textures;
    const char* armature;
};

const StyleResources& styleResources(int style) {
    static const StyleResources ice{"IceStage/Plist.plist",
                                    {"IceStage/piaoxue/piaoxue.png", "IceStage/piaoxue/piaoxue1.png",
                                     "IceStage/xd_dl/xd_dl0.png", "platform_ice.png", "board_ice.png", "jizhong.png"},
                                    nullptr};
    static const StyleResources desert{"DesertStage/Plist.plist",
                                       {"DesertStage/bingbingbing/bingbingbing0.png", "DesertStage/shamo/shamo.png",
                                        "DesertStage/shamolizi/shamolizi.png", "platform_dsert.png", "board_desert.png",
                                        "jizhong.png"},
                                       nullptr};
    static const StyleResources sea{"sea/Plist.plist", {"platform_sea.png", "board_sea.png", "jizhong.png"}, nullptr};
    static const StyleResources sewers{"SewersStage/Plist.plist",
                                       {"platform_sewers.png", "board_sewers.png", "jizhong.png"},
                                       "SewersStage/sewer_animation_1/sewer_animation_1.ExportJson"};
    static const StyleResources plant{"PlantStage/Plist.plist",
                                      {"DesertStage/yezi/yezi.png", "DesertStage/yezi/yqzi03.png", "platform_grass.png",
                                       "board_grass.png", "jizhong.png"},
                                      nullptr};
    switch (style) {
    case 2:
        return ice;
    case 3:
        return desert;
    case 4:
        return sea;
    case 5:
        return sewers;
    default:
        return plant;
    }
}

std::string effectPath(const char* name) {
    return std::string("sound/ogg/") + name;
}

/// Whether the level's sounds, armatures and sheet are loaded. A restarted attempt takes them over from the one it
/// replaces, so they are loaded once for the run of attempts and given back once; that keeps the armature files'
/// counts even. Gone with the engine.
struct LevelDataHold {
    bool held = false;
    /// The stage style whose art was loaded: by the time a level is left, the pre-level popup of the next one may have
    /// named another.
    int style = 0;
};

bool& levelDataHeld() {
    return engine::Singleton<LevelDataHold>::get()->held;
}

int& heldStyle() {
    return engine::Singleton<LevelDataHold>::get()->style;
}

} // namespace

GameScene::GameScene() {
    addMovesTimes = showMovesTimes = usePickNum = clickPickNum = 0;
    useBombNum = clickBombNum = useShieldNum = clickShieldNum = 0;
    sLastFiveShown = false;
    GlobalData::getInstance()->setCurrentScene(GlobalData::SCENE_LEVEL);
    DungeonSkillLend::lendFor(currentPlayMode());
    if (!levelDataHeld())
        loadData();
}

GameScene::~GameScene() {
    // A level that never joined the scene, such as one whose file could not be read, still gives back what it took.
    tearDown();
}

void GameScene::onExit() {
    tearDown();
    Layer::onExit();
}

void GameScene::loadData() {
    engine::log("GameScene loadData");
    GameSound* sound = GameSound::getInstance();
    for (const char* effect : kLevelEffectSound)
        sound->preloadEffect(effectPath(effect));
    for (const char* file : levelArmatureFile)
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    sound->preloadBackgroundMusic("sound/ogg/music_ingame.ogg");
    for (int combo = 1; combo <= kComboSounds; ++combo)
        sound->preloadEffect(format("sound/ogg/combo%d.ogg", combo));
    TextureCache::getInstance()->addImage("jizhong.png");
    heldStyle() = GD_LEVEL_STYLE;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(styleResources(heldStyle()).sheet);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("tili.ExportJson");
    levelDataHeld() = true;
}

void GameScene::removeData() {
    const StyleResources& style = styleResources(heldStyle());
    engine::log("GameScene removeData %s", style.sheet);
    GameSound* sound = GameSound::getInstance();
    for (const char* effect : kLevelEffectSound)
        sound->unloadEffect(effectPath(effect));
    for (int combo = 1; combo <= kComboSounds; ++combo)
        sound->unloadEffect(format("sound/ogg/combo%d.ogg", combo));
    for (const char* file : levelArmatureFile)
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(style.sheet);
    if (style.armature)
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(style.armature);
    TextureCache::getInstance()->removeTexturesOfSheet(style.sheet);
    for (const char* texture : style.textures)
        TextureCache::getInstance()->removeTextureForKey(texture);
    DungeonSkillLend::giveBack();
    levelDataHeld() = false;
}

void GameScene::tearDown() {
    if (mTornDown)
        return;
    mTornDown = true;
    GlobalData* data = GlobalData::getInstance();
    data->updateUserData(UpdateType::LevelLeft);
    data->updatePropNum();
    unscheduleAllCallbacks();
    if (parts.mGameFSM) {
        parts.mGameFSM->releaseState();
        parts.mGameFSM = nullptr;
    }
    if (RestarGame) {
        // The next attempt is being built on what this one loaded and lent.
        reportAbandonedAttempt();
        RestarGame = false;
    } else if (levelDataHeld()) {
        removeData();
    } else {
        DungeonSkillLend::giveBack();
    }
}

void GameScene::reportAbandonedAttempt() const {
    const FinishData result = getFinishData();
    if (result[FinishData::kEnergyTaken] == 0)
        return;
    AnalyseManager::getInstance()->analyseLevel(
        GD_CURRENTLEVEL_ID, 0, result[FinishData::kColourUnmet], result[FinishData::kOtherUnmet],
        result[FinishData::kEnemiesLeft], result[FinishData::kDeadLock], addMovesTimes, showMovesTimes, usePickNum,
        clickPickNum, useBombNum, clickBombNum, useShieldNum, clickShieldNum);
}

void GameScene::update(float dt) {
    // The step may end the state, or the attempt, and nothing after it needs the old one.
    if (parts.mGameFSM)
        parts.mGameFSM->update(dt);
}

void GameScene::onKeyReleased(KeyCode) {
    // The back key does nothing in a level: the pause dialog handles its own.
}
