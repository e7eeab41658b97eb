// Most of these show their worth in the sanitizer build.
#include "engine/core/Actions.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Events = std::vector<std::string>;

class Popup : public Layer {
public:
    // Takes and drops a reference to the object while it is already being destroyed. The count
    // rises from zero and falls back to it, and that must not start a second destruction. If it
    // did, "destroyed" would be noted twice and the exact event lists below would fail.
    ~Popup() override {
        const RefPtr<Popup> brieflyHeld = this;
        m_events->push_back("destroyed");
    }

    using Layer::init;
    // Stores the event list before reporting the result, so that a popup whose init fails can
    // still note its destruction.
    bool init(Events* events, bool succeeds = true) {
        m_events = events;
        return succeeds;
    }

    // Uses m_events after the popup has left its parent, so something must keep the object alive
    // until this returns. The order "closed", "destroyed" is the proof.
    void close() {
        removeFromParent();
        m_events->push_back("closed");
    }

private:
    Events* m_events = nullptr;
};

class LifetimeTest : public EngineTest {
protected:
    Events events;
};

TEST_F(LifetimeTest, CreatedObjectsLastUntilTheFrameEndsUnlessHeld) {
    // With a failing init the caller gets null and the half-made popup is destroyed at once, which
    // leaves exactly one event.
    EXPECT_EQ(createObject<Popup>(&events, false), nullptr);
    EXPECT_EQ(events.size(), 1u);

    const WeakPtr<Node> loose = Node::create();
    const WeakPtr<Node> held = addToScene(Node::create());
    EXPECT_TRUE(loose.get());
    // The end of the frame lets go of what create handed out. The loose node has no other owner
    // and dies; the held one is left with the scene's single reference.
    stepFrames();
    EXPECT_FALSE(loose.get());
    EXPECT_EQ(held.get()->getReferenceCount(), 1);
}

TEST_F(LifetimeTest, PopupClosedFromAChildsCallbackLivesUntilItReturns) {
    using Close = std::function<void()>;
    const struct {
        const char* name;
        std::function<void(Layer*, Close)> trigger;
    } cases[] = {
        {"touch",
         [](Layer* child, Close close) {
             child->listenToTouches(true)->onTouchEnded = [=](Touch*) { close(); };
             tap({1, 1});
         }},
        {"key",
         [](Layer* child, Close close) {
             child->listenToKeys()->onKeyReleased = [=](KeyCode) { close(); };
             pressBack();
         }},
        {"action", [](Layer* child, Close close) { child->runAction(RepeatForever::create(CallFunc::create(close))); }},
        {"timer", [](Layer* child, Close close) { child->schedule("close", [=](float) { close(); }); }},
        {"task", [](Layer*, Close close) { runOnMainThread(close); }},
        {"notification",
         [](Layer* child, Close close) {
             NotificationCenter::getInstance()->addObserver(
                 child, [=](Ref*) { close(); }, "Close");
             // The first post closes the popup. The second must find no observer, or "closed"
             // would be listed twice.
             NotificationCenter::getInstance()->postNotification("Close");
             NotificationCenter::getInstance()->postNotification("Close");
         }},
    };
    for (const auto& c : cases) {
        events.clear();
        Popup* popup = addToScene(createObject<Popup>(&events));
        Layer* child = Layer::create();
        popup->addChild(child);
        // Lets the frame of creation end, so that the tree alone owns the popup and child when the
        // trigger fires.
        stepFrames();

        // The callback captures a plain pointer and so adds no owner that could hide an early
        // destruction.
        c.trigger(child, [popup] { popup->close(); });
        stepFrames();
        EXPECT_THAT(events, ElementsAre("closed", "destroyed")) << c.name;
        // Frames in which a leftover repeating action or timer would call into the dead popup. No
        // expectation follows, so only a crash or the sanitizer would tell.
        stepFrames(2);
    }
}

TEST_F(LifetimeTest, RemovedViewMissesWhatItsOwnHandlerPostsNext) {
    Node* view = addToScene(Node::create());
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(
        view, [this](Ref*) { events.push_back("heard"); }, "Closed");
    // The locals are captured by reference, which holds because the call runs inside stepSeconds
    // below. Removal must drop the view's observer at once, since the post follows within the same
    // handler.
    view->runAction(delayedCall(0.1f, [&] {
        view->removeFromParent();
        center->postNotification("Closed");
    }));
    stepSeconds(0.1f);
    EXPECT_TRUE(events.empty());
}

TEST_F(LifetimeTest, CleanUpCancelsWhatIsDueLaterInTheSameFrame) {
    Node* parent = addToScene(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    // Keeps the parent alive after RemoveSelf, so it is clean-up and not destruction that has to
    // cancel the pending calls.
    const RefPtr<Node> stillOwned = parent;
    const auto late = [this] { events.push_back("too late"); };
    // RemoveSelf takes no time, so the calls behind it would be due in the same frame. The child's
    // action and its zero-delay timer are due then too and must be cancelled along with the
    // parent's.
    parent->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([] {}), CallFunc::create(late)));
    child->runAction(CallFunc::create(late));
    child->scheduleOnce(
        "late", [=](float) { late(); }, 0);

    stepFrames();
    // Back in the scene, work that had merely been paused would run now; cancelled work stays
    // silent.
    addToScene(parent);
    stepFrames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(LifetimeTest, MovingToAnotherParentKeepsEverythingRunning) {
    Layer* layer = addToScene(Layer::create());
    layer->runAction(MoveBy::create(1, {60, 0}));
    layer->listenToKeys()->onKeyReleased = [this](KeyCode) { events.push_back("key"); };
    layer->scheduleOnce(
        "timer", [this](float) { events.push_back("timer"); }, 0.5f);
    // Ten frames at 60 per second are a sixth of a second: the move has covered 10 of its 60 units
    // and the timer still has a third of a second to go.
    stepFrames(10);

    // This parent is not in the scene, so the layer keeps its action, timer and key listener but
    // they stand still for the two seconds below.
    const RefPtr<Node> outside = Node::create();
    layer->moveToParent(outside);
    pressBack();
    stepSeconds(2);
    EXPECT_THAT(layer->getPosition(), IsNear({10, 0})) << "it waits while outside the scene";
    EXPECT_TRUE(events.empty());

    addToScene(outside.get());
    pressBack();
    // One second covers what is left of both the move and the timer. The key comes first because
    // it is pressed before any of that time passes.
    stepSeconds(1);
    EXPECT_EQ(layer->getPosition(), Vec2(60, 0));
    EXPECT_THAT(events, ElementsAre("key", "timer"));
}

TEST_F(LifetimeTest, NodeDroppedWithoutCleanUpIsNeverCalledAgain) {
    Layer* layer = addToScene(Layer::create());
    // Holding the listener lets the test ask about it after its layer is gone.
    const RefPtr<TouchListener> listener = layer->listenToTouches(true);
    layer->scheduleUpdate();
    layer->runAction(MoveBy::create(1, {60, 0}));
    touchDown({1, 1});

    const WeakPtr<Node> watched = layer;
    // False skips the clean-up, so destruction itself has to end the update, the move and the
    // touch that is still down.
    layer->removeFromParent(false);
    EXPECT_TRUE(watched.isDestroyed());
    // The end of a touch that began on the dead layer must not be delivered to it.
    touchUp({1, 1});
    EXPECT_FALSE(listener->isRegistered());
}

} // namespace
