/*
 * Holds one constant set of pictures, wall codes and sounds for each board style, and picks the
 * set for a level. Each set starts as a copy of the plant one and overwrites what differs, so a
 * field that a style does not set keeps the plant value. The sets are built at compile time and
 * handed out by reference, so a cell can keep a pointer to one for as long as it likes.
 */
#include "board/Scenery.h"

#include "board/BoardCodes.h"
#include "engine/base/Strings.h"

#include <cstdlib>

namespace {

constexpr int kNightSubstyle = 2;

// Has to fill each pointer, because the other styles fall back on these values. A change here also
// reaches the styles that do not override the field.
constexpr Scenery plant() {
    Scenery scenery{};
    scenery.backgroundFile = "board_grass.png";
    scenery.platformFile = "platform_grass.png";
    scenery.firstGrassNumber = 1;
    scenery.block1Frame = "element14.png";
    scenery.block2Frames = {"element15_1.png", "element15_2.png"};
    scenery.block3Frames = {"element16_1.png", "element16_2.png", "element16_3.png"};
    scenery.swampFrame = "element20_01.png";
    scenery.swampBubbleArmature = "paopao";
    scenery.breakableWall = WallCode::Twig;
    scenery.solidWall = WallCode::PlantWall;
    scenery.damagedWallFamily = 6;
    scenery.wallDamagedSound = "sound/ogg/SFX_BlockSnowDamaged.ogg";
    return scenery;
}

// Keeps the plant background, platform, solid wall and damaged-wall family.
constexpr Scenery night() {
    Scenery scenery = plant();
    scenery.isNight = true;
    scenery.firstGrassNumber = 21;
    // Frames are indexed by hits taken, and the two lists share their tails: a block of three hit
    // once looks like a fresh block of two, and with one life left both show "element14.png".
    scenery.block2Frames = {"element14_n_1.png", "element14.png"};
    scenery.block3Frames = {"element14_n_2.png", "element14_n_1.png", "element14.png"};
    scenery.swampFrame = "element20_01_s.png";
    scenery.breakableWall = WallCode::NightFence;
    return scenery;
}

/// The plant scenery with the parts that every other style replaces.
constexpr Scenery restyled(const char* background, const char* platform, int firstGrass, int breakableWall,
                           int solidWall, int damagedWallFamily) {
    Scenery scenery = plant();
    scenery.backgroundFile = background;
    scenery.platformFile = platform;
    scenery.firstGrassNumber = firstGrass;
    scenery.breakableWall = breakableWall;
    scenery.solidWall = solidWall;
    scenery.damagedWallFamily = damagedWallFamily;
    return scenery;
}

constexpr Scenery ice() {
    return restyled("board_ice.png", "platform_ice.png", 7, WallCode::IceFence, WallCode::IceWall, 2);
}

constexpr Scenery desert() {
    Scenery scenery =
        restyled("board_desert.png", "platform_dsert.png", 4, WallCode::DesertFence, WallCode::DesertWall, 3);
    scenery.wallDamagedSound = "sound/ogg/SFX_BlockDesertDamaged.ogg";
    return scenery;
}

constexpr Scenery sea() {
    Scenery scenery = restyled("board_sea.png", "platform_sea.png", 10, WallCode::SeaFence, WallCode::SeaWall, 4);
    scenery.block3Frames = {"element16_s_1.png", "element16_s_2.png", "element16_s_3.png"};
    scenery.swampFrame = "element20_01_s.png";
    scenery.swampBubbleArmature = "swamp";
    return scenery;
}

constexpr Scenery sewers() {
    Scenery scenery =
        restyled("board_sewers.png", "platform_sewers.png", 13, WallCode::SewerFence, WallCode::SewerWall, 5);
    // The same sharing as at night: the picture depends on the lives left, not on how many the
    // block began with.
    scenery.block1Frame = "element16_x_3.png";
    scenery.block2Frames = {"element16_x_2.png", "element16_x_3.png"};
    scenery.block3Frames = {"element16_x_1.png", "element16_x_2.png", "element16_x_3.png"};
    scenery.swampFrame = "element20_01_s.png";
    return scenery;
}

/// By style, from 1.
constexpr std::array kStyles = {plant(), ice(), desert(), sea(), sewers()};
constexpr Scenery kNight = night();

} // namespace

const Scenery& Scenery::of(BoardStyle style) {
    // Style 3 gives index 2, the desert. Style 1 is left out because its sub-style still has to
    // choose between plant and night; numbers outside the table, such as 0 or 9, take that same
    // path.
    if (style.style > 1 && style.style <= static_cast<int>(kStyles.size()))
        return kStyles[style.style - 1];
    return style.subStyle == kNightSubstyle ? kNight : kStyles.front();
}

std::string Scenery::randomGrassFrame() const {
    // Adds 0, 1 or 2 to the first number, so the desert's 4 gives tiles 4 to 6. The sum is a long
    // because lrand48 returns one, hence the %ld.
    return engine::format("map_grass%ld.png", firstGrassNumber + lrand48() % 3);
}
