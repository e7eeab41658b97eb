#include "bot/ProfileModel.h"

#include "data/CommonData.h"
#include "data/LotteryData.h"
#include "data/RecordTypes.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace bot {
namespace {

constexpr int kLastLevel = MAX_LEVEL_NUM;
constexpr int kDungeonOpens = 26;
constexpr int kMapLevelsPerDungeonLevel = 5;
constexpr int kBoxesPerSet = 9;
constexpr int kRandomBoxes = 2;
constexpr int kMaxRateBonus = 50;
constexpr int kKeysBought = 3;
/// The lottery hands the first skill cards to the missing heroes: blue, then red, then purple.
constexpr int kMissingHeroCards[] = {4, 2, 1};
/// The green hero comes with the game; the yellow one with the first lottery, which the level start also grants.
constexpr int kFirstSkill = 3;
constexpr int kGrantedSkill = 5;
constexpr int kFirstLotteryLevel = 6;
constexpr int kFirstKeyLevel = 5;
/// The draws behind each expected lottery set: enough that the rounding of the profile no longer moves.
constexpr int kDraws = 400;
/// A gate the skills cannot open makes the player win the level before it again for its coins, this often at most.
constexpr int kMaxReplays = 400;
constexpr int kPackEvery = 10;

engine::JsonDocument readJson(const std::string& path) {
    return engine::JsonDocument(engine::FileUtils::readFile(path));
}

/// The plan row a level was made from carries its planned rate in per cent, in the eleventh column.
double planRate(const engine::JsonDocument& level) {
    const std::string row = level["generator"]["plan"].as<std::string>().value_or("");
    std::vector<std::string> fields;
    std::stringstream in(row);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    constexpr size_t kRateColumn = 10;
    if (fields.size() > kRateColumn) {
        char* end = nullptr;
        const double rate = std::strtod(fields[kRateColumn].c_str(), &end);
        if (end && *end == 0 && rate > 0 && rate <= 100)
            return rate / 100;
    }
    return 1;
}

} // namespace

struct ProfileModel::Player {
    double yellow = 0;
    double blue = 0;
    double diamonds = 0;
    int keys = 0;
    std::array<int, kSkillCount + 1> skills{};
    /// Skill cards won from the lottery, expected; card j of the order counts as owned from j - 0.5 on.
    double cardsWon = 0;
    int cardsOwned = 0;

    [[nodiscard]] int skillsAtLeast(int level) const {
        return static_cast<int>(std::count_if(skills.begin() + 1, skills.end(), [level](int s) { return s >= level; }));
    }
    /// The skill hero `hero` fights with: its highest, the first of equals.
    [[nodiscard]] int fightingSkill(int hero) const {
        int best = 0;
        for (int skill = hero; skill <= kSkillCount; skill += kHeroCount) {
            if (skills[skill] > 0 && (best == 0 || skills[skill] > skills[best]))
                best = skill;
        }
        return best;
    }
};

ProfileModel::ProfileModel(const std::string& resources, Spending spending, PlannedRate rate) {
    readTables(resources);
    simulate(spending, rate, resources);
}

