#pragma once

#include "engine/base/Singleton.h"

#include <vector>

/// Makes the player's newest level easier after failures and harder after quick wins. The stored difficulty point
/// and failure count give a level difficulty, which changes the skill energy needed and the enemies' blood.
class DifficultyAdjustManager {
public:
    static DifficultyAdjustManager* getInstance();

    /// Reads "DifficultyCfg.json"; a file with any fault is logged and changes nothing.
    void initDifficultyCfg();

    /// Only the highest level reached is adjusted, and never in the boss rush.
    [[nodiscard]] bool isNeedDifficultyAdjust(int level) const;
    [[nodiscard]] int calculateLevelDifficulty() const;
    /// What to add to each hero's skill energy requirement.
    [[nodiscard]] int calculateFiendSkillConsume(int difficulty) const;
    /// The blood of an enemy that walked into a fight: some of the damage is undone, or more is dealt.
    [[nodiscard]] int calculateMonsterBlood(int difficulty, int blood, int fullBlood) const;
    /// The difficulty point after a win.
    [[nodiscard]] int calculateNewDifficultyPoint() const;

    void saveNewDifficultyPoint(int point);
    void saveNewDifficultyFailNum(int count);

    /// Of the level being played.
    int m_levelDifficulty = 0;
    // Of the current fight, kept by the board.
    int m_flightsLaunched = 0;
    int m_flightsArrived = 0;
    bool m_enemyKilledInFight = false;

    /// What a failed attempt adds to the failure count.
    int m_failAddStepNum = 1;

private:
    /// One failure adds `addNum` to a difficulty above `difficultyPoint`.
    struct AddNumRow {
        int difficultyPoint = 0;
        int addNum = 0;
    };

    friend class engine::Singleton<DifficultyAdjustManager>;
    DifficultyAdjustManager();

    int m_minLevelDifficulty = -30;
    int m_maxLevelDifficulty = 45;
    int m_maxDifficultyPoint = 45;
    /// Difficulty per unit of skill energy.
    int m_skillConsume = 12;
    /// Points added per win.
    int m_failCountPoint = 0;
    int m_startNeedLevel = 0;
    float m_bloodAdjustMin = 0;
    float m_bloodAdjustMax = 0;
    std::vector<AddNumRow> m_addNumRows;
};
