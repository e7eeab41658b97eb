#pragma once

#include "data/RecordTypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// Reward cards by the picture index of a lottery box or luck reward.
inline constexpr std::array<const char*, 19> gift_pic{"NULL",
                                                      "Card_Energy_01.png",
                                                      "Card_Energy_cache.png",
                                                      "Card_Energy_cap.png",
                                                      "Card_Gem_01.png",
                                                      "Card_Gem_cache.png",
                                                      "Card_Resource_A_01.png",
                                                      "Card_Resource_A_02.png",
                                                      "Card_Resource_A_03.png",
                                                      "Card_Resource_A_04.png",
                                                      "Card_Resource_A_cache.png",
                                                      "Card_Resource_B_01.png",
                                                      "Card_Resource_B_02.png",
                                                      "Card_Resource_B_cache.png",
                                                      "Card_Fly_Stage_01.png",
                                                      "Card_Wasp_Stage_01.png",
                                                      "Card_Grasshopper_Stage_01.png",
                                                      "Card_Dung_Stage_01.png",
                                                      "Card_Scorpion_Stage_01.png"};

/// By activity type: its member in "commonActivityCfg.json" and its name in the server's schedule.
inline constexpr std::array<const char*, 13> ActivityName{
    "newyear_ljczdfl",     "newyear_scyl",         "newyear_jsls",         "newyear_lhb",           "Activity_SignIn",
    "Activity_NewVersion", "Activity_EliminateE4", "Activity_CostDiamond", "Activity_SpringReward", "lsdzhd",
    "OpenLevelCfg",        "OpenRechargeCfg",      "Activity_LanterReward"};

/// Icons by activity reward type.
inline constexpr std::array<const char*, 12> rewardIconPic{"null",
                                                           "skill",
                                                           "ui_common/Card_Resource_A_01.png",
                                                           "ui_common/Card_Resource_B_01.png",
                                                           "ui_common/Card_Gem_cache.png",
                                                           "ui_common/key.png",
                                                           "ui_common/Card_Energy_01.png",
                                                           "ui_common/Card_Energy_cap.png",
                                                           "ui_common/enemy.png",
                                                           "prop_shield.png",
                                                           "prop_bomb.png",
                                                           "prop_pick.png"};

/// The same, with the diamond as it looks on the board.
inline constexpr std::array<const char*, 12> rewardIconPic0{"null",
                                                            "skill",
                                                            "ui_common/Card_Resource_A_01.png",
                                                            "ui_common/Card_Resource_B_01.png",
                                                            "ui_common/element6.png",
                                                            "ui_common/key.png",
                                                            "ui_common/Card_Energy_01.png",
                                                            "ui_common/Card_Energy_cap.png",
                                                            "ui_common/enemy.png",
                                                            "prop_shield.png",
                                                            "prop_bomb.png",
                                                            "prop_pick.png"};

/// The picture of a skill reward by its number.
inline constexpr std::array<const char*, 16> skillPicName{"null",
                                                          "element9_c.png",
                                                          "element9_b.png",
                                                          "element9_w.png",
                                                          "element10_h.png",
                                                          "element10_w.png",
                                                          "element10_c.png",
                                                          "element11_w.png",
                                                          "element11_c.png",
                                                          "element11_b.png",
                                                          "element12_h.png",
                                                          "element12_c.png",
                                                          "element12_w.png",
                                                          "element13_c.png",
                                                          "element13_w.png",
                                                          "element13_h.png"};

// The reward card.
inline constexpr std::array<const char*, 3> lotteryTitlePic{"title_ball.png", "title_diamond.png", "title_power.png"};
inline constexpr std::array<const char*, 5> lotteryGiftPic{
    "gift_yellow_package.png", "gift_blue_package.png", "gift_power_limit.png", "gift_power.png", "gift_diamond.png"};
inline constexpr std::array<const char*, 4> lotteryGradePic{
    "null", "LotteryFiend/sputongzitijgag.png", "LotteryFiend/sgaojigg.png", "LotteryFiend/xiyouzitidgadg.png"};

/// Opened chests of the dungeon map by box number.
inline constexpr std::array<const char*, 6> winBoxPic{"null",
                                                      "win/shenglibaoxiang1kai.png",
                                                      "win/shenglibaoxiang2kai.png",
                                                      "win/shenglibaoxiang3kai.png",
                                                      "win/shenglibaoxiang4kai.png",
                                                      "win/shenglibaoxiang5kai.png"};

/// The entry of a table at an index that comes from a file or the server (a reward's type, a skill id, a picture
/// number), which may hold any number: none for an index the table does not have.
template <class T, std::size_t N>
[[nodiscard]] constexpr std::optional<T> tableEntry(const std::array<T, N>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

/// The sprite frame of one reward item: a skill (type 1) by its id in `bySkill`, any other type by the type in
/// `byType`. Null for an index its table lacks and for a table's placeholders (empty, " ", "null"), so that the
/// item's slot stays empty rather than showing a picture that is not there.
template <std::size_t N, std::size_t S = skillPicName.size()>
[[nodiscard]] constexpr const char* rewardItemPicture(const RewardProp& reward,
                                                      const std::array<const char*, N>& byType,
                                                      const std::array<const char*, S>& bySkill = skillPicName) {
    const std::optional<const char*> entry =
        reward.type == 1 ? tableEntry(bySkill, reward.num) : tableEntry(byType, reward.type);
    if (!entry || !*entry)
        return nullptr;
    const std::string_view name = *entry;
    return name.empty() || name == " " || name == "null" ? nullptr : *entry;
}
