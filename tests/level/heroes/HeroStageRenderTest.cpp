/*
 * Draws the hero strip and samples single pixels of the picture, so places are judged by what is
 * on the screen. A figure's body colour has to be at its place and the black background right
 * around it; the information panels are found by their backdrop.
 */
#include "tests/level/heroes/HeroStageFixture.h"

#include "data/Tunables.h"
#include "tests/support/RenderTest.h"

using engine::Color3B;

namespace {

/// The bodies of the shipped stand-in figures, purple to yellow.
constexpr Color3B kBodies[] = {{160, 60, 200}, {220, 40, 40}, {40, 180, 60}, {50, 90, 230}, {240, 220, 40}};
constexpr Color3B kBackground{0, 0, 0};
/// The shipped panel's backdrop over the black of the test.
constexpr Color3B kPanel{33, 23, 13};

using HeroStageRenderTest = HeroStageFixture;

TEST_F(HeroStageRenderTest, FiveUnlockedHeroesStandAtTheirBasePlaces) {
    makeStage();
    const Screenshot shot;
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        const Hero* hero = stage->getHero(colour);
        const float x = kBaseX[colour - 1];
        const float y = hero->getPositionY();
        // The content size is unscaled, so the scale is applied here. Samples 4 beyond the upper
        // and lower edge then prove where the figure ends.
        const float halfHeight = hero->getContentSize().height * hero->getScale() / 2;
        EXPECT_THAT(shot.at(x, y), IsColor(kBodies[colour - 1])) << colour;
        EXPECT_THAT(shot.at(x, y + halfHeight + 4), IsColor(kBackground)) << colour;
        EXPECT_THAT(shot.at(x, y - halfHeight - 4), IsColor(kBackground)) << colour;
    }
    // Each point lies about midway between two neighbouring base places, such as 160 between 90
    // and 231.
    for (const float between : {160.0f, 296.0f, 422.0f, 560.0f})
        EXPECT_THAT(shot.at(between, 680), IsColor(kBackground)) << between;
}

TEST_F(HeroStageRenderTest, TheInformationPanelsStandUnderTheHeroes) {
    makeStage();
    // The panels are created hidden and have to be switched on before the picture is taken.
    stage->showAllHeroMessage(true);
    const Screenshot shot;
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        const engine::Vec2 panel = stage->getMessagePanel(colour)->getPosition();
        EXPECT_FLOAT_EQ(panel.y, 640.0f + HERO_MESSAGEBAR_DELTAY);
        // Its lower left part, clear of the texts.
        EXPECT_THAT(shot.at(panel + engine::Vec2(-50, -28)), IsColor(kPanel)) << colour;
    }
}

} // namespace
