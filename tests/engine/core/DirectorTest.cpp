/*
 * Checks what the director does in one frame and in which order, and what still runs when it is
 * paused or stopped. startEverything() registers one callback for each kind of work, and each
 * appends its name to calls, so the list shows both order and omissions. The other tests cover the
 * limit on a frame's length, the mapping from window to design coordinates, and tasks posted from
 * other threads.
 */
#include "engine/core/Actions.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

#include <thread>

using namespace engine;
using testing::ElementsAre;

namespace {

class DirectorTest : public EngineTest {
protected:
    /// One of everything a frame runs, each noting its name.
    void startEverything() {
        Node* node = addToScene(Node::create());
        // A task runs once, while the timer, update and action come back every frame; this
        // explains the counts in the tests below.
        runOnMainThread([this] { calls.push_back("task"); });
        node->schedule("timer", [this](float) { calls.push_back("timer"); });
        director()->getScheduler()->scheduleUpdate(node, [this](float) { calls.push_back("update"); });
        node->runAction(RepeatForever::create(CallFunc::create([this] { calls.push_back("action"); })));
        addToScene(Layer::create())->listenToKeys()->onKeyReleased = [this](KeyCode) { calls.push_back("input"); };
    }

    std::vector<std::string> calls;
};

TEST_F(DirectorTest, FrameRunsItsPhasesInOrder) {
    startEverything();
    // Asked for before the key press, yet it is answered last in the frame, and the callback comes
    // even when nothing could be saved.
    director()->captureScreen("shot.png", [this](bool saved, const std::string& path) {
        calls.push_back("capture");
        EXPECT_FALSE(saved) << "there is no renderer";
        EXPECT_EQ(path, tempPath("data/shot.png"));
    });
    pressBack();
    EXPECT_THAT(calls, ElementsAre("input", "action", "update", "timer", "task", "capture"));
}

TEST_F(DirectorTest, PauseHoldsTimeButKeepsInputAndResumesFromAHandler) {
    startEverything();
    Node* mover = addToScene(Node::create());
    mover->runAction(MoveBy::create(1, {60, 0}));
    addToScene(Layer::create())->listenToTouches(true)->onTouchEnded = [](Touch*) { director()->resume(); };

    director()->pause();
    pressBack();
    stepFrames(30);
    EXPECT_THAT(calls, ElementsAre("input", "task"));

    // The mover makes 60 units a second, so x = 1 is a single frame's step: the 30 paused frames
    // are not caught up.
    tap({1, 1});
    EXPECT_THAT(mover->getPosition(), IsNear({1, 0}));
}

TEST_F(DirectorTest, NothingRunsInTheBackground) {
    startEverything();
    director()->stopAnimation();
    stepFrames(5);
    EXPECT_TRUE(calls.empty());
    director()->startAnimation();
    stepFrames();
    // Action, update, timer and the task, which was kept while stopped. No key was pressed, so
    // input is missing.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(DirectorTest, StalledFrameIsClamped) {
    float seen = 0;
    scene()->schedule("dt", [&](float dt) { seen = dt; });
    director()->tick(45);
    EXPECT_EQ(seen, Director::kMaxFrameSeconds);
}

TEST_F(DirectorTest, DesignAreaIsStretchedOverTheFrame) {
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2());
    View& view = *director()->getView();
    EXPECT_EQ(view.toWorld({90, 160}), Vec2(180, 960));
    // Width and height scale separately, and the new size counts from the next conversion.
    view.frameSize = {1000, 500};
    EXPECT_EQ(view.toWorld({1000, 500}), Vec2(720, 0));
}

// The counter needs no lock because the tasks touch it on the main thread. A task run elsewhere
// would add nothing, and the total of 2 * 500 would not be reached. The check does not return on
// failure, so both threads are joined in any case.
TEST_F(DirectorTest, TasksFromOtherThreadsRunOnTheMainThread) {
    int done = 0;
    const auto post = [&done, mainThread = std::this_thread::get_id()] {
        for (int i = 0; i < 500; ++i)
            runOnMainThread([&done, mainThread] { done += std::this_thread::get_id() == mainThread; });
    };
    std::thread first(post), second(post);
    EXPECT_TRUE(stepUntil([&] { return done == 1000; }));
    first.join();
    second.join();
}

} // namespace
