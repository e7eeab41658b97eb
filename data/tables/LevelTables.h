/*
 * Holds the fixed asset names for a level and its popups: armatures, sprite sheets, sounds,
 * splashes and the pictures of the prop dialog. The tables are bare arrays, so the position of an
 * entry is its meaning wherever a comment gives an index rule, and reordering such a table
 * silently shows the wrong asset. Index bases differ: styleStr starts with a filler so that style
 * 1 is at index 1, while the prop tables start at 0. The filler "null" is ordinary text, so a test
 * for a null pointer does not catch it. Array sizes are written out: too many names fail to
 * compile, too few leave null pointers at the end.
 */
#pragma once

#include <array>

/// The heroes at 5 x (stage - 1) + (hero - 1), then enemy types 1 to 8.
inline constexpr std::array<const char*, 33> Game_Armature_Name{
    "fly_1.ExportJson", "dung_1.ExportJson", "batbug_1.ExportJson", "lizard_1.ExportJson", "spider_1.ExportJson",
    "fly_2.ExportJson", "dung_2.ExportJson", "batbug_2.ExportJson", "lizard_2.ExportJson", "spider_2.ExportJson",
    "fly_3.ExportJson", "dung_3.ExportJson", "batbug_3.ExportJson", "lizard_3.ExportJson", "spider_3.ExportJson",
    "fly_4.ExportJson", "dung_4.ExportJson", "batbug_4.ExportJson", "lizard_4.ExportJson", "spider_4.ExportJson",
    "fly_5.ExportJson", "dung_5.ExportJson", "batbug_5.ExportJson", "lizard_5.ExportJson", "spider_5.ExportJson",
    "pikku.ExportJson", "pepe.ExportJson",   "pawn.ExportJson",     "facie.ExportJson",    "lola.ExportJson",
    "rook.ExportJson",  "dumbie.ExportJson", "devour.ExportJson"};
// Index of the first enemy in Game_Armature_Name, from 5 stages of 5 heroes. Enemy type t is at
// this count + t - 1: type 1 gives 25, "pikku.ExportJson", and type 8 gives 32,
// "devour.ExportJson", the last entry. For comparison, hero 4 at stage 3 is at 5 x 2 + 3 = 13,
// "lizard_3.ExportJson". Another stage would put five names before the enemies, so this number
// would have to go to 30 and the array size to 38 in the same change; otherwise enemy types would
// pick hero files.
inline constexpr int Game_Armature_Hero_Count = 25;

/// The level's sprite sheets; the frames of each are in the ".plist" of the same name.
inline constexpr std::array<const char*, 2> Game_Plist_Name{"game_ui.png", "Plist1.png"};

/// Loaded with a level and released after it.
inline constexpr std::array<const char*, 36> levelEffectSound{"sound/ogg/LevelCompletedPetri.ogg",
                                                              "sound/ogg/SFX_FiendCheer.ogg",
                                                              "sound/ogg/SFX_SlugGetHit.ogg",
                                                              "sound/ogg/SFX_BlockResisted.ogg",
                                                              "sound/ogg/SFX_BlockCageDamaged.ogg",
                                                              "sound/ogg/SFX_BlockCageDestroyed.ogg",
                                                              "sound/ogg/SFX_BlockSnowDamaged.ogg",
                                                              "sound/ogg/SFX_SlimeOnBlockDamaged.ogg",
                                                              "sound/ogg/SFX_Shuffle.ogg",
                                                              "sound/ogg/SFX_Match3_Ready.ogg",
                                                              "sound/ogg/SFX_MatchRelease.ogg",
                                                              "sound/ogg/SFX_ItemDestroyed.ogg",
                                                              "sound/ogg/SFX_MatchFlyToFiend.ogg",
                                                              "sound/ogg/SFX_MatchFlyFromFiendToSlug.ogg",
                                                              "sound/ogg/SFX_Bomb_SmallExplosion.ogg",
                                                              "sound/ogg/SFX_Bomb_MediumExplosion.ogg",
                                                              "sound/ogg/SFX_Bomb_BigExplosion.ogg",
                                                              "sound/ogg/SFX_Bomb_BlackBombExplosion.ogg",
                                                              "sound/ogg/SFX_Gem_Pickup.ogg",
                                                              "sound/ogg/SFX_Key_Pickup.ogg",
                                                              "sound/ogg/SFX_BlockSnowDestroyed.ogg",
                                                              "sound/ogg/SFX_BlockDesertDestroyed.ogg",
                                                              "sound/ogg/SFX_SlimeOnBlockDestroyed.ogg",
                                                              "sound/ogg/SFX_BlockTrappedDestroyed.ogg",
                                                              "sound/ogg/SFX_SlugMuncherEats.ogg",
                                                              "sound/ogg/SFX_SpreadingSlimeSpreading.ogg",
                                                              "sound/ogg/SFX_SlugSpitV2.ogg",
                                                              "sound/ogg/SFX_SlugRookDie.ogg",
                                                              "sound/ogg/SFX_SlugDevourerMuncherDie.ogg",
                                                              "sound/ogg/SFX_FiendSelector.ogg",
                                                              "sound/ogg/SFX_FriendThrowSpecialBlock_1.ogg",
                                                              "sound/ogg/SFX_FriendThrowSpecialBlock_2.ogg",
                                                              "sound/ogg/SFX_FriendThrowSpecialBlock_3.ogg",
                                                              "sound/ogg/SFX_FriendThrowSpecialBlock_4.ogg",
                                                              "sound/ogg/SFX_FriendThrowSpecialBlock_5.ogg",
                                                              "sound/ogg/SFX_BlockDesertDamaged.ogg"};

