/*
 * Checks the loading cover from two sides: the hint text it finds for an id, and its hold on
 * touches while it lies over another layer. The hint depends on state outside the cover, the
 * guide's texts and the dungeon flag, so both are set before the cover is asked.
 */
#include "services/widgets/LoadingLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/guide/NewPlayerGuiderManager.h"

#include "tests/support/GameTest.h"
#include "tests/support/TouchCountingLayer.h"

using namespace engine;

namespace {

/// What lies beneath the cover.
using Beneath = TouchCountingLayer;

} // namespace

class LoadingLayerTest : public GameTest {};

TEST_F(LoadingLayerTest, ShowsTheGuidesHintForTheIdAndHidesTheDotsEitherWay) {
    struct Case {
        bool springDungeon;
        int id;
        const char* expected; // null: no label
    };
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    // Id 7 is padded to three digits behind a prefix that the dungeon flag picks, giving
    // ID_HINT_007 or ID_HINT2_007. Id 8 has no text under either prefix.
    guide->m_hintTexts = {{"ID_HINT_007", "Link longer chains"}, {"ID_HINT2_007", "Spring hint"}};
    for (const Case& c : {Case{false, 7, "Link longer chains"}, Case{true, 7, "Spring hint"}, Case{false, 8, nullptr},
                          Case{true, 8, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << (c.springDungeon ? " in the spring dungeon" : ""));
        DungeonsManager::getInstance()->m_inSpringDungeon = c.springDungeon;
        LoadingLayer* layer = addToScene(LoadingLayer::create());
        layer->SetLoadingVisible(true);
        layer->SetHintTextID(c.id);
        EXPECT_EQ(layer->hintTextId(), c.id);
        EXPECT_FALSE(layer->dotsNode()->isVisible());
        // Runs before the label is known to exist, so the cases for id 8 also cover hiding a hint
        // that was never made.
        layer->SetHintTextVisible(false);
        if (c.expected) {
            ASSERT_NE(layer->hintLabel(), nullptr);
            EXPECT_EQ(layer->hintLabel()->getString(), c.expected);
            EXPECT_FALSE(layer->hintLabel()->isVisible());
            layer->SetHintTextVisible(true);
            EXPECT_TRUE(layer->hintLabel()->isVisible());
            EXPECT_EQ(layer->hintLabel()->getPosition(), Vec2(360, 640 - 178));
            EXPECT_EQ(layer->hintLabel()->getLocalZOrder(), 10123);
        } else {
            EXPECT_EQ(layer->hintLabel(), nullptr);
            EXPECT_EQ(layer->getChildrenCount(), 1);
        }
        layer->removeFromParent();
    }
}

TEST_F(LoadingLayerTest, SwallowsEveryTouchAndTicksEveryFifthOfASecond) {
    Beneath* beneath = addToScene(Beneath::create());
    LoadingLayer* layer = addToScene(LoadingLayer::create(), 10);
    // Even at opacity 0 the cover has to swallow the touch.
    layer->setCascadeOpacityEnabled(false);
    layer->setOpacity(0);
    // The id before SetHintTextID is called.
    EXPECT_EQ(layer->hintTextId(), -11);
    tap({360, 640});
    EXPECT_EQ(beneath->touches, 0);
    stepSeconds(1.0f);
    // One second holds five ticks of 0.2 s; the margin of 1 absorbs a tick that falls on the
    // boundary.
    EXPECT_NEAR(layer->dotTicks(), 5, 1);
    layer->removeFromParent();
    tap({360, 640});
    EXPECT_EQ(beneath->touches, 1);
}
