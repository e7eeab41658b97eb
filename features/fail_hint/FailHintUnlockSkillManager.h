#pragma once

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <array>
#include <vector>

/// The offers that follow a failed level. None is made yet; it carries the skill purchases under way and what the last
/// attempt left unmet.
class FailHintUnlockSkillManager {
public:
    static FailHintUnlockSkillManager* getInstance() { return engine::Singleton<FailHintUnlockSkillManager>::get(); }

    void initFailHintUnlockSkillCfg() {}

    /// The skill that would help collect that colour (fruit ids 1 to 5), while it can still grow; 0 otherwise. The
    /// hint text's index is written for those five ids only.
    [[nodiscard]] static int getFruitFailPushSkillID(int fruit, int& hintIndex) {
        struct Push {
            int skill;
            int hint;
        };
        // Yellow shares blue's hint text.
        static constexpr std::array<Push, 5> kPush{{{1, 4}, {12, 5}, {8, 6}, {9, 7}, {5, 7}}};
        if (fruit < 1 || fruit > static_cast<int>(kPush.size()))
            return 0;
        const Push push = kPush[static_cast<size_t>(fruit - 1)];
        hintIndex = push.hint;
        return toReal(GlobalData::getInstance()->getSkillLevel(push.skill)) < kMaxSkillLevel ? push.skill : 0;
    }

    /// The offer after a lost normal level, by the enemies left and the first unfinished fruit: 1 when one was
    /// chosen. None is made yet.
    int startPushUnlockSkill(int /*enemiesLeft*/, int /*fruit*/) { return 0; }
    /// The one-level and to-full upgrade offers of a skill; none is made yet.
    void pushOneKeyOne(int /*skill*/) {}
    void pushOneKeyFull(int /*skill*/) {}

    /// The colour targets (fruit ids 1 to 5) and the other targets (6 to 9) the last attempt left unmet.
    std::vector<int> m_unmetFruits;
    std::vector<int> m_unmetOthers;

    int m_pendingUnlockSkill = 0;
    int m_pendingLevelUpSkill = -1;
    bool m_levelUpGranted = false;
};
