// The lottery's tables and the drawing of its sets.

#include "data/GlobalData.h"

#include "data/CommonData.h"
#include "data/ConfigFile.h"
#include "data/PlainStore.h"
#include "data/RecordRanges.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr int kBoxesPerSet = 9;
constexpr int kRandomBoxesPerSet = 2;
// Prize rows have ids from 1 up, so this negative id cannot be mistaken for one of them.
constexpr int kBaseRowBoxId = -100;
// This level skips the table and gets the fixed set of getGiftFiend.
constexpr int kFirstLotteryLevel = 6;
constexpr int kMaxRateBonus = 50;

/// A skill card first completes the team: the prize row of each missing hero, most urgent first.
constexpr struct {
    int skill;
    int prizeId;
} kMissingHeroPrizes[] = {{4, 3}, {2, 2}, {1, 1}};

/// Only one box of each of these types is drawn at a time.
constexpr int kGroupedTypes[] = {BOX_SKILL_CARD, BOX_ENERGY_MAX};

/// A picture outside `gift_pic` gives way to the usual one of the reward type.
int checkedPicture(int png, int type) {
    if (png >= 0 && png < static_cast<int>(gift_pic.size()))
        return png;
    log("box_data.json: no picture %d", png);
    // Indexed by reward type. The real-world prize, type 0, ends up with picture 0.
    constexpr int kUsualPictures[] = {0, 14, 6, 11, 4, 1, 3};
    return type >= BOX_SKILL_CARD && type <= BOX_ENERGY_MAX ? kUsualPictures[type] : 0;
}

/// A skill card's value names the skill; every other value is an amount.
void checkValue(const JsonValue& value, int type) {
    if (type == BOX_SKILL_CARD)
        value.requireInRange(1, kSkillCount);
    else
        value.requireInRange(0);
}

Box_Random readPrize(const JsonValue& row) {
    const int type = row["TYPE"].requireInRange(0, BOX_ENERGY_MAX); // 0 is the real-world prize
    checkValue(row["VAL"], type);
    // Read ahead of the row because it is also the lower bound of LV-MAX: with LV-MIN 10, an
    // LV-MAX of 9 is out of range.
    const int lowestLevel = row["LV-MIN"].requireInRange(1, MAX_LEVEL_NUM);
    return {row["ID"].requireInRange(1),
            lowestLevel,
            row["LV-MAX"].requireInRange(lowestLevel, MAX_LEVEL_NUM),
            row["LIMIT"].requireInRange(0),
            checkedPicture(row["PNG"].require<int>(), type),
            row["JP"].requireInRange(0, 1),
            type,
            row["VAL"].require<int>(),
            row["RATE"].requireInRange<float>(0)};
}

// One row describes nine boxes through numbered members, type_0 to type_8 and likewise for var,
// png and fixed. Unlike a prize row, it cannot hold the real-world type 0.
Reward_Data readBaseRow(const JsonValue& row) {
    Reward_Data set{row["level"].requireInRange(1, MAX_LEVEL_NUM), row["price"].requireInRange(0), {}};
    for (int slot = 0; slot < kBoxesPerSet; ++slot) {
        const auto member = [&](const char* name) { return row[format("%s_%d", name, slot)]; };
        const int type = member("type").requireInRange(BOX_SKILL_CARD, BOX_ENERGY_MAX);
        checkValue(member("var"), type);
        set.boxes.push_back({kBaseRowBoxId, type, member("var").require<int>(),
                             checkedPicture(member("png").require<int>(), type), member("fixed").requireInRange(0, 1)});
    }
    return set;
}

// Counts are stored under the prize's ID, so giving a prize a new ID in the table starts its count
// afresh.
std::string ownedTimesKey(int id) {
    return format("Owned_RandomID_%d", id);
}

// Low means strictly under half: with a maximum of 30, 14 is low and 15 is not.
bool isEnergyLow(const GlobalData& data) {
    return toReal(data.getPower()) < toReal(data.getMaxPower()) / 2;
}

bool lacksSkill(const GlobalData& data, int skill) {
    return toReal(data.getSkillLevel(skill)) == 0;
}

/// Each member of a group competes with the weight of the whole group.
void poolRates(std::vector<Box_Random>& rows, int type) {
    float sum = 0;
    for (const Box_Random& row : rows)
        sum += row.TYPE == type ? row.RATE : 0;
    for (Box_Random& row : rows)
        row.RATE = row.TYPE == type ? sum : row.RATE;
}

