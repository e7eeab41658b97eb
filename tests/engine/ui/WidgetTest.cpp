/*
 * Covers what widgets do with touches: which one is hit, which phases it reports, when a click
 * follows, and what happens when a widget is switched off, covered or removed in the middle of a
 * touch. The fixture nests a target in a plain node inside a panel, so that transforms, visibility
 * and clipping have to work through an ancestor that is no widget. The last tests turn to layouts,
 * whose requested passes run as frames are stepped.
 */
#include "engine/base/WeakPtr.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;
using Phase = Widget::TouchEventType;

namespace {

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        target->addTouchEventListener([this](Widget*, Phase phase) { phases.push_back(phase); });
    }

    static constexpr Vec2 kInside{150, 150};
    static constexpr Vec2 kOutside{350, 350};

    int clicks = 0;
    std::vector<Phase> phases;
    Layout* panel = place(Layout::create(), scene(), {0, 0, 400, 400});
    // Has no size of its own, yet touches must still reach the target inside it. The panel, this
    // node and the target must be declared in this order, since each is the parent of the next.
    Node* holder = place(Node::create(), panel, {});
    Widget* target = addTarget(holder, {100, 100, 100, 100}, clicks);
};

TEST_F(WidgetTest, ClicksOnlyWhenTheFingerLiftsOnIt) {
    drag(kInside, kOutside, 1);
    EXPECT_THAT(std::exchange(phases, {}), ElementsAre(Phase::Began, Phase::Moved, Phase::Cancelled));
    touchDown(kInside);
    // Lifts outside without any move before it, so the position of the lift itself must be tested.
    touchUp(kOutside);
    touchDown(kInside);
    send(InputEvent::touch(InputEvent::Type::TouchCancelled, kInside));
    EXPECT_EQ(clicks, 0);

    phases.clear();
    touchDown(kInside);
    touchMove(kOutside);
    // Leaving the box only takes the highlight away. The touch stays with the target, so coming
    // back restores the highlight and the lift clicks.
    EXPECT_FALSE(target->isHighlighted());
    touchMove(kInside);
    EXPECT_TRUE(target->isHighlighted());
    touchUp(kInside);
    EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Moved, Phase::Moved, Phase::Ended));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(target->isHighlighted());
}

TEST_F(WidgetTest, HitTestFollowsRotatedScaledAndMirroredParents) {
    panel->setPosition(100, 500);
    panel->setRotation(90);
    holder->setScale(-2, 0.5f);
    // The target's x of 100 to 200 now runs up the screen from 700 to 900, its y to the right from 150 to 200.
    for (const Vec2 miss : {Vec2(145, 800), Vec2(205, 800), Vec2(175, 695), Vec2(175, 905), kInside})
        tap(miss);
    EXPECT_EQ(clicks, 0);
    tap({155, 705});
    tap({195, 895});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ALeastTouchSizeGrowsTheTouchBoxRoundItsCentreButNotPastAClippingPanel) {
    // 100 × 100 at (100, 100); a least size of 160 × 80 reaches 30 px further left and right, and no higher.
    target->setMinTouchSize({160, 80});
    // In the target's own coordinates: (160 - 100) / 2 = 30 px are added on each side, while the
    // height stays 100 because 80 is less.
    EXPECT_EQ(target->getTouchBox(), Rect(-30, 0, 160, 100));
    for (const Vec2 miss : {Vec2(65, 150), Vec2(235, 150), Vec2(150, 95), Vec2(150, 205)})
        tap(miss);
    EXPECT_EQ(clicks, 0);
    tap({75, 150});
    tap({225, 150});
    EXPECT_EQ(clicks, 2);
    // The panel clips to its own box.
    panel->setContentSize({210, 400});
    panel->setClippingEnabled(true);
    // Inside the widened box, which reaches x 230, but beyond the panel's edge at 210.
    tap({215, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(static_cast<Widget*>(target->clone())->getMinTouchSize(), Size(160, 80));
}

TEST_F(WidgetTest, TakesNoTouchWhereItCannotBeSeenOrUsed) {
    const std::pair<const char*, std::function<void(bool)>> obstacles[] = {
        {"hidden", [&](bool on) { target->setVisible(!on); }},
        {"disabled", [&](bool on) { target->setEnabled(!on); }},
        {"not touchable", [&](bool on) { target->setTouchEnabled(!on); }},
        {"hidden parent", [&](bool on) { holder->setVisible(!on); }},
        {"disabled ancestor", [&](bool on) { panel->setEnabled(!on); }},
        {"parent scaled to nothing", [&](bool on) { holder->setScale(on ? 0 : 1); }},
        {"clipped away", [&](bool on) { panel->setClippingEnabled(on); }},
    };
    // Leaves the touch point (150, 150) outside the panel, which matters only once clipping is on.
    panel->setContentSize({120, 120});
    for (const auto& [name, obstruct] : obstacles) {
        SCOPED_TRACE(name);
        phases.clear();
        obstruct(true);
        tap(kInside);
        obstruct(false);
        tap(kInside);
        // One pair for two taps: the obstructed tap reported nothing and the next one, with the
        // obstacle lifted, worked.
        EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Ended));
    }
}

