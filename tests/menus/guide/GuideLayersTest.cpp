/*
 * Runs the new-player guide from a small step file of its own and checks what each touch does to
 * the guide and to the buttons beneath it. A test starts a step through the manager, lets game
 * time pass, taps, steps a frame and reads the manager's layer pointers, the mask's rectangle or
 * the dialog's text. Rectangles are in the forced layer's space, where x is the screen's x plus
 * 120, so points must be converted before they are tapped. Time matters too: a tap before a step's
 * delay is over is swallowed and moves nothing.
 */
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "menus/guide/GuideLayers.h"
#include "menus/guide/MaskStencilLayer.h"
#include "menus/guide/NewPlayerForceGuidLayer.h"
#include "menus/guide/NewPlayerGuidDialogLayer.h"
#include "menus/hud/MainViewLayer.h"

#include "tests/support/GameTest.h"
#include "tests/support/RenderTest.h"

using namespace engine;

#include <algorithm>
#include <cstdlib>

namespace {

// Level 4: a forced step (0) that leads to an anywhere-step (1); a chain of dialogs 2 -> 3 -> -1; a forced step (4)
// that hands over to the dialog 2; an anywhere-step (5) whose next step does not exist; an anywhere-step (6) whose
// next step (7) aims far from it. Level 0 step 1 and level 16 step 1 follow a button and a prop.
constexpr const char* kFixture = R"({
  "level_4": [
    {"id": 0, "type": 2, "openPoint": 8, "mustNext": 1, "heroPicID": 2, "res": "null", "rect": [220, 300, 200, 100],
     "timeDelay": 0.5, "fingerDirect": 4},
    {"id": 1, "type": 3, "openPoint": 8, "mustNext": -1, "heroPicID": 2, "res": "t1", "rect": [520, 800, 100, 100]},
    {"id": 2, "type": 1, "openPoint": 8, "mustNext": 3, "heroPicID": 2, "res": "t2", "timeDelay": 0.3},
    {"id": 3, "type": 1, "openPoint": 8, "mustNext": -1, "heroPicID": 3, "res": "t3"},
    {"id": 4, "type": 2, "openPoint": 8, "mustNext": 2, "heroPicID": 2, "res": "null", "rect": [220, 300, 200, 100]},
    {"id": 5, "type": 3, "openPoint": 8, "mustNext": 9, "heroPicID": 2, "res": "null", "rect": [220, 300, 200, 100]},
    {"id": 6, "type": 3, "openPoint": 8, "mustNext": 7, "heroPicID": 2, "res": "null", "rect": [220, 300, 200, 100]},
    {"id": 7, "type": 2, "openPoint": 8, "mustNext": -1, "heroPicID": 2, "res": "null", "rect": [620, 1000, 50, 50]},
    {"id": 8, "type": 2, "openPoint": 8, "mustNext": -1, "heroPicID": 2, "res": "t2", "rect": [430, 590, 100, 100],
     "fingerDirect": 2, "posBGText": [300, 200], "posBGHero": [230, 230]}
  ],
  "level_0": [
    {"id": 1, "type": 2, "openPoint": 8, "mustNext": -1, "heroPicID": 2, "res": "null", "rect": [0, 0, 130, 120]}
  ],
  "level_16": [
    {"id": 1, "type": 2, "openPoint": 8, "mustNext": -1, "heroPicID": 2, "res": "null", "rect": [0, 0, 74, 74]}
  ],
  "guidTextCfg": [{"id": "t1", "text": "one"}, {"id": "t2", "text": "two"}, {"id": "t3", "text": "three"}]
})";

/// The forced layer stands 120 to the left of the screen: a point of its rectangles, on the screen.
constexpr Vec2 toWorld(float x, float y) {
    return {x - 120, y};
}
// Inside and outside the rectangle [220, 300, 200, 100] of steps 0, 4, 5 and 6.
constexpr Vec2 kInside = toWorld(320, 350);
// The rectangle spans x 220 to 420 and y 300 to 400, so (320, 350) is its centre and (700, 100)
// misses it on both axes. On the screen the two points are (200, 350) and (580, 100).
constexpr Vec2 kOutside = toWorld(700, 100);