// The rows must already be sorted, since position decides which one survives. The others keep
// their order, and a type that does not occur changes nothing.
void keepFirstOfType(std::vector<Box_Random>& rows, int type) {
    const auto hasType = [type](const Box_Random& row) { return row.TYPE == type; };
    if (const auto first = std::find_if(rows.begin(), rows.end(), hasType); first != rows.end())
        rows.erase(std::remove_if(first + 1, rows.end(), hasType), rows.end());
}

Box_Random preferMissingHero(const GlobalData& data, const Box_Random& card) {
    for (const auto& [skill, prizeId] : kMissingHeroPrizes) {
        // An id missing from the table yields a default row, so the ID comparison below keeps an
        // empty prize from replacing the card.
        const Box_Random replacement = data.getBoxRandData(prizeId);
        if (lacksSkill(data, skill) && replacement.ID == prizeId)
            return replacement;
    }
    return card;
}

void append(std::vector<Box_Base>& boxes, const std::vector<Box_Base>& more) {
    boxes.insert(boxes.end(), more.begin(), more.end());
}

// Gives 0 to count - 1. The count must not be 0, as the remainder would be undefined.
size_t randomIndex(size_t count) {
    return static_cast<size_t>(lrand48()) % count;
}

} // namespace

bool GlobalData::loadBoxData() {
    const ConfigFile document("box_data.json");
    std::vector<Box_Random> prizes;
    for (const JsonValue& row : document["Random"].requireItems())
        prizes.push_back(readPrize(row));
    std::vector<Reward_Data> baseRows;
    for (const JsonValue& row : document["Base"].requireItems())
        baseRows.push_back(readBaseRow(row));
    if (!document.check("get loadBoxData data err!"))
        return false;
    // Both tables are replaced together and only after the check, so a failed load keeps the
    // previous pair.
    lottery.m_boxRandom = std::move(prizes);
    lottery.m_boxBase = std::move(baseRows);
    return true;
}

Box_Random GlobalData::getBoxRandData(int id) const {
    const auto row = std::find_if(lottery.m_boxRandom.begin(), lottery.m_boxRandom.end(),
                                  [id](auto& prize) { return prize.ID == id; });
    return row == lottery.m_boxRandom.end() ? Box_Random() : *row;
}

// The level must match exactly; without a match the result is a default set.
Reward_Data GlobalData::getBoxBaseData(int level) const {
    const auto row = std::find_if(lottery.m_boxBase.begin(), lottery.m_boxBase.end(),
                                  [level](auto& set) { return set.level == level; });
    return row == lottery.m_boxBase.end() ? Reward_Data() : *row;
}

int GlobalData::getRandomBoxOwnedTimes(int id) const {
    return loadPlainCounter(ownedTimesKey(id), 0);
}

void GlobalData::addRandomBoxOwnedTimes(int id) {
    storeInt(ownedTimesKey(id), getRandomBoxOwnedTimes(id) + 1);
}

// A LIMIT of 0 means no limit. With a LIMIT of 3, the prize stays available at counts 0 to 2 and
// drops out at 3.
bool GlobalData::isRandomTimesOutOfLimit(int id) const {
    const int limit = getBoxRandData(id).LIMIT;
    return limit != 0 && getRandomBoxOwnedTimes(id) >= limit;
}

// Works on its own copy, which lets getRewardData split the same list twice, once for each value
// of fixed.
std::vector<Box_Base> GlobalData::getBoxBaseVector(std::vector<Box_Base> boxes, int fixed) {
    eraseIf(boxes, [fixed](const Box_Base& box) { return box.fixed != fixed; });
    return boxes;
}

