/*
 * Drives popups through a small subclass of the base class, with and without a layout, and checks
 * what the rest of the game can see of them. The fixture records the shown and closed
 * notifications in the order they arrive, while the open count comes from the game data and the
 * sounds from the null audio backend. A test builds a popup with create(), puts it on the scene
 * with show(), then ends it by a direct call, a tap, the back key or the removal of its parent.
 * The last test leaves popups aside and steps the pop-in animation frame by frame.
 */
#include "engine/core/NotificationCenter.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widgets.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"

#include "tests/support/GameTest.h"
#include "tests/support/TouchCountingLayer.h"

#include <algorithm>

using namespace engine;

namespace {

/// A popup of the usual form: the base first, then its layout, whose close button closes it.
class TestPopup : public BaseViewLayer {
public:
    using BaseViewLayer::init;
    // With no argument the popup has no layout and so no close button, which is enough for tests
    // that call closeCallback() themselves.
    static TestPopup* create(const std::string& layout = {}) { return createObject<TestPopup>(layout); }

    // A false return makes create() yield null, but by then the base init has already run. A
    // missing layout therefore tests that a half-built popup leaves nothing counted.
    bool init(const std::string& layout) {
        if (!BaseViewLayer::init())
            return false;
        if (layout.empty())
            return true;
        ui::LoadedLayout* loaded = loadPopupLayout(layout);
        if (!loaded)
            return false;
        if (auto* close = ui::findChild<ui::Button>(loaded, "root/Image_bg/Button_close"))
            close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
        return true;
    }
};

/// What lies beneath a popup.
using Beneath = TouchCountingLayer;

// A full-screen root with a panel and a close button in its top right corner.
constexpr const char* kPopupLayout = R"({"size": [720, 1280], "children": [
    {"type": "Panel", "name": "root", "touchEnabled": true, "align": {"percentWidth": 100, "percentHeight": 100},
     "children": [{"type": "ImageView", "name": "Image_bg", "size": [400, 300], "position": [360, 640], "children": [
        {"type": "Button", "name": "Button_close", "size": [60, 60], "position": [370, 270]}]}]}]})";
// The panel is 400 by 300 and centred on (360, 640), so its lower left corner is (160, 490). The
// button's (370, 270) inside it becomes (530, 760) on screen. Change this along with the layout.
constexpr Vec2 kClosePoint{360 - 200 + 370, 640 - 150 + 270};
// The panel covers x 160 to 560 and y 490 to 790, so this point misses it but still falls on the
// full-screen root.
constexpr Vec2 kOutsidePanel{100, 100};

} // namespace

class BaseViewLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene();
        // Both observers append to one list, so a test can check the order across the two
        // notifications as well as their number.
        for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification}) {
            NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](Ref*) { m_posted.emplace_back(name); }, name);
        }
    }

    static int openCount() { return data()->map.m_openPopupCount; }
    static std::vector<std::string> effects() {
        return AudioEngine::getInstance()->getNullBackend().getEffectNames();
    }
    // Taking the list also empties it, so a later expectation in the same test sees just what was
    // posted since the last call.
    std::vector<std::string> takePosted() { return std::exchange(m_posted, {}); }

private:
    std::vector<std::string> m_posted;
};

TEST_F(BaseViewLayerTest, CountsEachPopupFromItsInitToItsCloseAndTellsTheScreensBeneath) {
    TestPopup* first = TestPopup::create();
    TestPopup* second = TestPopup::create();
    first->show();
    second->show();
    EXPECT_EQ(openCount(), 2);
    EXPECT_EQ(first->getParent(), scene());
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kBaseViewShownNotification, kBaseViewShownNotification}));

    second->closeCallback();
    stepFrames();
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(takePosted(), std::vector<std::string>{kBaseViewClosedNotification});
    // Effects pile up over the whole test, unlike the notifications: two openings, then one
    // closing.
    EXPECT_EQ(effects(), (std::vector<std::string>{"sound/ogg/SFX_menu_open.ogg", "sound/ogg/SFX_menu_open.ogg",
                                                   "sound/ogg/SFX_CloseMenu.ogg"}));
    EXPECT_EQ(first->getParent(), scene());
    // The popup left open still has its black backdrop at opacity 200.
    EXPECT_EQ(first->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(first->getOpacity(), 200);
}

TEST_F(BaseViewLayerTest, APopupCountsDownOnceWhateverWayItGoes) {
    // Closed twice (its button and the back key in one frame), or gone with its screen: each leaves the count right.
    const RefPtr<TestPopup> closedTwice(TestPopup::create());
    closedTwice->show();
    Layer* screen = addToScene(Layer::create());
    // This popup is never shown, merely added as a child, and still counts because counting starts
    // at init.
    screen->addChild(TestPopup::create());
    ASSERT_EQ(openCount(), 2);

    // The reference held above keeps the popup alive for the second call. The count is read before
    // a frame passes, so the first call must lower it from 2 to 1 at once and the second must
    // leave it there.
    closedTwice->closeCallback();
    closedTwice->closeCallback();
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(takePosted().size(), 3U);
    // The popup inside gets no closeCallback() here; leaving with its parent has to bring the
    // count from 1 to 0.
    screen->removeFromParent();
    stepFrames();
    EXPECT_EQ(openCount(), 0);
}

