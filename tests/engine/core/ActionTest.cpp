/*
 * Runs actions on sprites frame by frame and compares positions, scales, colours and frame numbers
 * with values worked out by hand. A frame lasts 1/60 s, so 0.1 s is six frames. Each node starts
 * at (10, 20), and its action takes its first step in the next frame, with that frame's full time.
 * Where the moment matters, noteFrame() puts a callback into the action that records the frame it
 * ran in.
 */
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteActions.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class ActionTest : public EngineTest {
protected:
    static Sprite* run(Action* action) {
        Sprite* node = addToScene(Sprite::create());
        node->setPosition(10, 20);
        node->runAction(action);
        return node;
    }

    Action* noteFrame() {
        return CallFunc::create([this] { frames.push_back(static_cast<int>(director()->getTotalFrames())); });
    }

    std::vector<int> frames;
};

// Each case lasts 0.2 s, or 12 frames: it is read after 6, must still be running after 11, and
// must hit its end value exactly on the 12th and let go of the node.
TEST_F(ActionTest, TimedActionsPassTheirMidpointAndEndExactly) {
    using Read = float (*)(Node*);
    const Read x = [](Node* n) { return n->getPositionX(); };
    const Read y = [](Node* n) { return n->getPositionY(); };
    const Read scaleY = [](Node* n) { return n->getScaleY(); };
    const Read angle = [](Node* n) { return n->getRotation(); };
    const Read opacity = [](Node* n) -> float { return n->getOpacity(); };
    const Read green = [](Node* n) -> float { return n->getColor().g; };
    const auto slide = [] { return MoveBy::create(0.2f, {100, 0}); };
    const struct {
        const char* name;
        // Holds the action across cases; the frames stepped for the first case would otherwise
        // free the rest from the pool.
        RefPtr<Action> action;
        Read read;
        float halfway, end;
    } cases[] = {
        {"MoveTo", MoveTo::create(0.2f, {0.3f, 0}), x, 5.15f, 0.3f},
        {"MoveBy reversed", slide()->reverse(), x, -40, -90},
        {"ScaleTo", ScaleTo::create(0.2f, 2, 0.7f), scaleY, 0.85f, 0.7f},
        {"ScaleBy reversed", ScaleBy::create(0.2f, 4)->reverse(), scaleY, 0.625f, 0.25f},
        {"RotateTo", RotateTo::create(0.2f, 330), angle, 345, 330},
        {"RotateBy", RotateBy::create(0.2f, 360), angle, 180, 360},
        {"FadeTo", FadeTo::create(0.2f, 5), opacity, 130, 5},
        {"FadeIn reversed", FadeIn::create(0.2f)->reverse(), opacity, 127.5f, 0},
        {"TintTo", TintTo::create(0.2f, {0, 55, 0}), green, 155, 55},
        {"TintBy", TintBy::create(0.2f, 0, -100, 0), green, 205, 155},
        {"BezierBy", BezierBy::create(0.2f, {{0, 80}, {0, 80}, {50, 0}}), y, 80, 20},
        {"BezierTo", BezierTo::create(0.2f, {{10, 0}, {90, 0}, {90, 0}}), x, 50, 90},
        {"JumpBy", JumpBy::create(0.2f, {0, 10}, 50, 1), y, 75, 30},
        {"EaseIn", EaseIn::create(slide(), 2), x, 35, 110},
        {"EaseIn reversed", EaseIn::create(slide(), 2)->reverse(), x, -65, -90},
        {"EaseOut", EaseOut::create(slide(), 2), x, 80.7f, 110},
        {"EaseInOut without a rate", EaseInOut::create(slide(), 0), x, 60, 110},
        {"sine in", EaseSineIn::create(slide()), x, 39.3f, 110},
        {"exponential out", EaseExponentialOut::create(slide()), x, 107, 110},
        {"back out through a spawn", EaseBackOut::create(Spawn::create(slide(), DelayTime::create(0.1f))), x, 118.8f,
         110},
        {"elastic out", EaseElasticOut::create(slide()), x, 111.5f, 110},
        {"bounce out", EaseBounceOut::create(slide()), x, 86.6f, 110},
        {"Repeat", Repeat::create(MoveBy::create(0.04f, {10, 0}), 5), x, 35, 60},
        {"Sequence reversed", Sequence::create(MoveBy::create(0.15f, {30, 0}), DelayTime::create(0.05f))->reverse(), x,
         0, -20},
        {"Spawn reversed", Spawn::create(MoveBy::create(0.1f, {30, 0}), DelayTime::create(0.2f))->reverse(), x, 10,
         -20},
    };
    // Halfway values include the start, x = 10, y = 20. RotateTo 330 takes the short way down from
    // 360, passing 345. A reversed EaseIn runs its curve backwards in time: 1 - 0.5² = 0.75 of
    // -100 gives -65, whereas EaseOut with rate 2 gives √0.5, or 80.7. A reversed Spawn waits
    // first, since its shorter member was padded at the end, so x is still 10 at the middle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = run(c.action);
        stepFrames(6);
        // The tolerance is half a percent of the value, enough for an opacity of 127.5 read as a
        // whole number.
        EXPECT_NEAR(c.read(node), c.halfway, std::abs(c.halfway) * 0.005f + 0.001f);
        stepFrames(5);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        stepFrames();
        EXPECT_EQ(c.read(node), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
}

// The delay ends on frame 6, which also shows the node; the four scales then end on frames 12, 18,
// 24 and 30. The closing callback runs in the same frame as the last scale.
TEST_F(ActionTest, PopInHitsEachScaleOnItsFrame) {
    const std::vector<float> scales{1.06f, 1.0f, 1.03f, 1.0f};
    std::vector<Action*> steps{Hide::create(), DelayTime::create(0.1f), Show::create()};
    for (const float scale : scales)
        steps.push_back(ScaleTo::create(0.1f, scale));
    steps.push_back(noteFrame());
    Node* node = run(Sequence::create(steps));

    stepFrames(5);
    EXPECT_FALSE(node->isVisible());
    stepFrames();
    EXPECT_TRUE(node->isVisible());
    for (const float scale : scales) {
        stepFrames(6);
        EXPECT_FLOAT_EQ(node->getScale(), scale);
    }
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_THAT(frames, ElementsAre(30));
}

// Rounds end at 25, 50, 75 and 100 ms, which fall in frames 2, 3, 5 and 6. Dropping the time left
// over at the end of a round would give every second frame instead. After 60.1 s in all, 60.1 /
// 0.025 = 2404 rounds have ended.
TEST_F(ActionTest, LeftoverTimeCarriesThroughSequencesAndRepeats) {
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.025f), noteFrame())));
    stepFrames(6);
    EXPECT_THAT(frames, ElementsAre(2, 3, 5, 6));
    stepSeconds(60);
    EXPECT_EQ(frames.size(), 2404u);
}

