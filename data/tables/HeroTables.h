#pragma once

#include "engine/base/Color.h"

#include <array>

/// Skill cards by skill id - 1; %d is the hero's grade.
inline constexpr std::array<const char*, 15> Hero_Pic_Name{
    "Card_Fly_Stage_0%d.png",    "Card_Wasp_Stage_0%d.png",      "Card_Grasshopper_Stage_0%d.png",
    "Card_Dung_Stage_0%d.png",   "Card_Scorpion_Stage_0%d.png",  "Card_Ladybug_Stage_0%d.png",
    "Card_Batbug_Stage_0%d.png", "Card_Centipede_Stage_0%d.png", "Card_Cockroach_Stage_0%d.png",
    "Card_Lizard_Stage_0%d.png", "Card_Mosquito_Stage_0%d.png",  "Card_Dragonfly_Stage_0%d.png",
    "Card_Spider_Stage_0%d.png", "Card_Butterfly_Stage_0%d.png", "Card_Firefly_Stage_0%d.png"};

/// Skill elements by skill type; %d is the colour + 8.
inline constexpr std::array<const char*, 5> Skill_Pic_Name{"Skill_Pic_Name = null", "element%d_c.png",
                                                           "element%d_b.png", "element%d_w.png", "element%d_h.png"};

/// Statistics event keys by hero. Yellow and green are swapped, as the recorded statistics have always been.
inline constexpr std::array<const char*, 6> StaticsSkill{"null",
                                                         "STATICS_SKILL_PURPLE",
                                                         "STATICS_SKILL_RED",
                                                         "STATICS_SKILL_YELLOW",
                                                         "STATICS_SKILL_BLUE",
                                                         "STATICS_SKILL_GREEN"};

/// Name captions by hero - 1.
inline constexpr std::array<const char*, 5> Hero_Name_Pic{
    "jiesuojiemianfeilunshaonianziti.png", "jiesuojiemiantunvlangziti.png", "jiesuojiemianjitashouziti.png",
    "jiesuojiemainmeishaonvlaladui.png", "jiesuojiemianjinganglangziti.png"};

/// Name captions of the pre-level popup by hero.
inline constexpr std::array<const char*, 6> heroNamePicp{"null",          "heroName1.png", "heroName2.png",
                                                         "heroName3.png", "heroName4.png", "heroName5.png"};

/// Button backgrounds by hero - 1.
inline constexpr std::array<const char*, 5> skillBgPic{"ui_common/btn_fruit_hlg.png", "ui_common/btn_fruit_cm.png",
                                                       "ui_common/btn_fruit_xj.png", "ui_common/btn_fruit_tz.png",
                                                       "ui_common/btn_fruit_xg.png"};

/// Captions by skill type - 1, under "LotteryFiend/".
inline constexpr std::array<const char*, 4> Skill_Name_Pic{
    "jiesuojiemainbianhuanfangkuaiziti.png", "jiesuojiemianfangweizhadangziti.png",
    "jiesuojiemanshangxiagongjijinengziti.png", "jiesuojiemianshupaizhadanziti.png"};

/// Captions of the growth screen by skill type.
inline constexpr std::array<const char*, 5> growSkillNamePic{
    "null", "chengzhangjeimainbianhuanfangkuaiziti.png", "fangweizhandanzitidg.png",
    "chengzhangjiemianteshujinengziti.png", "chengzhangjeimainshupaizhadanziti.png"};

/// Descriptions of the recolouring skill by hero, under "LotteryFiend/".
inline constexpr std::array<const char*, 6> skillType1_Info{"",
                                                            "SPECIAL_INFO_Pitaya.png",
                                                            "SPECIAL_INFO_Strawberry.png",
                                                            "SPECIAL_INFO_Zorvel.png",
                                                            "SPECIAL_INFO_Peach.png",
                                                            "SPECIAL_INFO_Watermelon.png"};

/// Descriptions of skill types 2 to 4 by type, under "LotteryFiend/".
inline constexpr std::array<const char*, 5> skillTypeOther_Info{
    "", "", "SPECIAL_AREA_BOMB.png", "SPECIAL_HORIZONTAL_BOMB.png", "SPECIAL_VERTICAL_BOMB.png"};

/// The tint of locked items on the growth screen.
inline constexpr engine::Color3B color_dark{50, 50, 50};