void ProfileModel::readTables(const std::string& resources) {
    const engine::JsonDocument boxes = readJson(resources + "/box_data.json");
    for (const engine::JsonValue& row : boxes["Random"].items()) {
        const int id = row["ID"].as<int>().value_or(0);
        // The real-world prize is offered only while a server switches it on.
        if (id == kJackpotPrizeId)
            continue;
        Box_Random prize;
        prize.ID = id;
        prize.LV_MIN = row["LV-MIN"].as<int>().value_or(0);
        prize.LV_MAX = row["LV-MAX"].as<int>().value_or(0);
        prize.TYPE = row["TYPE"].as<int>().value_or(0);
        prize.VAL = row["VAL"].as<int>().value_or(0);
        prize.RATE = row["RATE"].as<float>().value_or(0);
        m_prizes.push_back(prize);
    }
    for (const engine::JsonValue& row : boxes["Base"].items()) {
        Reward_Data set;
        set.price = row["price"].as<int>().value_or(0);
        for (int slot = 0; slot < kBoxesPerSet; ++slot) {
            const auto member = [&](const char* name) {
                return row[engine::format("%s_%d", name, slot)].as<int>().value_or(0);
            };
            Box_Base box;
            box.type = member("type");
            box.var = member("var");
            box.fixed = member("fixed") == 1 ? 1 : 0;
            set.boxes.push_back(box);
        }
        m_baseSets[row["level"].as<int>().value_or(0)] = set;
    }

    const engine::JsonDocument skills = readJson(resources + "/skill_data.json");
    for (const engine::JsonValue& row : skills["SkillData"].items())
        m_costs[{row["ID"].as<int>().value_or(0), row["Level"].as<int>().value_or(0)}] = {
            row["Yellow"].as<int>().value_or(0), row["Blue"].as<int>().value_or(0)};

    const engine::JsonDocument config = readJson(resources + "/gameconfig.json");
    const int gates = config["lockLevelCount"].as<int>().value_or(0);
    for (int gate = 1; gate <= gates; ++gate) {
        const std::vector<int> row =
            config[engine::format("lockLevelData%d", gate)].as<std::vector<int>>().value_or(std::vector<int>{});
        if (row.size() >= 4)
            m_gates.push_back({row[0], row[1], row[2], row[3]});
    }

    const engine::JsonDocument packs = readJson(resources + "/LocalPackConfig");
    const engine::JsonValue cheapest = packs[priceKeyItem[0]];
    m_packDiamonds = cheapest[3].as<int>().value_or(0) + cheapest[4].as<int>().value_or(0);

    // After the missing heroes, the other cards in the order their rows open.
    m_cardOrder.assign(std::begin(kMissingHeroCards), std::end(kMissingHeroCards));
    std::vector<Box_Random> cards;
    for (const Box_Random& prize : m_prizes) {
        if (prize.TYPE == BOX_SKILL_CARD)
            cards.push_back(prize);
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Box_Random& a, const Box_Random& b) { return a.LV_MIN < b.LV_MIN; });
    for (const Box_Random& card : cards) {
        if (std::find(m_cardOrder.begin(), m_cardOrder.end(), card.VAL) == m_cardOrder.end() &&
            card.VAL != kFirstSkill && card.VAL != kGrantedSkill)
            m_cardOrder.push_back(card.VAL);
    }
}

int ProfileModel::upgradeCost(int skill, int level, bool blue) const {
    const auto cost = m_costs.find({skill, level});
    if (cost == m_costs.end())
        return -1;
    return blue ? cost->second.second : cost->second.first;
}