TEST_F(ActionTest, FirstStepIsNeverInsideRunActionOrTheStepThatStartedIt) {
    Node* other = addToScene(Node::create());
    // The outer call fires in frame 1. The action it starts has no length, yet it waits for frame
    // 2.
    run(delayedCall(0, [&] { other->runAction(Sequence::create(DelayTime::create(0), noteFrame())); }));
    stepFrames(3);
    EXPECT_THAT(frames, ElementsAre(2));
}

// The move ends after 15 frames and the scale after 21. A position set in between must stay, so
// the finished move may not write its end value again. The callback waits for the longer member.
TEST_F(ActionTest, ShortSpawnMemberFinishesAndLetsGo) {
    Node* node =
        run(Sequence::create(Spawn::create(MoveTo::create(0.25f, {50, 50}), ScaleTo::create(0.35f, 2)), noteFrame()));
    stepSeconds(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    node->setPosition(1, 1);
    stepSeconds(1);
    EXPECT_EQ(node->getPosition(), Vec2(1, 1));
    EXPECT_THAT(frames, ElementsAre(21));
}

TEST_F(ActionTest, EaseBendsTheDelaysInsideIt) {
    Node* node = run(
        EaseIn::create(Spawn::create(MoveBy::create(1, {1, 0}),
                                     Sequence::create(DelayTime::create(0.25f), noteFrame(), FadeOut::create(0.75f))),
                       2));
    stepSeconds(1);
    EXPECT_THAT(frames, ElementsAre(30));
    EXPECT_EQ(node->getOpacity(), 0);
}

// The move has to read its start anew each round, after Place has put the node back. A quarter
// into the fourth round it has gone 150 of 600, leaving 450.
TEST_F(ActionTest, EndlessLoopReplacesItsNodeEachRound) {
    Node* cloud = run(RepeatForever::create(Sequence::create(Place::create({600, 0}), MoveTo::create(1, {0, 0}))));
    stepFrames(3 * 60 + 15);
    EXPECT_THAT(cloud->getPosition(), IsNear({450, 0}));
}

TEST_F(ActionTest, TagsFindAndStopOneOfSeveralParallelActions) {
    Action* spin = RepeatForever::create(RotateBy::create(1, 60));
    spin->setTag(100);
    Node* node = run(spin);
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(10);
    EXPECT_EQ(node->getActionByTag(100), spin);
    // The spin stops at 10 degrees after 10 frames, while the move goes on for all 20 and reaches
    // x = 30.
    node->stopActionByTag(100);
    stepFrames(10);
    EXPECT_NEAR(node->getRotation(), 10, 0.01);
    EXPECT_THAT(node->getPosition(), IsNear({30, 20}));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// One step object appears twice in a sequence that two nodes run eight frames apart. Progress
// therefore has to be kept per run, not in the action. The null between the steps is skipped.
TEST_F(ActionTest, OneActionServesSeveralNodesAndSteps) {
    Action* step = MoveBy::create(0.1f, {5, 0});
    const RefPtr<Action> twice = Sequence::create(step, nullptr, step);
    Node* first = run(twice);
    stepFrames(8);
    Node* second = run(twice);
    stepFrames(12);
    EXPECT_EQ(first->getPositionX(), 20);
    EXPECT_EQ(second->getPositionX(), 20);
}

// The second shake begins while the first has the node displaced. If it took that position as
// home, the node would end up off its place.
TEST_F(ActionTest, OverlappingShakesLeaveTheNodeWhereItWas) {
    Node* node = run(Shake::create(1.2f, 10, 5));
    stepFrames(20);
    EXPECT_NE(node->getPosition(), Vec2(10, 20));
    EXPECT_THAT(node->getPosition(), IsNear({10, 20}, 10));
    node->runAction(Shake::create(1.2f, 10, 5));
    stepSeconds(1.2f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

// Two blinks in 1 s make quarters of 15 frames: hidden, shown, hidden, shown. The looks fall on
// frames 5, 20, 35 and 60, and the flip follows in the frame where the blink ends.
TEST_F(ActionTest, BlinkEndsAsVisibleAsItBegan) {
    Node* node = run(Sequence::create(Blink::create(1, 2), FlipX::create(true)));
    std::vector<bool> seen;
    for (const int wait : {5, 15, 15, 25}) {
        stepFrames(wait);
        seen.push_back(node->isVisible());
    }
    EXPECT_THAT(seen, ElementsAre(false, true, false, true));
    EXPECT_TRUE(static_cast<Sprite*>(node)->isFlippedX());
}

TEST_F(ActionTest, AnimateShowsEachFrameThenRestoresOrKeeps) {
    const RefPtr<Animation> animation =
        Animation::create({makeFrame({2, 2}, colors::Red), makeFrame({3, 3}, colors::Red)}, 0.1f);
    for (const bool restore : {true, false}) {
        animation->setRestoreOriginalFrame(restore);
        Sprite* sprite = run(Animate::create(animation));
        // Set after runAction but before the first step. The restored width of 1 shows that the
        // original frame is noted at the first step.
        sprite->setSpriteFrame(makeFrame({1, 1}, colors::Red));
        std::vector<float> widths;
        for (const int wait : {5, 1, 6}) {
            stepFrames(wait);
            widths.push_back(sprite->getContentSize().width);
        }
        EXPECT_THAT(widths, ElementsAre(2, 3, restore ? 1 : 3));
    }
}

} // namespace
