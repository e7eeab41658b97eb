#pragma once

/// One enemy of a level.
struct EnemyData {
    static constexpr int kTypeCount = 8;

    int type = 0;
    int blood = 0;
    /// The length of its bar: 2 long, 3 longest, anything else short.
    int lengthtype = 0;
    /// The colour that does it no damage; 0 for none.
    int immune = 0;
    /// What it throws onto the board.
    int skill = 0;
    /// It acts on every freq-th enemy turn; never when 0.
    int freq = 0;
    /// The yellow and the blue coins its death pays.
    int rewardh = 0;
    int rewardb = 0;
    /// The percentage of its throws that are aimed at cells the player needs.
    int attackRandom = 0;
};