TEST_F(BaseViewLayerTest, ItsCloseButtonClosesIt) {
    writeResource("Popup.csb", kPopupLayout);
    const RefPtr<TestPopup> popup(TestPopup::create("Popup.csb"));
    popup->show();
    // Sixty frames are one second, twice what the pop-in checked at the end of this file takes to
    // settle, so the button is tapped at its resting place.
    stepFrames(60);
    tap(kClosePoint);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(openCount(), 0);
}

TEST_F(BaseViewLayerTest, TheBackKeyClosesOnlyTheTopmostPopup) {
    TestPopup* below = TestPopup::create();
    TestPopup* above = TestPopup::create();
    below->show();
    above->show();
    // Closing takes a popup off the scene, so these references are what makes getParent() valid to
    // call afterwards.
    const RefPtr<TestPopup> keepBelow(below);
    const RefPtr<TestPopup> keepAbove(above);

    // The release of a key other than back must leave both popups open.
    send(InputEvent::keyReleased(static_cast<KeyCode>(7)));
    EXPECT_EQ(openCount(), 2);

    pressBack();
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(above->getParent(), nullptr);
    EXPECT_EQ(below->getParent(), scene());
    // The list is returned by value, so it is kept in a variable to take begin() and end() from
    // the same object.
    const std::vector<std::string> played = effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/ogg/SFX_CloseMenu.ogg"), 1);

    pressBack();
    EXPECT_EQ(openCount(), 0);
    EXPECT_EQ(below->getParent(), nullptr);
    EXPECT_EQ(takePosted().back(), kBaseViewClosedNotification);
}

TEST_F(BaseViewLayerTest, APopupSwallowsTheTouchesMeantForTheScreenBeneath) {
    struct Case {
        const char* name;
        std::string layout;
        int touchesBeneath;
        int warnings;
    };
    std::string open = kPopupLayout;
    // The number 22 is the exact length of the text searched for, including the comma and the
    // space after it. If the layout above is reworded and the text is not found, replace() throws
    // std::out_of_range.
    open.replace(open.find(R"("touchEnabled": true, )"), 22, "");
    // The first case is the control: it shows that the tap does reach the layer when nothing
    // covers it.
    const Case cases[] = {
        {"no popup", "", 1, 0},
        {"root touch-enabled", kPopupLayout, 0, 0},
        // A layout that forgot it is logged and mended rather than leaking touches.
        {"root left off", open, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        Beneath* beneath = addToScene(Beneath::create());
        if (!c.layout.empty()) {
            writeResource("Popup.csb", c.layout);
            TestPopup* popup = TestPopup::create("Popup.csb");
            ASSERT_NE(popup, nullptr);
            popup->show();
        }
        // The tap misses the panel, so it is the root that must stop it, even in the case where
        // the layout leaves its touch switch out.
        tap(kOutsidePanel);
        EXPECT_EQ(beneath->touches, c.touchesBeneath);
        EXPECT_EQ(countLogged("W/Popup: the root of Popup.csb takes no touches"), c.warnings);
    }
}

// Both layouts fail after the base init has run, one because the file is absent and one because
// its top widget is called "panel". The count must still end at 0.
TEST_F(BaseViewLayerTest, APopupWhoseLayoutIsMissingOrRootlessIsNotBuiltAndNotCounted) {
    writeResource("Rootless.csb", R"({"size": [720, 1280], "children": [{"type": "Panel", "name": "panel"}]})");
    EXPECT_EQ(TestPopup::create("Missing.csb"), nullptr);
    EXPECT_EQ(TestPopup::create("Rootless.csb"), nullptr);
    stepFrames();
    EXPECT_EQ(openCount(), 0);
    EXPECT_EQ(countLogged("W/Popup: Rootless.csb has no widget \"root\""), 1);
}

TEST_F(BaseViewLayerTest, ThePopInHidesThePanelAtHalfSizeThenOvershootsAndSettles) {
    Node* panel = addToScene(Node::create());
    Util::popView(panel);
    struct Step {
        int frames;
        bool visible;
        float scale;
    };
    // At 60 frames a second; each step counts from the last.
    const Step steps[] = {{5, false, 0.5f}, {1, true, 0.5f}, {6, true, 1.06f}, {6, true, 1.0f}, {6, true, 1.03f},
                          {6, true, 1.0f}, {30, true, 1.0f}};
    // Added up, the panel is hidden at frame 5, appears at half size at frame 6, peaks at 1.06 at
    // frame 12, is back to 1.0 at 18, rises to 1.03 at 24 and rests at 1.0 from 30 to 60.
    for (const Step& step : steps) {
        stepFrames(step.frames);
        EXPECT_EQ(panel->isVisible(), step.visible);
        EXPECT_NEAR(panel->getScaleX(), step.scale, 1e-3f);
    }
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0);

    // There is nothing to compare here: the call has to accept a null node and return.
    Util::jellyAction(nullptr, 0.5f, 1.0f, 1.1f);
    EXPECT_EQ(Util::toStirng(-5), "-5");
    EXPECT_EQ(Util::toStirng(0), "0");
}