class GuideLayersTest : public GameTest {
protected:
    // The step file has to be written before initNewPlayerGuiderCfg reads it, and the layers are
    // registered before a test asks the manager to show one.
    void SetUp() override {
        GameTest::SetUp();
        writeResource(NewPlayerGuiderManager::kConfigFile, kFixture);
        data();
        guide()->initNewPlayerGuiderCfg();
        registerGuideLayers();
        scene();
    }

    static NewPlayerGuiderManager* guide() { return NewPlayerGuiderManager::getInstance(); }
    // The cast is unchecked, but a null pointer stays null, so tests can use the result to see
    // whether the layer is still there.
    static NewPlayerForceGuidLayer* forced() { return static_cast<NewPlayerForceGuidLayer*>(guide()->m_forceLayer); }
    static NewPlayerGuidDialogLayer* dialog() {
        return static_cast<NewPlayerGuidDialogLayer*>(guide()->m_dialogLayer);
    }

    /// A button beneath the guide that counts the clicks it hears.
    ui::Button* addButton(Vec2 at) {
        ui::Button* button = ui::Button::create();
        button->setContentSize({60, 60});
        button->setPosition(at);
        button->addClickEventListener([this](ui::Widget*) { ++m_clicks; });
        addToScene(button, 10);
        return button;
    }

    // The default wait of 0.6 s outlasts the longest delay in the fixture, 0.5 s on step 0. A test
    // that wants to tap during the delay passes a shorter one.
    void startForced(int level, int step, float settle = 0.6f) {
        guide()->addForceGuidLayerToScene(level, step);
        stepSeconds(settle);
    }

    int m_clicks = 0;
};

} // namespace

