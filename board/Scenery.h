#pragma once

#include <array>
#include <string>

/// The level's style and sub-style, which the level scene hands to its board.
struct BoardStyle {
    /// 1 plant, 2 ice, 3 desert, 4 sea, 5 sewers.
    int style = 1;
    /// 2 turns plant into night.
    int subStyle = 1;
};

/// Everything on the board that changes with the level's style and sub-style.
struct Scenery {
    /// An unknown style is drawn as plant, so every style has a picture for everything.
    static const Scenery& of(BoardStyle style);

    /// One of the three ground tiles, drawn with `lrand48`.
    [[nodiscard]] std::string randomGrassFrame() const;

    const char* backgroundFile;
    const char* platformFile;
    int firstGrassNumber;
    /// The blocks of two and of three lives, by the hits they have taken.
    std::array<const char*, 2> block2Frames;
    std::array<const char*, 3> block3Frames;
    const char* block1Frame;
    const char* swampFrame;
    const char* swampBubbleArmature;
    /// The `WallCode`s behind `EdgeValue::Breakable` and `EdgeValue::Solid`.
    int breakableWall;
    int solidWall;
    /// The N of "branch_typeN_2.png" and "branch_typeN_3.png".
    int damagedWallFamily;
    const char* wallDamagedSound;
    bool isNight;
};
