#pragma once

#include "engine/base/Singleton.h"

/// The offers that follow a failed level. None is made yet; it only carries the skill purchases under way.
class FailHintUnlockSkillManager {
public:
    static FailHintUnlockSkillManager* getInstance() { return engine::Singleton<FailHintUnlockSkillManager>::get(); }

    void initFailHintUnlockSkillCfg() {}

    int m_pendingUnlockSkill = 0;
    int m_pendingLevelUpSkill = -1;
    bool m_levelUpGranted = false;
};