TEST_F(GuideLayersTest, TheMaskLetsThroughOnlyThePrescribedTouch) {
    struct Case {
        const char* name;
        int step;
        Vec2 touch;
        bool visible;
        bool reachesBeneath, advances;
    };
    // Type 2 moves on only for a touch inside its rectangle, while type 3 moves on for a touch
    // anywhere but still passes it to the button only from inside. Hidden content stops both
    // effects for either type.
    const Case cases[] = {
        {"type 2, inside", 0, kInside, true, true, true},
        {"type 2, outside", 0, kOutside, true, false, false},
        {"type 2, inside but hidden", 0, kInside, false, false, false},
        {"type 3, inside", 6, kInside, true, true, true},
        {"type 3, outside", 6, kOutside, true, false, true},
        {"type 3, hidden", 6, kInside, false, false, false},
    };
    for (const Case& c : cases) {
        m_clicks = 0;
        ui::Button* beneath = addButton(c.touch);
        startForced(4, c.step);
        if (!c.visible)
            forced()->setContentVisible(false);
        tap(c.touch);
        stepFrames(1);
        EXPECT_EQ(m_clicks, c.reachesBeneath ? 1 : 0) << c.name;
        ASSERT_NE(forced(), nullptr) << c.name;
        // Steps 0 and 6 share this rectangle and their next steps, 1 and 7, aim elsewhere, so a
        // changed rectangle means the guide has moved on. Both next steps stay on the forced
        // layer, which is why it must still exist here.
        EXPECT_EQ(forced()->getMask()->getRectCanTouch() != Rect(220, 300, 200, 100), c.advances) << c.name;
        // Layer and button both go before the next case, so that a leftover button cannot count a
        // click of a later tap.
        guide()->removeForceGuidLayerFromScene();
        beneath->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(GuideLayersTest, ATouchDuringTheDelayIsSwallowedAndTheNextOneGoesThrough) {
    addButton(kInside);
    // 0.2 s falls inside step 0's delay of 0.5 s; the further 0.4 s below brings the total to 0.6
    // s, just past it.
    startForced(4, 0, 0.2f);
    tap(kInside);
    stepFrames(1);
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(forced()->getMask()->getRectCanTouch(), Rect(220, 300, 200, 100));

    stepSeconds(0.4f);
    tap(kInside);
    stepFrames(1);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(forced()->getMask()->getRectCanTouch(), Rect(520, 800, 100, 100));
    // The anywhere-step shows its text in a dialog that takes no touch itself.
    auto* text = dynamic_cast<NewPlayerGuidDialogLayer*>(forced()->getChildByTag(NewPlayerForceGuidLayer::kTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getLabel()->getString(), "one");
    // Step 1 accepts a touch anywhere and its mustNext is -1, so a tap outside its rectangle is
    // enough to end the whole guide.
    tap(kOutside);
    stepFrames(1);
    EXPECT_EQ(guide()->m_forceLayer, nullptr);
    EXPECT_FALSE(guide()->isInGuiding());
}

// Moving on re-aims the mask at the next step; the touch must be judged by the rectangle it was aimed at.
TEST_F(GuideLayersTest, AnAnywhereStepJudgesTheTouchByItsOwnRectangle) {
    addButton(kInside);
    startForced(4, 6);
    tap(kInside);
    stepFrames(1);
    // The tap is at (320, 350) in the layer's space, outside step 7's (620, 1000, 50, 50). Judged
    // by that new rectangle it would be swallowed and the count would stay 0.
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(forced()->getMask()->getRectCanTouch(), Rect(620, 1000, 50, 50));
}

TEST_F(GuideLayersTest, ChainsEndOnMinusOneOrAMissingStepAndHandOverBetweenLayers) {
    guide()->addGuidLayerToScene(4, 2);
    stepFrames(1);
    ASSERT_NE(dialog(), nullptr);
    tap(kOutside);
    stepFrames(1);
    EXPECT_EQ(dialog()->getLabel()->getString(), "two") << "a tap during the delay does nothing";
    // Step 2 has a delay of 0.3 s, so the same tap that did nothing before now turns the dialog to
    // step 3.
    stepSeconds(0.4f);
    tap(kOutside);
    stepFrames(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLabel()->getString(), "three");
    EXPECT_TRUE(guide()->getGuidStepInfo(4, 3).triggered);
    // Step 3 has no delay and its mustNext is -1, so this tap counts at once and closes the chain.
    tap(kOutside);
    stepFrames(1);
    EXPECT_FALSE(guide()->isInGuiding());

    startForced(4, 4);
    tap(kInside);
    stepFrames(1);
    EXPECT_EQ(guide()->m_forceLayer, nullptr);
    ASSERT_NE(dialog(), nullptr) << "a forced step whose next is a dialog hands over";
    EXPECT_EQ(dialog()->getLabel()->getString(), "two");
    // Step 4 left dialog 2 open. It is removed by hand so that the guide state checked after step
    // 5 belongs to step 5 alone.
    guide()->removeGuidLayerFromScene();

    startForced(4, 5);
    tap(kInside);
    stepFrames(1);
    EXPECT_FALSE(guide()->isInGuiding()) << "a next step that does not exist ends the chain";
}

TEST_F(GuideLayersTest, ForcedStepsFollowTheirButtonAndPropAndMakeTheGuidedPropFree) {
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    hud->showIn(MainViewLayer::kMapView);
    stepFrames(1);
    ui::Button* box = hud->Button_open_box;
    ASSERT_NE(box, nullptr);
    box->setVisible(true);
    int opened = 0;
    box->addClickEventListener([&](ui::Widget*) { ++opened; });
    const Vec2 boxAt = box->getParent()->convertToWorldSpace(box->getPosition());

    startForced(0, 1);
    // The configured origin (0, 0) is replaced by the button's place; only the size 130 by 120 is
    // kept. Subtracting half of it, (65, 60), centres the rectangle on the button.
    EXPECT_EQ(forced()->getMask()->getRectCanTouch().origin, forced()->convertToNodeSpace(boxAt) - Vec2(65, 60));
    tap(toWorld(300, 1250));
    stepFrames(1);
    EXPECT_EQ(opened, 0);
    tap(boxAt);
    stepFrames(1);
    EXPECT_EQ(opened, 1) << "the display's button beneath hears the guided touch";
    EXPECT_FALSE(guide()->isInGuiding());

    GameScene::prop_pick_Pos = {200, 150};
    // Starting from -1 shows that the 3 is set by this step and was not there before.
    guide()->m_freeGuideProp = -1;
    startForced(16, 1);
    EXPECT_EQ(guide()->m_freeGuideProp, 3);
    // The prop's screen x of 200 is 320 in the layer's space. Half of the 74 by 74 rectangle is
    // 37, so the origin is (320 - 37, 150 - 37) = (283, 113).
    EXPECT_EQ(forced()->getMask()->getRectCanTouch(), Rect(283, 113, 74, 74));
}

TEST_F(GuideLayersTest, TheFingerPointsAndBouncesByItsDirection) {
    struct Case {
        int direction;
        float rotation;
        Vec2 reach;
    };
    // Direction 5 stands for the values without a case of their own: the finger gets the rotation
    // of 8 but does not move.
    const Case cases[] = {{2, 0, {0, -40}}, {4, 90, {-40, 0}}, {6, 270, {40, 0}}, {8, 180, {0, 40}}, {5, 180, {0, 0}}};
    startForced(4, 0);
    const Rect rect(100, 100, 200, 100);
    for (const Case& c : cases) {
        forced()->setRectCanTouch(rect, c.direction);
        // One bounce takes a second: after half of it the finger is at its far point, after the
        // other half back at the centre. For direction 2 that is from (200, 150) to (200, 110) and
        // back.
        stepSeconds(0.5f);
        Sprite* finger = forced()->getFinger();
        EXPECT_FLOAT_EQ(finger->getRotation(), c.rotation) << c.direction;
        EXPECT_NEAR(finger->getPosition().x, rect.center().x + c.reach.x, 0.5f) << c.direction;
        EXPECT_NEAR(finger->getPosition().y, rect.center().y + c.reach.y, 0.5f) << c.direction;
        stepSeconds(0.5f);
        EXPECT_NEAR(finger->getPosition().x, rect.center().x, 0.5f) << c.direction << " comes back";
    }
}

TEST_F(GuideLayersTest, APictureDarkOutsideTheHoleAndClearInsideIt) {
    FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
    // Over white, black at 150 of 255 leaves 255 - 150 = 105 in each channel, which is the value
    // the last loop expects, give or take 4.
    addToScene(LayerColor::create({255, 255, 255, 255}));
    startForced(4, 8, 1.0f);
    const Screenshot shot;
    shot.image().savePng(tempPath("guide_hole.png"));
    // When the variable is set, its value is the directory that receives a second copy of the
    // picture.
    if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
        shot.image().savePng(std::string(keep) + "/guide_hole.png");
    // The hole is centred on the rectangle (480, 640), which is (360, 640) on the screen.
    // Only the highlight's pale glow lies over the white there.
    for (const Vec2 clear : {Vec2(360 - 60, 640), Vec2(360 + 60, 640 + 20)}) {
        // These points lie 60 to either side of the centre, while the touchable rectangle reaches
        // only 50, so the clear hole has to be wider than the rectangle itself.
        const Color3B colour = shot.at(clear);
        EXPECT_GT(std::min({colour.r, colour.g, colour.b}), 200) << clear.x << ", " << clear.y;
    }
    // Black at 150 of 255 over white.
    for (const Vec2 dark : {Vec2(20, 1260), Vec2(700, 20), Vec2(360, 900)})
        EXPECT_THAT(shot.at(dark), IsColor({105, 105, 105}, 4)) << dark.x << ", " << dark.y;
}
