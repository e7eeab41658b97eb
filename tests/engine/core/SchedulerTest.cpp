/*
 * Checks timers and updates by the exact frames they fire on. Ticker notes the frame number and
 * the time step of each call, and the fixture puts one into the scene. The stepping helpers run 60
 * frames per second, so 0.5 s is frame 30.
 */
#include "engine/core/Actions.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::FloatNear;

namespace {

class Ticker : public Node {
public:
    void note(float dt) {
        frames.push_back(static_cast<int>(Director::getInstance()->getTotalFrames()));
        steps.push_back(dt);
    }
    // Unschedules the very timer that is calling it and then goes on using the node.
    void noteOnce(float dt) {
        unschedule(&Ticker::noteOnce);
        note(dt);
    }
    // Schedules itself again from its own call; 0.05 s is three frames.
    void noteAndRearm(float dt) {
        scheduleOnce(&Ticker::noteAndRearm, 0.05f);
        note(dt);
    }

    std::vector<int> frames;
    std::vector<float> steps;
};

class SchedulerTest : public EngineTest {
protected:
    Ticker* ticker = addToScene(createObject<Ticker>());
};

TEST_F(SchedulerTest, TimerHonoursDelayIntervalAndCount) {
    // The count of 3 is the number of calls in all. The first comes after the delay of 30 frames
    // and reports that full 0.5 s, the others follow 12 frames apart.
    ticker->schedule(&Ticker::note, 0.2f, 3, 0.5f);
    stepSeconds(3);
    EXPECT_THAT(ticker->frames, ElementsAre(30, 42, 54));
    EXPECT_THAT(ticker->steps, ElementsAre(FloatNear(0.5f, 1e-4f), FloatNear(0.2f, 1e-4f), FloatNear(0.2f, 1e-4f)));
    EXPECT_FALSE(ticker->isScheduled(&Ticker::note));
}

TEST_F(SchedulerTest, SecondsDoNotDriftUnderUnevenFrames) {
    ticker->schedule(&Ticker::note, 1.0f);
    // 1000 frames of 0.07 s are 70 s. Were the time past each second thrown away, every call would
    // take 15 frames and only 66 would come.
    for (int frame = 0; frame < 1000; ++frame)
        director()->tick(0.07f);
    EXPECT_EQ(ticker->frames.size(), 70u);
}

TEST_F(SchedulerTest, SchedulingAgainChangesTheIntervalAndFiresOnce) {
    ticker->schedule(&Ticker::noteOnce, 1.0f);
    stepFrames(10);
    // The ten frames already waited still count: it fires on frame 30, not 40.
    ticker->schedule(&Ticker::noteOnce, 0.5f);
    stepSeconds(3);
    EXPECT_THAT(ticker->frames, ElementsAre(30));
}

TEST_F(SchedulerTest, ZeroDelayFromAnActionMeansTheNextFrame) {
    // The action runs in frame 1, so the zero delay gives frame 2, and rearming gives 5 and 8.
    ticker->runAction(CallFunc::create([this] { ticker->scheduleOnce(&Ticker::noteAndRearm, 0); }));
    stepFrames(8);
    EXPECT_THAT(ticker->frames, ElementsAre(2, 5, 8));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndMayCancelEachOther) {
    Scheduler* scheduler = director()->getScheduler();
    const auto a = makeRef<Ref>(), b = makeRef<Ref>(), c = makeRef<Ref>();
    std::string order;
    scheduler->scheduleUpdate(
        a, [&](float) { order += 'a'; }, 5);
    scheduler->scheduleUpdate(
        b, [&](float) { order += 'b'; }, 5);
    scheduler->scheduleUpdate(
        c,
        [&](float) {
            order += 'c';
            // False in the first frame, which gives "cab". In the second, c runs first and cancels
            // a, which must be skipped in that same frame.
            if (order.size() > 1)
                scheduler->unscheduleAllForTarget(a);
        },
        -1);
    stepFrames(2);
    EXPECT_EQ(order, "cabcb");
}

TEST_F(SchedulerTest, ManagerTicksUntilPausedOrDestroyed) {
    Scheduler* scheduler = director()->getScheduler();
    RefPtr<Ref> manager = makeRef<Ref>();
    scheduler->schedule(manager, "tick", [this](float dt) { ticker->note(dt); }, {1});
    stepSeconds(1.5f);
    // Paused half-way through the second interval, at frame 90. After 300 idle frames the
    // remaining 30 lead to frame 420, and destroying the manager prevents a call at 480.
    scheduler->pauseTarget(manager);
    stepSeconds(5);
    scheduler->resumeTarget(manager);
    stepSeconds(1);
    manager = nullptr;
    stepSeconds(5);
    EXPECT_THAT(ticker->frames, ElementsAre(60, 420));
}

} // namespace