ProfileModel::SetValue ProfileModel::setValue(int level, int cardsOwned) const {
    const auto known = m_setValues.find({level, cardsOwned});
    if (known != m_setValues.end())
        return known->second;
    SetValue value;
    const auto base = m_baseSets.find(level);
    if (base == m_baseSets.end())
        return m_setValues[{level, cardsOwned}] = value;

    std::array<bool, kSkillCount + 1> owned{};
    owned[kFirstSkill] = owned[kGrantedSkill] = true;
    for (int card = 0; card < cardsOwned && card < static_cast<int>(m_cardOrder.size()); ++card)
        owned[m_cardOrder[card]] = true;

    std::mt19937 random(static_cast<std::uint32_t>(level * 100 + cardsOwned));
    const auto add = [](Reward& reward, int type, int amount, bool fixed) {
        // A skill card among the base row's boxes pays its value in yellow coins.
        if (type == BOX_YELLOW_COINS || (type == BOX_SKILL_CARD && fixed))
            reward.yellow += amount;
        else if (type == BOX_BLUE_COINS)
            reward.blue += amount;
        else if (type == BOX_DIAMONDS)
            reward.diamonds += amount;
    };
    for (int draw = 0; draw < kDraws; ++draw) {
        std::vector<Box_Base> fixed;
        std::vector<Box_Base> others;
        for (const Box_Base& box : base->second.boxes)
            (box.fixed ? fixed : others).push_back(box);
        // All but two of the others stay; two random prizes take their place.
        while (others.size() > static_cast<size_t>(kRandomBoxes)) {
            const size_t pick = std::uniform_int_distribution<size_t>(0, others.size() - 1)(random);
            fixed.push_back(others[pick]);
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        const size_t randomCount = std::min(others.size(), static_cast<size_t>(kRandomBoxes));

        std::vector<Box_Random> rows;
        for (const Box_Random& prize : m_prizes) {
            // The energy is taken as below half: a player who plays on spends it. The energy prizes bring nothing
            // the model counts, but they take their place among the draws.
            if (level < prize.LV_MIN || level > prize.LV_MAX || (prize.TYPE == BOX_SKILL_CARD && owned[prize.VAL]))
                continue;
            rows.push_back(prize);
        }
        for (const int grouped : {static_cast<int>(BOX_SKILL_CARD), static_cast<int>(BOX_ENERGY_MAX)}) {
            float sum = 0;
            for (const Box_Random& row : rows)
                sum += row.TYPE == grouped ? row.RATE : 0;
            for (Box_Random& row : rows)
                row.RATE = row.TYPE == grouped ? sum : row.RATE;
        }
        for (Box_Random& row : rows)
            row.RATE += static_cast<float>(std::uniform_int_distribution<int>(0, kMaxRateBonus)(random));
        std::stable_sort(rows.begin(), rows.end(), SortByBox_Random);
        bool seen[2] = {false, false};
        std::vector<Box_Random> kept;
        for (const Box_Random& row : rows) {
            const int group = row.TYPE == BOX_SKILL_CARD ? 0 : row.TYPE == BOX_ENERGY_MAX ? 1 : -1;
            if (group >= 0 && std::exchange(seen[group], true))
                continue;
            kept.push_back(row);
        }
        kept.resize(std::min(kept.size(), randomCount));

        Reward reward;
        double cards = 0;
        for (const Box_Base& box : fixed)
            add(reward, box.type, box.var, box.fixed != 0);
        for (const Box_Random& prize : kept) {
            if (prize.TYPE == BOX_SKILL_CARD)
                cards += 1;
            else
                add(reward, prize.TYPE, prize.VAL, false);
        }
        const int boxes = static_cast<int>(fixed.size() + kept.size());
        if (boxes == 0)
            continue;
        value.perBox.yellow += reward.yellow / boxes;
        value.perBox.blue += reward.blue / boxes;
        value.perBox.diamonds += reward.diamonds / boxes;
        value.cardPerBox += cards / boxes;
        value.boxes = std::max(value.boxes, boxes);
    }
    value.perBox.yellow /= kDraws;
    value.perBox.blue /= kDraws;
    value.perBox.diamonds /= kDraws;
    value.cardPerBox /= kDraws;
    return m_setValues[{level, cardsOwned}] = value;
}

void ProfileModel::openLottery(Player& player, int highest) const {
    const auto base = m_baseSets.find(highest);
    // Three keys for diamonds, on the lottery's own button, once its buying has opened (level 8).
    constexpr int kBuyingOpens = 8;
    // Keys stop at 99; a set whose boxes paid back their price would otherwise buy for ever.
    constexpr int kMaxPurchases = 33;
    for (int purchases = 0;;) {
        if (player.keys == 0) {
            if (highest < kBuyingOpens || base == m_baseSets.end() || base->second.price <= 0 ||
                player.diamonds < base->second.price || purchases++ == kMaxPurchases)
                return;
            player.diamonds -= base->second.price;
            player.keys += kKeysBought;
        }
        if (highest == kFirstLotteryLevel) {
            // The first lottery: nine cards of the yellow hero's first skill.
            player.skills[kGrantedSkill] = std::min(player.skills[kGrantedSkill] + player.keys, kMaxSkillLevel);
            player.keys = 0;
            return;
        }
        const SetValue set = setValue(highest, player.cardsOwned);
        if (set.boxes == 0) {
            player.keys = 0;
            return;
        }
        // Each visit lays out a new set, and each key opens one of its boxes.
        const int opened = std::min(player.keys, set.boxes);
        player.keys -= opened;
        player.yellow += opened * set.perBox.yellow;
        player.blue += opened * set.perBox.blue;
        player.diamonds += opened * set.perBox.diamonds;
        player.cardsWon += opened * set.cardPerBox;
        const int owned =
            std::min(static_cast<int>(std::floor(player.cardsWon + 0.5)), static_cast<int>(m_cardOrder.size()));
        for (; player.cardsOwned < owned; ++player.cardsOwned) {
            int& level = player.skills[m_cardOrder[player.cardsOwned]];
            level = std::min(level + 1, kMaxSkillLevel);
        }
    }
}

void ProfileModel::grow(Player& player, int nextGateSkills) const {
    while (true) {
        std::vector<int> candidates;
        int heroes = 0;
        for (int hero = 1; hero <= kHeroCount; ++hero) {
            if (const int skill = player.fightingSkill(hero)) {
                candidates.push_back(skill);
                ++heroes;
            }
        }
        // A gate that counts more skills than there are heroes makes a second skill worth raising too.
        if (nextGateSkills > heroes) {
            int spare = 0;
            for (int skill = 1; skill <= kSkillCount; ++skill) {
                const bool fights = std::find(candidates.begin(), candidates.end(), skill) != candidates.end();
                if (!fights && player.skills[skill] > 0 && (spare == 0 || player.skills[skill] > player.skills[spare]))
                    spare = skill;
            }
            if (spare)
                candidates.push_back(spare);
        }
        // The weakest first; it is also the cheapest, and it keeps the team even for the gates.
        int chosen = 0;
        for (const int skill : candidates) {
            if (player.skills[skill] < kMaxSkillLevel && (chosen == 0 || player.skills[skill] < player.skills[chosen]))
                chosen = skill;
        }
        if (chosen == 0)
            return;
        const int yellow = upgradeCost(chosen, player.skills[chosen], false);
        const int blue = upgradeCost(chosen, player.skills[chosen], true);
        // Expected coins are sums of fractions: a hair short of a price is the price.
        constexpr double kHair = 1e-6;
        if (yellow < 0 || player.yellow + kHair < yellow || player.blue + kHair < blue)
            return;
        player.yellow -= yellow;
        player.blue -= blue;
        ++player.skills[chosen];
    }
}

void ProfileModel::simulate(Spending spending, const PlannedRate& rate, const std::string& resources) {
    Player player;
    player.skills[kFirstSkill] = 1;
    m_steps.assign(kLastLevel + 2, Step{});

    std::vector<Reward> wins(kLastLevel + 1);
    std::vector<double> rates(kLastLevel + 1, 1.0);
    for (int level = 1; level <= kLastLevel; ++level) {
        const engine::JsonDocument file =
            readJson(engine::format("%s/levels/level%03d.json", resources.c_str(), level));
        const int enemies = file["enemycount"].as<int>().value_or(0);
        for (int enemy = 1; enemy <= enemies; ++enemy) {
            const engine::JsonValue record = file[engine::format("enemy%d", enemy)];
            wins[level].yellow += record["rewardh"].as<int>().value_or(0);
            wins[level].blue += record["rewardb"].as<int>().value_or(0);
        }
        // Each cage opened pays its coins, each diamond collected itself.
        wins[level].yellow += GD_BOX_REWARD * file["target"]["box"].as<int>().value_or(0);
        wins[level].diamonds += file["target"]["diamond"].as<int>().value_or(0);
        rates[level] = std::clamp(rate ? rate(level) : planRate(file), 0.01, 1.0);
    }

    const auto nextGate = [this](int level) {
        for (const UnlockLevelData& gate : m_gates) {
            if (gate.level > level)
                return gate;
        }
        return UnlockLevelData{};
    };
    const auto record = [&](Step& step) {
        for (int hero = 1; hero <= kHeroCount; ++hero) {
            const int skill = player.fightingSkill(hero);
            step.profile.skillLevels[hero - 1] = skill ? player.skills[skill] : 0;
            step.profile.series[hero - 1] = skill ? (skill - hero) / kHeroCount + 1 : 1;
        }
        step.yellow = static_cast<int>(player.yellow);
        step.blue = static_cast<int>(player.blue);
        step.diamonds = static_cast<int>(player.diamonds);
        step.skillsOwned = player.skillsAtLeast(1);
    };

    for (int level = 1; level <= kLastLevel; ++level) {
        Step& step = m_steps[level];
        for (const UnlockLevelData& gate : m_gates) {
            if (gate.level != level)
                continue;
            // Short of the skills, the player wins the level before again for its coins, or pays the diamonds.
            while (player.skillsAtLeast(gate.skillLevel) < gate.skillCount && step.replays < kMaxReplays) {
                if (player.diamonds >= gate.diamonds) {
                    player.diamonds -= gate.diamonds;
                    step.gateBought = true;
                    break;
                }
                // Each play of it is won at its rate; a won replay pays the level's coins, and no keys.
                ++step.replays;
                const Reward& again = wins[level - 1];
                player.yellow += rates[level - 1] * again.yellow;
                player.blue += rates[level - 1] * again.blue;
                grow(player, gate.skillCount);
            }
        }
        record(step);

        // The coins of the won play; the lost ones before it are not counted, as a lost play rarely reaches the
        // enemies' and cages' coins.
        player.yellow += wins[level].yellow;
        player.blue += wins[level].blue;
        player.diamonds += wins[level].diamonds;
        // Keys for a first win: exactly one at level 5, from 6 on three more, up to six.
        if (level == kFirstKeyLevel)
            player.keys = 1;
        else if (level > kFirstKeyLevel && player.keys < 6)
            player.keys = player.keys < 4 ? player.keys + 3 : 6;
        const int highest = level + 1;
        if (spending == Spending::CheapestPack && level >= kFirstKeyLevel && level % kPackEvery == kFirstKeyLevel)
            player.diamonds += m_packDiamonds;
        if (highest >= kFirstLotteryLevel)
            openLottery(player, std::min(highest, kLastLevel));
        // A player past level 5 always has the yellow hero.
        if (highest >= kFirstLotteryLevel && player.skills[kGrantedSkill] == 0)
            player.skills[kGrantedSkill] = 1;
        grow(player, nextGate(level).skillCount);
    }
    record(m_steps[kLastLevel + 1]);
}

const ProfileModel::Step& ProfileModel::at(int level) const {
    return m_steps[static_cast<size_t>(std::clamp(level, 1, kLastLevel + 1))];
}

PlayerProfile ProfileModel::profileFor(PlayMode mode, int level) const {
    if (mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon)
        level = std::min(kDungeonOpens + (level - 1) * kMapLevelsPerDungeonLevel, kLastLevel);
    return at(level).profile;
}

} // namespace bot