// Paths are written out in full because they follow no single pattern: some files sit in a folder
// of their own name, some are nested under "fight_info_text/", "congzhidonghua" shares the folder
// of "congzhiziti", and two have no folder at all. A path can therefore not be built from an
// armature's name. Adding or removing an entry means changing the 15 as well, since a size left
// too large would put a null pointer at the end of the list.
inline constexpr std::array<const char*, 15> levelArmatureFile{"changeToSkill/changeToSkill.ExportJson",
                                                               "fight_info_text/congzhiziti/congzhiziti.ExportJson",
                                                               "fight_info_text/congzhiziti/congzhidonghua.ExportJson",
                                                               "fight_info_text/paopao/paopao.ExportJson",
                                                               "fight_info_text/swamp/swamp.ExportJson",
                                                               "fight_info_text/boom/boom.ExportJson",
                                                               "fight_info_text/lianxian/lianxian.ExportJson",
                                                               "good_octopus/good_octopus.ExportJson",
                                                               "bad_octopus/bad_octopus.ExportJson",
                                                               "u_winwin.ExportJson",
                                                               "jiaojiaojiaofengmian.ExportJson",
                                                               "fight_info_text/shovel/shovel.ExportJson",
                                                               "fight_info_text/shield_1/shield_1.ExportJson",
                                                               "glow_worm_1/glow_worm_1.ExportJson",
                                                               "last_five/last_five.ExportJson"};

/// Splash of the pre-level popup by level style.
inline constexpr std::array<const char*, 5> styleStr{"null", "splash_grass.png", "splash_ice.png", "splash_desert.png",
                                                     "splash_sea.png"};

// The prop dialog's tables run pick, shield, bomb, which is not the order of `Enum_Prop`.
inline constexpr std::array<const char*, 3> propPic{"daoju1.png", "daoju2.png", "daoju3.png"};
// Shares its index with propPic and the two tables below, so one position describes one prop
// across all four. Index 1, the shield, gives "daoju2.png", "jinengmingcheng2.png",
// "daojudunpaijieshao.png" and "demonstration_boom_1". A value of `Enum_Prop` has to be mapped to
// this order before it is used as an index here.
inline constexpr std::array<const char*, 3> propSkillNamePic{"jinengmingcheng1.png", "jinengmingcheng2.png",
                                                             "jinengmingcheng3.png"};
// These names carry no number, unlike those of the neighbouring tables, so a swapped pair does not
// stand out. Keep the order pick, shield, bomb when replacing a picture.
inline constexpr std::array<const char*, 3> propIntroPic{"daojuchuizijieshao.png", "daojudunpaijieshao.png",
                                                         "daojuzhadanjieshao.png"};
// The suffix counts from 0 and equals the index, whereas the pictures in propPic and
// propSkillNamePic count from 1: the bomb at index 2 has "demonstration_boom_2" but "daoju3.png".
// "boom" is in all three names, so it does not mark the bomb's entry; only the position does. The
// entries are bare names without a path or the ".ExportJson" ending, unlike those of
// levelArmatureFile, so the two tables cannot stand in for each other.
inline constexpr std::array<const char*, 3> propDemoArmature{"demonstration_boom_0", "demonstration_boom_1",
                                                             "demonstration_boom_2"};
