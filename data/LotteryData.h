#pragma once

#include <vector>

/// What a lottery box holds. The tables keep these as plain numbers.
enum BoxRewardType {
    BOX_SKILL_CARD = 1,
    BOX_YELLOW_COINS,
    BOX_BLUE_COINS,
    BOX_DIAMONDS,
    BOX_ENERGY,
    BOX_ENERGY_MAX,
};

/// The real-world prize, offered only while the server switches it on.
inline constexpr int kJackpotPrizeId = 67;

/// One "Random" row of "box_data.json".
struct Box_Random {
    int ID = 0;
    /// The player levels it may appear at, both included.
    int LV_MIN = 0;
    int LV_MAX = 0;
    /// How often the player may win it; 0 is no limit.
    int LIMIT = 0;
    int PNG = 0;
    int JP = 0;
    int TYPE = 0;
    /// The amount, or the skill id of a skill card.
    int VAL = 0;
    float RATE = 0;
};

/// Highest rate first.
inline bool SortByBox_Random(const Box_Random& a, const Box_Random& b) {
    return a.RATE > b.RATE;
}

struct Box_Base {
    /// In a lottery set: 0 for a box of the base row, otherwise the prize's ID.
    int id = 0;
    int type = 0;
    int var = 0;
    /// A valid index into `gift_pic`.
    int png = 0;
    /// In a base row: 1 when always offered. In a lottery set: 1 when it came from the base row.
    int fixed = 0;
    /// The jackpot mark: the prize is presented on a reward card.
    bool jp = false;
};

/// A lottery set, or the base row it is built from.
struct Reward_Data {
    int level = 0;
    /// Diamonds for three keys.
    int price = 0;
    std::vector<Box_Base> boxes;
};
