/*
 * Keeps a count and a claimed stage for each counter type in two arrays indexed by the type's
 * number, filled from the store on construction. Updates and reads then touch memory alone, so
 * loading again discards changes not yet written out. A type outside the enum is ignored on update
 * and reads as 0.
 */
#include "data/AchievementManager.h"

#include "data/GlobalData.h"
#include "data/RecordRanges.h"
#include "engine/base/Strings.h"

#include <algorithm>
#include <climits>

namespace {

// Both the index guard and the end of the load and save loops; a type added after the last one
// needs this bound moved.
bool isAchiType(int type) {
    return type >= ACHI_LEVELS_PASSED && type <= ACHI_YELLOW_COLLECTED;
}

bool mirrorsRecord(AchiType type) {
    return type == ACHI_LEVELS_PASSED || type == ACHI_SKILLS_OWNED || type == ACHI_HERO_GRADES ||
           type == ACHI_MAX_ENERGY;
}

std::string countKey(int type) {
    return engine::format("ACHIEVE_NUM_111_%d", type);
}

std::string stageKey(int type) {
    return engine::format("REWARD_LEVEL_111_%d", type);
}

} // namespace

AchievementManager* AchievementManager::getInstance() {
    return engine::Singleton<AchievementManager>::get();
}

AchievementManager::AchievementManager() {
    getAchieveCountFromDisk();
}

void AchievementManager::updateAchieveCount(AchiType type, int amount) {
    if (!isAchiType(type))
        return;
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483647 plus 5
    // stays 2147483647.
    const std::int64_t base = mirrorsRecord(type) ? 0 : m_counts[type];
    m_counts[type] = static_cast<int>(std::clamp<std::int64_t>(base + amount, INT_MIN, INT_MAX));
}

int AchievementManager::getAchieveCount(AchiType type) const {
    return isAchiType(type) ? m_counts[type] : 0;
}

void AchievementManager::setRewardedLevel(AchiType type, int stage) {
    if (isAchiType(type))
        m_rewardedStages[type] = stage;
}

int AchievementManager::getRewardedLevel(AchiType type) const {
    return isAchiType(type) ? m_rewardedStages[type] : 0;
}

void AchievementManager::getAchieveCountFromDisk() {
    for (int type = ACHI_LEVELS_PASSED; isAchiType(type); ++type) {
        m_counts[type] = loadSafeCounter(countKey(type), 0);
        m_rewardedStages[type] = loadSafeCounter(stageKey(type), 0);
    }
}

void AchievementManager::UpdateAchieveCountToDisk() const {
    for (int type = ACHI_LEVELS_PASSED; isAchiType(type); ++type) {
        GlobalData::setSafeIntForKey(countKey(type), m_counts[type]);
        GlobalData::setSafeIntForKey(stageKey(type), m_rewardedStages[type]);
    }
}
