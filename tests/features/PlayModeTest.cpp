/*
 * Checks how currentPlayMode chooses when several flags are set: the spring dungeon comes before
 * the lantern dungeon, both come before the boss rush, and Normal remains when no flag is set.
 */
#include "features/PlayMode.h"

#include "tests/support/GameTest.h"

class PlayModeTest : public GameTest {};

TEST_F(PlayModeTest, TheDungeonsAreAskedBeforeTheRush) {
    struct Case {
        bool spring, lantern, rush;
        PlayMode mode;
    };
    const Case cases[] = {
        {false, false, false, PlayMode::Normal},
        {false, false, true, PlayMode::BossRush},
        {false, true, false, PlayMode::LanternDungeon},
        {true, true, false, PlayMode::SpringDungeon},
        {true, false, true, PlayMode::SpringDungeon},
        {false, true, true, PlayMode::LanternDungeon},
    };
    for (const Case& c : cases) {
        // All three flags are written in each round, because the managers keep them from one case
        // to the next.
        DungeonsManager::getInstance()->m_inSpringDungeon = c.spring;
        DungeonsManager::getInstance()->m_inLanternDungeon = c.lantern;
        BossActivityManager::getInstance()->m_inBossRush = c.rush;
        EXPECT_EQ(currentPlayMode(), c.mode) << c.spring << c.lantern << c.rush;
    }
}
