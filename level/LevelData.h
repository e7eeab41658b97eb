#pragma once

#include "board/BoardLayout.h"
#include "level/EnemyData.h"

#include <array>
#include <vector>

/// What a level can ask for, in the order in which targets are shown.
namespace TargetKind {
enum : int { Enemy = 1, Purple, Red, Green, Blue, Yellow, Diamond, Box, Bomb, Lantern };
}

/// Entry `kind` - 1 is the count of that `TargetKind`; 0 or less means the level has no such target.
using TargetCounts = std::array<int, TargetKind::Lantern>;

/// What the screens in front of a level show of it.
struct LevelSummary {
    int energy = 0;
    int style = 0;
    int moves = 0;
    TargetCounts targets{};
};

/// A whole level file, checked. docs/level-format.md explains every member.
struct LevelData : LevelSummary {
    /// The battle stage has this many places for enemies.
    static constexpr int kMaxEnemies = 9;

    int substyle = 0;
    /// Above 0 it replaces the usual coins for a broken cage.
    int boxReward = 0;
    DropOdds odds{};
    ColorCaps caps{};
    std::vector<EnemyData> enemies;
    BoardLayout board;
    /// The links the tutorial demonstrates, each in drawing order: none, one or two.
    std::vector<std::vector<GridPos>> tutorialPaths;
};
