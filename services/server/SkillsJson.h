#pragma once

#include "data/RecordTypes.h"
#include "services/server/JsonObject.h"

/// The real levels as "skill1" to "skill15", the form of the player sync and of the first-pass record.
inline JsonObject skillsToJson(const std::array<int, kSkillCount>& levels) {
    JsonObject skills;
    for (int skill = 1; skill <= kSkillCount; ++skill)
        skills.add("skill" + std::to_string(skill), levels[skill - 1]);
    return skills;
}
