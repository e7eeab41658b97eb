#pragma once

#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"

/// Which kind of level is being played; it picks the level folder and what a level may cost or earn.
enum class PlayMode { Normal, SpringDungeon, LanternDungeon, BossRush };

inline PlayMode currentPlayMode() {
    if (BossActivityManager::getInstance()->m_inBossRush)
        return PlayMode::BossRush;
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    if (dungeons->m_inSpringDungeon)
        return PlayMode::SpringDungeon;
    return dungeons->m_inLanternDungeon ? PlayMode::LanternDungeon : PlayMode::Normal;
}
