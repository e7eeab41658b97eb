#include "level/heroes/Skillbar.h"

#include "tests/support/RenderTest.h"

namespace {

using SkillbarTest = RenderTest;

TEST_F(SkillbarTest, ShadesShowTheGatheredEnergyAndThePreviewOfALink) {
    Skillbar* bar = Skillbar::create(1, 1, 12);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getEnergyPercentage(), 100);
    for (int n = 0; n < 3; ++n)
        bar->addOne();
    EXPECT_FLOAT_EQ(bar->getEnergyPercentage(), 75);

    bar->noticeSome(4);
    EXPECT_NEAR(bar->getPreviewPercentage(), 41.67, 0.01);
    EXPECT_FLOAT_EQ(bar->getEnergyPercentage(), 75);
    bar->cancelAll();
    EXPECT_FLOAT_EQ(bar->getPreviewPercentage(), 75);

    bar->noticeSome(50);
    EXPECT_EQ(bar->getPreview(), 12);
    EXPECT_FLOAT_EQ(bar->getPreviewPercentage(), 0);
    EXPECT_FALSE(bar->isFullEnergy());
}

TEST_F(SkillbarTest, AFullBarStaysFullUntilItIsReset) {
    Skillbar* bar = Skillbar::create(5, 4, 2);
    for (int n = 0; n < 5; ++n)
        bar->addOne();
    EXPECT_EQ(bar->getEnergy(), 2);
    EXPECT_TRUE(bar->isFullEnergy());
    bar->noticeSome(3);
    EXPECT_TRUE(bar->isFullEnergy());

    bar->resetEnergy();
    EXPECT_FALSE(bar->isFullEnergy());
    EXPECT_EQ(bar->getPreview(), 0);
    EXPECT_FLOAT_EQ(bar->getEnergyPercentage(), 100);
    EXPECT_FLOAT_EQ(bar->getPreviewPercentage(), 100);
}

// What the player sees: such a bar is full from the start and shows no missing share, whatever it is given.
TEST_F(SkillbarTest, ABarThatNeedsNothingIsFullAndDrawnFull) {
    for (const int maximum : {0, -3}) {
        Skillbar* bar = Skillbar::create(2, 3, maximum);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isFullEnergy());
        bar->addOne();
        bar->noticeSome(2);
        EXPECT_EQ(bar->getEnergy(), 0);
        EXPECT_EQ(bar->getPreview(), 0);
        EXPECT_FLOAT_EQ(bar->getEnergyPercentage(), 0) << maximum;
        EXPECT_FLOAT_EQ(bar->getPreviewPercentage(), 0) << maximum;
    }
}

// A frame the sheets lack is drawn as the engine's placeholder, so only a colour or a type that names no skill
// element gives no bar.
TEST_F(SkillbarTest, CreateRefusesOnlyAColourOrATypeOutOfRange) {
    engine::SpriteFrame* yellowColumn = makeFrame({94, 94}, {240, 220, 40, 255}, "element13_h.png");
    const struct {
        int colour;
        int skillType;
        bool made;
    } cases[] = {{1, 1, true},  {5, 4, true},  {3, 2, true},  {0, 1, false},
                 {6, 1, false}, {1, 0, false}, {1, 5, false}, {9, 1, false}};
    for (const auto& c : cases) {
        Skillbar* bar = Skillbar::create(c.colour, c.skillType, 12);
        EXPECT_EQ(bar != nullptr, c.made) << c.colour << ' ' << c.skillType;
    }
    EXPECT_EQ(Skillbar::create(5, 4, 12)->getSpriteFrame(), yellowColumn);
}

TEST_F(SkillbarTest, TheShadesDarkenTheMissingPartOfThePicture) {
    makeFrame({94, 94}, {240, 240, 240, 255}, "element9_c.png");
    makeFrame({94, 94}, {0, 0, 0, 0}, "skilllight_1.png");
    Skillbar* bar = addToScene(Skillbar::create(1, 1, 4));
    bar->setPosition(360, 640);
    bar->addOne();
    bar->addOne();
    bar->noticeSome(1);
    // Each shade sweeps clockwise from twelve o'clock over the share still missing: the energy shade over half the
    // picture, the preview shade over a quarter.
    const Screenshot shot;
    const engine::Color3B bothShades = shot.at(375, 655);
    EXPECT_THAT(shot.at(345, 655), IsColor({240, 240, 240}));
    EXPECT_THAT(shot.at(345, 625), IsColor({240, 240, 240}));
    EXPECT_THAT(shot.at(375, 625), IsColor({120, 120, 120}, 6));
    EXPECT_THAT(bothShades, IsColor({35, 35, 35}, 8));
}

} // namespace