// Filters a copy of the table, weighs the rows, sorts them and cuts the list to count. The result
// can be shorter than count when few rows qualify, and the stored table stays untouched.
std::vector<Box_Random> GlobalData::getRandomData(int level, unsigned count) const {
    std::vector<Box_Random> rows = lottery.m_boxRandom;
    // The jackpot switch is read here because the server's answer comes after the table is loaded.
    eraseIf(rows, [&](const Box_Random& row) {
        return level < row.LV_MIN || level > row.LV_MAX || isRandomTimesOutOfLimit(row.ID) ||
               (row.ID == kJackpotPrizeId && !server.m_lotteryJackpotOn) ||
               (row.TYPE == BOX_SKILL_CARD && !lacksSkill(*this, row.VAL)) ||
               (row.TYPE == BOX_ENERGY && !isEnergyLow(*this));
    });
    // Pooling follows the filter, so prizes the player cannot get lend no weight to their group.
    for (const int type : kGroupedTypes)
        poolRates(rows, type);
    // Adds a whole number from 0 to 50. A rate of 10 ends between 10 and 60, so it can pass a rate
    // of 40 but not one of 61.
    for (Box_Random& row : rows)
        row.RATE += static_cast<float>(randomIndex(kMaxRateBonus + 1));
    std::stable_sort(rows.begin(), rows.end(), SortByBox_Random);
    // Duplicates go before the cut below; otherwise they would use up places that other prizes
    // could fill.
    for (const int type : kGroupedTypes)
        keepFirstOfType(rows, type);
    rows.resize(std::min<size_t>(rows.size(), count));

    log("return Random data:----------------------------------------------");
    for (Box_Random& row : rows) {
        // At most one skill card is left by now, so the replacement happens at most once per draw.
        // It changes the row in place and keeps the number of prizes.
        if (row.TYPE == BOX_SKILL_CARD)
            row = preferMissingHero(*this, row);
        log("ID = %d LV_MIN = %d LV_MAX = %d LIMIT = %d PNG = %d JP = %d TYPE = %d VAL = %d RATE = %f", row.ID,
            row.LV_MIN, row.LV_MAX, row.LIMIT, row.PNG, row.JP, row.TYPE, row.VAL, row.RATE);
    }
    return rows;
}

std::vector<Box_Base> GlobalData::getRandomVector(int level, int count) const {
    std::vector<Box_Base> boxes;
    // A negative count is raised to 0 first, because cast to unsigned, -1 would ask for 4294967295
    // rows.
    for (const Box_Random& row : getRandomData(level, static_cast<unsigned>(std::max(count, 0))))
        boxes.push_back({row.ID, row.TYPE, row.VAL, row.PNG, 0, row.JP != 0});
    return boxes;
}

// Nine copies of one card, so whichever box is opened gives skill 5.
Reward_Data GlobalData::getGiftFiend() {
    const Box_Base yellowHeroCard{0, BOX_SKILL_CARD, 5, 18, 0, true};
    return {5, 25, std::vector<Box_Base>(kBoxesPerSet, yellowHeroCard)};
}

// Builds a set from the level's fixed boxes, some of its optional ones and random prizes. Take
// four fixed boxes, one of them energy, and five optional: with energy not low, three fixed
// remain, three optional join them, and a draw of 2 + 1 brings the set back to nine.
Reward_Data GlobalData::getRewardData(int level) const {
    if (level == kFirstLotteryLevel)
        return getGiftFiend();

    Reward_Data set = getBoxBaseData(level);
    std::vector<Box_Base> boxes = getBoxBaseVector(set.boxes, 1);
    std::vector<Box_Base> optional = getBoxBaseVector(set.boxes, 0);

    // Taken before the energy boxes are removed, since the difference is the number of
    // replacements to draw.
    const size_t fixedCount = boxes.size();
    if (!isEnergyLow(*this))
        eraseIf(boxes, [](const Box_Base& box) { return box.type == BOX_ENERGY; });
    const size_t replacements = fixedCount - boxes.size();

    // The optional boxes left over make room for random prizes.
    log("randNum = %d", kRandomBoxesPerSet);
    // Moves random optional boxes over until two are left. Those two are not shown; only their
    // number counts, in the draw below.
    while (optional.size() > kRandomBoxesPerSet) {
        const auto chosen = optional.begin() + static_cast<std::ptrdiff_t>(randomIndex(optional.size()));
        boxes.push_back(*chosen);
        optional.erase(chosen);
    }
    // Done before the draw is appended, so that the random prizes keep their ids and their own
    // flags.
    for (Box_Base& box : boxes)
        box = {0, box.type, box.var, box.png, 1, box.type == BOX_YELLOW_COINS};
    // One draw for the random prizes and the energy boxes' replacements, so that no prize is offered twice.
    append(boxes, getRandomVector(set.level, static_cast<int>(optional.size() + replacements)));

    // Swaps each box with one at an index from 0 to i, which gives an even shuffle. Without it the
    // random prizes would sit at the end of the set.
    for (size_t i = 1; i < boxes.size(); ++i)
        std::swap(boxes[i], boxes[randomIndex(i + 1)]);
    set.boxes = std::move(boxes);
    return set;
}
