/*
 * Loads the configuration once: the user data first, then the feature managers, and last the
 * game's own settings, on which the box and skill data wait.
 */
#include "menus/welcome/WelcomeViewLayer.h"

#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/base/RestoreOnShutdown.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"

#include <utility>

namespace {
bool configLoaded = false;
const engine::RestoreOnShutdown restoreFlag{configLoaded};
} // namespace

void WelcomeViewLayer::loadConfig() {
    // The flag is set before any work is done, so a load that stops early further down is not
    // tried again by a later call.
    if (std::exchange(configLoaded, true))
        return;
    GlobalData* data = GlobalData::getInstance();
    data->updateUserData(UpdateType::Start);

    // These read their own files when they are built, and the world map expects them ready.
    CommonActivityManager::getInstance()->startTick();
    LevelAndRechargeOpenManager::getInstance();
    NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
    FailHintUnlockSkillManager::getInstance()->initFailHintUnlockSkillCfg();
    BossActivityManager::getInstance()->startTick();
    ZorvelTreeManager::getInstance()->startTick();

    // If the first load fails, the second is not attempted. The managers started above keep
    // running either way.
    if (!loadGameConfig() || !loadTunables())
        return;
    data->loadBoxData();
    data->loadSkillData();
}
