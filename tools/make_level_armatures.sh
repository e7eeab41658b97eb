#!/usr/bin/env bash
# Usage: tools/make_level_armatures.sh [resources folder]
# Writes stand-in armatures for the files every level loads: each figure has the movements the game plays, with
# their loops and lengths, and a plain mark in place of art. Run it again after changing a movement below.
set -euo pipefail
out=${1:-"$(dirname "$0")/../resources"}

# figure <name> <movement>:<seconds>[:loop] ...
figure() {
    local name=$1 first=1
    shift
    printf '    {"name": "%s", "size": [96, 96],\n' "$name"
    printf '     "parts": [{"name": "mark", "image": "", "position": [48, 48]}],\n'
    printf '     "movements": ['
    for movement in "$@"; do
        IFS=: read -r title seconds loop <<<"$movement"
        [[ $first == 1 ]] || printf ','
        first=0
        printf '\n       {"name": "%s", "duration": %s, "loop": %s,\n' "$title" "$seconds" "${loop:-false}"
        printf '        "tracks": [{"part": "mark", "keys": [{"time": 0, "scale": [1, 1]}, {"time": %s, "scale": [1.2, 1.2]}]}]}' "$seconds"
    done
    printf '\n     ]}'
}

# file <path> <figure call>...; each figure call is one quoted string of arguments for `figure`.
file() {
    local path=$out/$1 first=1
    shift
    mkdir -p "$(dirname "$path")"
    {
        printf '{\n  "armatures": [\n'
        for spec in "$@"; do
            [[ $first == 1 ]] || printf ',\n'
            first=0
            # shellcheck disable=SC2086
            figure $spec
        done
        printf '\n  ]\n}\n'
    } >"$path"
}

file changeToSkill/changeToSkill.ExportJson "changeToSkill changeToSkill:0.5"
# The dead-board banner loops until it is taken away.
file fight_info_text/congzhiziti/congzhiziti.ExportJson "congzhiziti congzhiziti:1.0:true"
file fight_info_text/congzhiziti/congzhidonghua.ExportJson "congzhidonghua congzhidonghua:1.0:true"
file fight_info_text/paopao/paopao.ExportJson "paopao paopao:1.0"
file fight_info_text/swamp/swamp.ExportJson "swamp swamp:1.0"
file fight_info_text/boom/boom.ExportJson "boom boom:0.5"
file fight_info_text/lianxian/lianxian.ExportJson \
    "lianxian lianxian:0.5:true lianxian_2:0.5:true lianxian_3:0.5:true lianxian_4:0.5:true"
file good_octopus/good_octopus.ExportJson "good_octopus standby:1.0:true attack:0.8 attacked:0.6"
file bad_octopus/bad_octopus.ExportJson "bad_octopus standby:1.0:true attack:0.8 attacked:0.6"
file u_winwin.ExportJson "u_winwin u_winwin:1.5"
file jiaojiaojiaofengmian.ExportJson "jiaojiaojiaofengmian jiaojiaojiaofengmian:1.0"
file fight_info_text/shovel/shovel.ExportJson "shovel shovel:0.6:true"
file fight_info_text/shield_1/shield_1.ExportJson "shield_1 shield_1:1.0:true"
file glow_worm_1/glow_worm_1.ExportJson \
    "glow_worm_1 glow_worm_1:1.0:true glow_worm_2:1.0:true glow_worm_3:1.0:true glow_worm_4:1.0:true glow_worm_5:1.0:true"
file last_five/last_five.ExportJson "last_five lase_five:1.5"
