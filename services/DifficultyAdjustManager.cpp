/*
 * Derives a difficulty from the recorded point and failure count, and turns a difficulty into a
 * skill cost and a monster's blood. The parameters come from a file read in the constructor. The
 * calculations change nothing; only the two save methods write the record. The new point depends
 * on the failure count, so it has to be calculated before that count is changed.
 */
#include "services/DifficultyAdjustManager.h"

#include "data/ConfigFile.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "data/RecordRanges.h"
#include "features/boss_rush/BossActivityManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t kRowsConsulted = 4;
constexpr float kBloodRatioPerDifficulty = 0.03f;
constexpr float kMinBloodShare = 0.1f;

// Unlike std::clamp this allows a file to give crossed bounds; the lower one wins.
template <class T>
T capThenRaise(T value, T low, T high) {
    return std::max(std::min(value, high), low);
}

} // namespace

DifficultyAdjustManager* DifficultyAdjustManager::getInstance() {
    return engine::Singleton<DifficultyAdjustManager>::get();
}

DifficultyAdjustManager::DifficultyAdjustManager() {
    initDifficultyCfg();
}

void DifficultyAdjustManager::initDifficultyCfg() {
    const ConfigFile file("DifficultyCfg.json");
    // Values are read into a copy that replaces this object only if the whole file passes, so a
    // bad file leaves the present settings untouched.
    DifficultyAdjustManager loaded = *this;
    loaded.m_minLevelDifficulty = file["minLevelDifficulty"].require<int>();
    loaded.m_maxLevelDifficulty = file["maxLevelDifficylty"].require<int>();
    loaded.m_maxDifficultyPoint = file["maxDifficyltyPoint"].require<int>();
    loaded.m_failAddStepNum = file["failAddStepNum"].require<int>();
    loaded.m_skillConsume = file["skillConsume"].require<int>(1);
    // This is the divisor in calculateFiendSkillConsume, so zero must not get through.
    if (loaded.m_skillConsume <= 0)
        file["skillConsume"].reject("must be above 0");
    loaded.m_failCountPoint = file["difficultyFailCountPoint"].require<int>();
    loaded.m_startNeedLevel = file["startNeedLevel"].require<int>();
    loaded.m_addNumRows.clear();
    for (const engine::JsonValue& row : file["calculateLevelDifficulty"].requireItems())
        loaded.m_addNumRows.push_back({row["difficultyPoint"].require<int>(), row["addNum"].require<int>()});
    loaded.m_bloodAdjustMin = file["bloodAdjustSection"]["min"].require<float>();
    loaded.m_bloodAdjustMax = file["bloodAdjustSection"]["max"].require<float>();

    if (file.check("DifficultyCfg.json has Error!!"))
        *this = std::move(loaded);
}

bool DifficultyAdjustManager::isNeedDifficultyAdjust(int level) const {
    return level > m_startNeedLevel && level == toReal(GRD_MAXLEVEL_ID) &&
           !BossActivityManager::getInstance()->m_inBossRush;
}

int DifficultyAdjustManager::calculateLevelDifficulty() const {
    const auto first = m_addNumRows.begin();
    const auto last = first + std::min(m_addNumRows.size(), kRowsConsulted);
    // The sum is kept in 64 bits because repeated row steps could pass the range of int before the
    // bounds are applied.
    std::int64_t difficulty = GRD_DIFFICULTY_POINT;
    // Each failure applies the first row whose threshold lies below the current difficulty, or
    // takes 1 off if none does. With rows (10, -3) and (5, -2), a point of 12 and four failures
    // give 9, 7, 5 and 4. Since the first match wins, a higher threshold placed after a lower one
    // is never reached.
    for (int failure = 0; failure < GRD_DIFFICULTY_FAIL_NUM; ++failure) {
        const auto row =
            std::find_if(first, last, [&](const AddNumRow& step) { return difficulty > step.difficultyPoint; });
        difficulty += row == last ? -1 : row->addNum;
    }
    return static_cast<int>(capThenRaise<std::int64_t>(difficulty, m_minLevelDifficulty, m_maxLevelDifficulty));
}

int DifficultyAdjustManager::calculateFiendSkillConsume(int difficulty) const {
    // Halves round away from zero: difficulty 10 with a divisor of 4 gives 2.5, so 3.
    return static_cast<int>(std::lround(static_cast<float>(difficulty) / static_cast<float>(m_skillConsume)));
}

int DifficultyAdjustManager::calculateMonsterBlood(int difficulty, int blood, int fullBlood) const {
    const auto left = static_cast<float>(blood);
    const auto full = static_cast<float>(fullBlood);
    const float least = full * kMinBloodShare;
    // Blood under a tenth of the full amount is returned unchanged; without this the lower bound
    // further down would raise it to that tenth.
    if (left < least)
        return blood;
    const float ratio =
        capThenRaise(static_cast<float>(difficulty) * kBloodRatioPerDifficulty, m_bloodAdjustMin, m_bloodAdjustMax);
    // Gives back a share of the missing blood. At difficulty 10 the ratio is 0.3, if the
    // configured bounds allow it, so 400 of 1000 becomes 400 + 600 * 0.3 = 580.
    const float adjusted = capThenRaise(left + (full - left) * ratio, least, full);
    return adjusted < 0 ? 0 : static_cast<int>(std::lround(adjusted));
}

int DifficultyAdjustManager::calculateNewDifficultyPoint() const {
    // Few failures raise the point and many lower it: with a point of 20 and m_failCountPoint of
    // 5, two failures give 23 and eight give 17.
    const std::int64_t point = std::int64_t{GRD_DIFFICULTY_POINT} + m_failCountPoint - GRD_DIFFICULTY_FAIL_NUM;
    return static_cast<int>(capThenRaise<std::int64_t>(point, 0, m_maxDifficultyPoint));
}

void DifficultyAdjustManager::saveNewDifficultyPoint(int point) {
    GRD_DIFFICULTY_POINT = point;
    storeInt("GRD_DIFFICULTY_POINT", point);
}

void DifficultyAdjustManager::saveNewDifficultyFailNum(int count) {
    // The count bounds a loop; keep it within what a launch would load.
    if (const StoredRange* range = findStoredRange("GRD_DIFFICULTY_FAIL_NUM"))
        count = std::clamp(count, range->low, range->high);
    GRD_DIFFICULTY_FAIL_NUM = count;
    storeInt("GRD_DIFFICULTY_FAIL_NUM", count);
}
