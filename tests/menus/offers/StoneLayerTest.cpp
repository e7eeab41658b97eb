/*
 * Checks where StoneLayer puts its stones and which enemies it shows for a given step number. The
 * first test plays fight steps on a layer in the scene and reads the stones once the time has run;
 * the second only asks for visibility.
 */
#include "menus/offers/StoneLayer.h"

#include "engine/scene/Sprite.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class StoneLayerTest : public GameTest {};

TEST_F(StoneLayerTest, TheSecondStepBringsTheStonesAPlaceCloser) {
    StoneLayer* layer = addToScene(StoneLayer::create());
    layer->fightWithEnemy(1);
    layer->fightWithEnemy(3);
    stepSeconds(2);
    EXPECT_THAT(layer->getStone(1)->getPosition(), IsNear({320, 165}));

    // Stone 1 moves up to full size at (240, 160), while stone 0 leaves past x = 0 and is hidden.
    layer->fightWithEnemy(2);
    stepSeconds(1.6f);
    EXPECT_FALSE(layer->getStone(0)->isVisible());
    EXPECT_THAT(layer->getStone(0)->getPosition(), IsNear({-40, 40}));
    EXPECT_FLOAT_EQ(layer->getStone(0)->getScaleX(), 2);
    EXPECT_THAT(layer->getStone(1)->getPosition(), IsNear({240, 160}));
    EXPECT_FLOAT_EQ(layer->getStone(1)->getScaleX(), 1);
    EXPECT_THAT(layer->getStone(2)->getPosition(), IsNear({340, 167.5f}));
    EXPECT_FLOAT_EQ(layer->getStone(2)->getScaleX(), 0.25f);
}

TEST_F(StoneLayerTest, StepsTwoToFourHideTheEnemiesInTurn) {
    struct Case {
        int step;
        std::array<bool, 3> visible;
    };
    // Step n hides enemy n - 2, so step 3 hides enemy 1; steps 1 and 5 hide none.
    const Case cases[] = {{1, {true, true, true}}, {2, {false, true, true}}, {3, {true, false, true}},
                          {4, {true, true, false}}, {5, {true, true, true}}};
    for (const Case& c : cases) {
        StoneLayer* layer = StoneLayer::create();
        layer->hideWithEnemy(c.step);
        for (int place = 0; place < 3; ++place)
            EXPECT_EQ(layer->getEnemy(place)->isVisible(), c.visible[static_cast<size_t>(place)]) << c.step;
    }
}

} // namespace
