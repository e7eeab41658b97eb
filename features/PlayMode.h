#pragma once

#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"

/// Which kind of level is being played; it picks the level folder and what a level may cost or earn.
enum class PlayMode { Normal, SpringDungeon, LanternDungeon, BossRush };

/// The dungeons are asked first, spring before lantern: should a rush flag be left set in a dungeon, the level still
/// comes from the dungeon's folder.
inline PlayMode currentPlayMode() {
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    if (dungeons->m_inSpringDungeon)
        return PlayMode::SpringDungeon;
    if (dungeons->m_inLanternDungeon)
        return PlayMode::LanternDungeon;
    return BossActivityManager::getInstance()->m_inBossRush ? PlayMode::BossRush : PlayMode::Normal;
}
