/*
 * Holds the fixed list of armature files in a single shared array, so that whoever loads them
 * works from the same names.
 */
#pragma once

#include <array>
#include <string>

/// The armature files every level loads, whatever it shows: tools/make_level_armatures writes stand-ins of them.
[[nodiscard]] inline const std::array<std::string, 15>& levelArmatureFiles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The size stands here and in the return type: a new file needs both raised, and a size
    // larger than the list would leave empty names at its end.
    static const std::array<std::string, 15> files{
        "changeToSkill/changeToSkill.ExportJson",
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
        "last_five/last_five.ExportJson",
    };
    return files;
}
