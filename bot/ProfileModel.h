#pragma once

#include "bot/PlayerProfile.h"
#include "data/GameConfig.h"
#include "data/LotteryData.h"
#include "features/PlayMode.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bot {

/// How the modelled player pays: never, or for the cheapest pack of diamonds once every ten levels.
enum class Spending { Free, CheapestPack };

/// The player the game makes, level by level: one who plays the world map in order, wins each level at its planned
/// rate, opens every key in the lottery and spends the coins on hero growth, all by the game's own tables. Where the
/// game draws at random the model counts the expected value, so it gives one answer for a table.
class ProfileModel {
public:
    /// What the player holds as a world level opens.
    struct Step {
        PlayerProfile profile;
        /// The wallet, rounded down.
        int yellow = 0;
        int blue = 0;
        int diamonds = 0;
        /// Skills owned, of all fifteen.
        int skillsOwned = 0;
        /// The gate before this level was opened with diamonds rather than skills.
        bool gateBought = false;
        /// Plays of the level before, won again for its coins because the gate asked for more skills.
        int replays = 0;
    };

    /// The planned win rate of a world level, 0 to 1.
    using PlannedRate = std::function<double(int level)>;

    /// Reads "box_data.json", "skill_data.json", "gameconfig.json", "LocalPackConfig" and the world levels from
    /// `resources`, once, here: a level file being rewritten meanwhile reads as a level that pays nothing. Without
    /// `rate`, a level's rate is the one of the plan row its file was made from, else 1.
    explicit ProfileModel(const std::string& resources, Spending spending = Spending::Free, PlannedRate rate = {});

    /// The state as world level `level` (1 to 140) opens; the last one beyond.
    [[nodiscard]] const Step& at(int level) const;
    /// The profile for a level of any mode: a dungeon's n-th level is played by a player about five world levels
    /// further on for each, from the dungeon's opening at 26; the dungeon lends its own hero on top.
    [[nodiscard]] PlayerProfile profileFor(PlayMode mode, int level) const;

private:
    struct Reward {
        double yellow = 0;
        double blue = 0;
        double diamonds = 0;
    };
    /// What one box of a lottery set brings on average, and the chance that it is the set's skill card.
    struct SetValue {
        Reward perBox;
        double cardPerBox = 0;
        int boxes = 0;
    };
    struct Player;

    void readTables(const std::string& resources);
    void simulate(Spending spending, const PlannedRate& rate, const std::string& resources);
    [[nodiscard]] SetValue setValue(int level, int cardsOwned) const;
    void openLottery(Player& player, int highest) const;
    void grow(Player& player, int nextGate) const;
    [[nodiscard]] int upgradeCost(int skill, int level, bool blue) const;

    /// The lottery's prize rows and its base sets by level, as the game's tables hold them.
    std::vector<Box_Random> m_prizes;
    std::map<int, Reward_Data> m_baseSets;
    std::vector<UnlockLevelData> m_gates;
    /// By skill and level: the yellow and blue coins of the next upgrade.
    std::map<std::pair<int, int>, std::pair<int, int>> m_costs;
    /// Skill cards in the order the lottery hands them out.
    std::vector<int> m_cardOrder;
    int m_packDiamonds = 0;
    mutable std::map<std::pair<int, int>, SetValue> m_setValues;
    std::vector<Step> m_steps;
};

} // namespace bot