TEST_F(WidgetTest, SwitchedOffUnderTheFingerItCancels) {
    for (const auto setter : {&Widget::setEnabled, &Widget::setTouchEnabled}) {
        phases.clear();
        touchDown(kInside);
        // Happens while the finger is down, so the touch must close with Cancelled, and the lift
        // after it must add neither Ended nor a click.
        std::invoke(setter, target, false);
        touchUp(kInside);
        std::invoke(setter, target, true);
        EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Cancelled));
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, SwallowsUnlessToldOtherwise) {
    int coverClicks = 0;
    // Added to the panel after the holder, so it lies above the target and is offered the touch
    // first.
    Widget* cover = addTarget(panel, {0, 0, 400, 400}, coverClicks);
    tap(kInside);
    EXPECT_EQ(clicks, 0);
    cover->setSwallowTouches(false);
    tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 2);
}

TEST_F(WidgetTest, AnswersAgainAfterRemovalWithCleanUpAndDuringThePause) {
    // Keeps the target alive between its removal and its return to the holder.
    const RefPtr<Widget> kept = target;
    touchDown(kInside);
    target->removeFromParent();
    EXPECT_FALSE(target->isHighlighted());
    touchUp(kInside);

    holder->addChild(target);
    director()->pause();
    // The single click counted below is this one: the touch cut off by the removal gave none, and
    // the pause does not hold touches back.
    tap(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AHandlerMayRemoveTheWholePopup) {
    const WeakPtr<Widget> watched = target;
    stepFrames();
    target->addTouchEventListener([this](Widget* sender, Phase phase) {
        if (phase == Phase::Ended) {
            panel->removeFromParent();
            // Clears the listener while it is running, and the next line still uses its captured
            // pointer, so the callable has to outlive its own removal.
            sender->addTouchEventListener(nullptr);
            phases.push_back(phase);
        }
    });
    tap(kInside);
    // The click still counts although the popup left the scene during Ended, and the target is
    // destroyed once the touch is over.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(watched.isDestroyed());
}

TEST_F(WidgetTest, AnAncestorInterceptsThroughPlainNodesAndCanCancelTheClick) {
    struct Interceptor : Layout {
        void interceptTouchEvent(Phase phase, Widget* sender, Touch* touch) override {
            heard.push_back(phase);
            // Taking the highlight away is what prevents the click: a move of 6 px is over the
            // limit and one of 4 px is not. The lift is still heard as Ended.
            if (touch->getLocation().distance(sender->getTouchBeganPosition()) > 5)
                sender->setHighlighted(false);
        }
        std::vector<Phase> heard;
    };
    auto* outer = addToScene(createObject<Interceptor>());
    // The holder between panel and target is a plain node, so the search for interceptors must
    // pass through it.
    panel->moveToParent(outer);

    drag(kInside, kInside + Vec2(0, 6), 1);
    EXPECT_THAT(outer->heard, ElementsAre(Phase::Began, Phase::Moved, Phase::Ended));
    EXPECT_EQ(clicks, 0);
    drag(kInside, kInside + Vec2(0, 4), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ARequestedLayoutRunsOnceInTheFrameEvenWhenPaused) {
    struct Counting : Layout {
        void doLayout() override { ++passes; }
        int passes = 0;
    };
    auto* counting = createObject<Counting>();
    counting->addChild(Node::create());
    addToScene(counting);
    EXPECT_EQ(counting->passes, 1);

    director()->pause();
    // Two changes ask for a layout, yet the three frames bring only one more pass, from 1 to 2, in
    // spite of the pause.
    counting->addChild(Node::create());
    counting->setContentSize({10, 10});
    stepFrames(3);
    EXPECT_EQ(counting->passes, 2);

    // Leaves a request pending for a panel that is no longer in the scene; the next frame has to
    // cope with it.
    counting->requestDoLayout();
    counting->removeFromParent();
    stepFrames();
}

TEST_F(WidgetTest, ALinearPanelLinesUpTheBoxesOfItsChildren) {
    Layout* line = place(Layout::create(), scene(), {0, 0, 200, 300});
    Widget* first = place(Widget::create(), line, {0, 0, 100, 40});
    Widget* second = place(Widget::create(), line, {0, 0, 20, 30});
    second->setAnchorPoint({0.5f, 0.5f});
    second->setScale(2);
    line->setLayoutType(Layout::Type::Vertical);
    line->setSpacing(10);
    line->setGravity(Layout::Gravity::Center);
    stepFrames();
    EXPECT_EQ(first->getBoundingBox(), Rect(50, 260, 100, 40));
    // Scaled by 2, the second box is 40 x 60. From the top of 300 go 40 for the first box, 10 for
    // the gap and 60 for this one, which leaves y 190; centred in 200, its x is 80. The anchor in
    // its middle must not shift the box.
    EXPECT_EQ(second->getBoundingBox(), Rect(80, 190, 40, 60));

    first->setContentSize({100, 50});
    stepFrames();
    EXPECT_EQ(second->getBoundingBox(), Rect(80, 180, 40, 60));

    line->setLayoutType(Layout::Type::Horizontal);
    line->setGravity(Layout::Gravity::End);
    stepFrames();
    // In a row the second box starts at 100 + 10 = 110, and End places it at the bottom, y 0.
    EXPECT_EQ(second->getBoundingBox(), Rect(110, 0, 40, 60));
}

} // namespace
