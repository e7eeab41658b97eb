/*
 * Draws the showcase level with one-colour pictures and reads single pixels back, to check where
 * each layer lies and which one covers another. The pictures are supplied before the board opens,
 * and each kind of thing has its own colour, so a pixel tells which layer is on top at that point.
 * A second test lays the mask over the same scene and checks what it darkens.
 */
#include "tests/board/BoardFixture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

// In order of colour id, so colour 1 is the first entry.
constexpr Color3B kColors[] = {{160, 60, 200}, {220, 40, 40}, {40, 180, 60}, {50, 90, 230}, {240, 220, 40}};
constexpr Color3B kBackground{60, 40, 20};
constexpr Color3B kPlatform{150, 110, 60};
constexpr Color3B kGrass{20, 90, 30};
constexpr Color3B kBlock{128, 128, 128};
constexpr Color3B kSlime{170, 255, 120};
constexpr Color3B kCover{250, 160, 200};
constexpr Color3B kTwig{255, 140, 0};
constexpr Color3B kStone{230, 230, 255};

/// The showcase level, in one-colour art of the real sizes.
class BoardRenderTest : public BoardFixture {
protected:
    BoardRenderTest() {
        writeResource("board_grass.png", engine::Image(720, 758, opaque(kBackground)));
        writeResource("platform_grass.png", engine::Image(720, 40, opaque(kPlatform)));
        // Black at an alpha of 128, which roughly halves whatever lies beneath it.
        makeFrame({32, 32}, {0, 0, 0, 128}, "board_mask.png");
        for (int color = 1; color <= kColorCount; ++color)
            makeFrame({90, 90}, opaque(kColors[color - 1]), engine::format("element%d.png", color));
        // All three ground pictures share one colour, so a probe holds whichever of them a cell
        // shows.
        for (const char* name : {"map_grass1.png", "map_grass2.png", "map_grass3.png"})
            makeFrame({94, 94}, opaque(kGrass), name);
        makeFrame({90, 90}, opaque(kBlock), "element14.png");
        // Slime and cover are 50 wide on a cell of 90, so the cell's own colour shows around them:
        // a point 0.4 squares from the centre is 37.6 away, beyond their 25 but within the cell's
        // 45.
        makeFrame({50, 50}, opaque(kSlime), "element21_1.png");
        makeFrame({50, 50}, opaque(kCover), "element22.png");
        // Walls are drawn upright, 16 by 94; a lying wall is the same picture turned on its side.
        makeFrame({16, 94}, opaque(kTwig), "branch_type1.png");
        makeFrame({16, 94}, opaque(kStone), "wall_type1.png");

        openBoard(readLevel(fixture::Showcase));
        stepSeconds(0.2f);
    }

    static Color4B opaque(Color3B color) { return {color, 255}; }

    /// A point of the screen, by its distance in squares from the centre of the bottom left cell.
    static Vec2 onScreen(float column, float row) { return {31 + 47 + 94 * column, 7.6f + 47 + 94 * row}; }
};

TEST_F(BoardRenderTest, CellsWallsAndSceneryAreWhereTheyBelong) {
    // A fraction of 0.5 is the line between two squares, where cells of 90 in squares of 94 leave
    // a gap of 4. Walls reach 8 to each side of that line, so a point 0.06 squares past it, about
    // 5.6, lies on both wall and cell and shows which is drawn on top. The two probes at 6.45 and
    // 6.55 do the same for the top wall and the platform.
    const struct {
        const char* what;
        Vec2 point;
        Color3B color;
    } probes[] = {
        {"bottom left cell", onScreen(0, 0), kColors[0]},
        {"its neighbour", onScreen(1, 0), kColors[1]},
        {"top left cell", onScreen(0, 6), kColors[2]},
        {"top right cell", onScreen(6, 6), kColors[4]},
        {"gap between cells", onScreen(0.5f, 0), kBackground},
        {"block", onScreen(6, 1), kBlock},
        {"ground", onScreen(5, 3), kGrass},
        {"left border", onScreen(-0.7f, 2), kGrass},
        {"right border", onScreen(6.7f, 6), kGrass},
        {"slime", onScreen(0, 4), kSlime},
        {"colour under the slime", onScreen(0.4f, 4), kColors[0]},
        {"cover", onScreen(1, 4), kCover},
        {"colour under the cover", onScreen(1, 4.4f), kColors[2]},
        {"lying wall, left end", onScreen(0.55f, 2.5f), kTwig},
        {"lying wall, over a cell", onScreen(1.45f, 2.56f), kTwig},
        {"past the lying wall", onScreen(2, 2.5f), kBackground},
        {"standing wall, bottom end", onScreen(4.5f, 1.55f), kStone},
        {"standing wall, over a cell", onScreen(4.56f, 2.45f), kStone},
        {"wall on the top outline", onScreen(2, 6.45f), kStone},
        {"platform, over that wall", onScreen(2, 6.55f), kPlatform},
        {"background above the platform", {360, 712}, kBackground},
    };
    const Screenshot shot;
    for (const auto& [what, point, color] : probes)
        EXPECT_THAT(shot.at(point), IsColor(color)) << what;
    // The probe at a height of 712 still finds the background; from 717 upwards none of it may
    // show, although its picture is 758 high.
    EXPECT_EQ(shot.count(kBackground, {0, 717, 720, 100}), 0);
}

TEST_F(BoardRenderTest, MaskDimsCellsAndWallsButNotThePlatform) {
    board->showBoardMask(true, false);
    const Screenshot shot;
    // Each channel is about halved: the block goes from 128 to 64, the twig from 255, 140, 0 to
    // 127, 70, 0, and the grass from 20, 90, 30 to 10, 45, 15.
    EXPECT_THAT(shot.at(onScreen(6, 1)), IsColor({64, 64, 64}));
    EXPECT_THAT(shot.at(onScreen(1, 2.5f)), IsColor({127, 70, 0}));
    EXPECT_THAT(shot.at(onScreen(-0.7f, 0)), IsColor({10, 45, 15}));
    // The platform keeps its full colour, so it must be drawn above the mask.
    EXPECT_THAT(shot.at(onScreen(3, 6.8f)), IsColor(kPlatform));
}

} // namespace
