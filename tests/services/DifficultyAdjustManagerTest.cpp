/*
 * Checks the difficulty rules against a configuration file with known numbers, then against
 * damaged copies of it. The file has to be in place before the manager is first used, since that
 * is when it is read. Tests save a point and a failure count through the manager and compare what
 * it calculates from them, often after a relaunch so that the values come from the saved record.
 */
#include "services/DifficultyAdjustManager.h"

#include "data/RecordRanges.h"
#include "features/boss_rush/BossActivityManager.h"
#include "tests/support/GameTest.h"

class DifficultyTest : public GameTest {
protected:
    void SetUp() override {
        supplyConfig();
        data();
    }

    void supplyConfig() const {
        writeResource("DifficultyCfg.json", R"({
            "minLevelDifficulty": -25, "maxLevelDifficylty": 40, "maxDifficyltyPoint": 35, "failAddStepNum": 2,
            "skillConsume": 12, "difficultyFailCountPoint": 6, "startNeedLevel": 4,
            "calculateLevelDifficulty": [
                {"difficultyPoint": 20, "addNum": -5}, {"difficultyPoint": 10, "addNum": -3},
                {"difficultyPoint": 0, "addNum": -2}, {"difficultyPoint": -10, "addNum": -4},
                {"difficultyPoint": -100, "addNum": -50}],
            "bloodAdjustSection": {"min": -0.5, "max": 0.5}})");
    }

    static DifficultyAdjustManager* manager() { return DifficultyAdjustManager::getInstance(); }

    static void setRecord(int point, int failures) {
        manager()->saveNewDifficultyPoint(point);
        manager()->saveNewDifficultyFailNum(failures);
    }
};

TEST_F(DifficultyTest, FailuresLowerTheLevelDifficultyAndTheNextPoint) {
    // A failure takes the amount of the first row whose point lies strictly below the current
    // value: 25 with three failures goes 25, 20, 17, 14. From 0, five failures give -4, -8, -12,
    // -13, -14. The result stays within -25 and 40. The point after a win is the old one plus 6
    // less the failures, kept within 0 and 35: 25 + 6 - 3 = 28.
    const struct {
        int point, failures, difficulty, pointAfterWin;
    } cases[] = {
        {10, 0, 10, 16}, {50, 0, 40, 35}, {-40, 0, -25, 0}, {25, 3, 14, 28},
        {20, 4, 8, 22},  {0, 5, -14, 1}, // below the fourth row each failure takes 1; a fifth row is not consulted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        setRecord(c.point, c.failures);
        relaunch();
        EXPECT_EQ(manager()->calculateLevelDifficulty(), c.difficulty);
        EXPECT_EQ(manager()->calculateNewDifficultyPoint(), c.pointAfterWin);
    }
}

TEST_F(DifficultyTest, TheFailureCountStaysWithinItsRangeDuringPlay) {
    for (const int failures : {-3, 5000}) {
        manager()->saveNewDifficultyFailNum(failures);
        // There is no relaunch in between, so the limits must already hold in the running game,
        // not just when a record is loaded.
        EXPECT_EQ(GRD_DIFFICULTY_FAIL_NUM, failures < 0 ? 0 : findStoredRange("GRD_DIFFICULTY_FAIL_NUM")->high);
    }
}

TEST_F(DifficultyTest, SkillEnergyRoundsHalvesAwayFromZero) {
    // The difficulty is divided by the file's skillConsume of 12: -30 gives -2.5 and so -3, 6
    // gives 0.5 and so 1, and 5 gives 0.42 and so 0.
    for (const auto& [difficulty, energy] : {std::pair{-30, -3}, {-5, 0}, {5, 0}, {6, 1}, {45, 4}})
        EXPECT_EQ(manager()->calculateFiendSkillConsume(difficulty), energy) << difficulty;
}

TEST_F(DifficultyTest, BloodMovesByABoundedShareOfTheDamageAndKeepsATenth) {
    // The damage is the full 1000 less the blood left. With 400 left it is 600; difficulty 10
    // returns 0.3 of that, making 580, and 45 is held to the limit of 0.5, making 700. At -30 with
    // 200 left the loss would be 400, but a tenth of the full blood, 100, remains. Blood already
    // below that tenth, like the 50, is unchanged.
    const struct {
        int difficulty, blood, adjusted;
    } cases[] = {{10, 50, 50}, {10, 400, 580}, {45, 400, 700}, {-30, 800, 700}, {-30, 200, 100}, {45, 1000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(manager()->calculateMonsterBlood(c.difficulty, c.blood, 1000), c.adjusted) << c.blood;
}

TEST_F(DifficultyTest, OnlyTheNewestLevelPastTheStartIsAdjustedOutsideTheBossRush) {
    // The file's startNeedLevel is 4, and level 4 itself does not yet qualify.
    GRD_MAXLEVEL_ID = toHeld(4);
    EXPECT_FALSE(manager()->isNeedDifficultyAdjust(4));
    GRD_MAXLEVEL_ID = toHeld(6);
    EXPECT_FALSE(manager()->isNeedDifficultyAdjust(5));
    EXPECT_TRUE(manager()->isNeedDifficultyAdjust(6));
    BossActivityManager::getInstance()->m_inBossRush = true;
    EXPECT_FALSE(manager()->isNeedDifficultyAdjust(6));
}

TEST_F(DifficultyTest, DamagedFileLeavesEveryBuiltInValue) {
    const std::pair<std::string, std::string> damages[] = {
        {"{", ""},
        {R"("skillConsume": 12)", R"("skillConsume": 0)"},
        {R"("addNum": -3)", R"("addNum": "-3")"},
        {"bloodAdjustSection", "other"},
    };
    for (const auto& [from, to] : damages) {
        SCOPED_TRACE(from);
        // The file is written anew on each pass, so one damage does not add to the next.
        supplyConfig();
        editResource("DifficultyCfg.json", from, to);
        relaunch();
        // The log is cleared after the relaunch and one error is still expected, because the file
        // is read at the first use of the manager, in setRecord().
        clearLog();

        setRecord(47, 3);
        EXPECT_EQ(countLogged("DifficultyCfg.json has Error!!"), 1);
        // The file caps the difficulty at 40, so 44 can come from the built-in values alone: 47
        // less 1 for each of three failures. One bad member thus discards the whole file.
        EXPECT_EQ(manager()->calculateLevelDifficulty(), 44);
        EXPECT_EQ(manager()->calculateFiendSkillConsume(24), 2);
        EXPECT_EQ(manager()->m_failAddStepNum, 1);
    }
}
