/*
 * Checks which listeners hear a touch or key, in what order, and what stops them. listen() puts a
 * layer into the scene that writes its small letter when a touch begins and its capital when the
 * touch ends. As the end goes to those who claimed the touch, a string such as "dcbCB" shows both
 * who was asked and who claimed. Later layers lie on top of earlier siblings, so letters mostly
 * read from the newest to the oldest.
 */
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    // Declines returns false, the other two return true. Declines still has its swallow flag set,
    // which shows that the flag alone stops nothing.
    enum Manner { Declines, Claims, Swallows };

    struct Listening {
        Layer* node;
        TouchListener* listener;
    };

    /// Notes its letter when a touch begins, and the capital when it ends.
    Listening listen(char letter, Manner manner, Node* parent = scene(), int z = 0) {
        Layer* layer = Layer::create();
        parent->addChild(layer, z);
        TouchListener* listener = layer->listenToTouches(manner != Claims);
        // Captured by value, since the letter and manner are gone when the touch comes.
        listener->onTouchBegan = [=](Touch*) {
            heard += letter;
            return manner != Declines;
        };
        listener->onTouchEnded = [=](Touch*) { heard += static_cast<char>(std::toupper(letter)); };
        return {layer, listener};
    }

    std::string tapped() {
        heard.clear();
        tap({5, 5});
        return heard;
    }

    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    std::string heard;
};

// A child with negative z lies behind its parent, so b and its own child k come after p. A global
// order of 10 lifts b above everything else and takes k along.
TEST_F(EventDispatcherTest, TouchesGoTopmostFirst) {
    Node* parent = listen('p', Declines).node;
    listen('c', Declines, parent);
    Node* behind = listen('b', Declines, parent, -1).node;
    listen('k', Declines, behind);
    listen('t', Declines);
    EXPECT_EQ(tapped(), "tcpkb");
    behind->setGlobalZOrder(10);
    EXPECT_EQ(tapped(), "kbtcp");
}

TEST_F(EventDispatcherTest, OnlyAClaimedTouchIsSwallowed) {
    listen('a', Claims);
    TouchListener* wall = listen('b', Swallows).listener;
    listen('c', Claims);
    listen('d', Declines);
    // d declines and lets the touch through, c claims without swallowing, and b swallows, so a is
    // not asked.
    EXPECT_EQ(tapped(), "dcbCB");
    wall->setSwallowTouches(false);
    EXPECT_EQ(tapped(), "dcbaCBA");
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    TouchListener* map = listen('m', Declines).listener;
    listen('s', Declines);
    TouchListener* watcher = TouchListener::create();
    // The string was just added to, so it is not empty: the watcher notes the touch and declines
    // it.
    watcher->onTouchBegan = [this](Touch*) { return (heard += 'w').empty(); };
    dispatcher()->addEventListenerWithFixedPriority(watcher, -129);
    // Listeners in scene order stand at priority 0. A negative number puts m before s, although s
    // lies on top, and 100 puts it after.
    map->setPriority(-1);
    EXPECT_EQ(tapped(), "wms");
    map->setPriority(100);
    EXPECT_EQ(tapped(), "wsm");
    dispatcher()->removeEventListener(watcher);
    EXPECT_EQ(tapped(), "sm");
}

TEST_F(EventDispatcherTest, ListenersCanBeSilencedInEveryWay) {
    const Listening level = listen('l', Declines);
    listen('b', Declines, level.node);
    Node* dialog = listen('d', Declines, level.node).node;

    // Without the flag, only the node's own listener is paused and its children still hear.
    dispatcher()->pauseEventListenersForTarget(level.node);
    EXPECT_EQ(tapped(), "db");
    dispatcher()->pauseEventListenersForTarget(level.node, true);
    // A child can be resumed on its own while the parent it belongs to stays paused.
    dispatcher()->resumeEventListenersForTarget(dialog, true);
    EXPECT_EQ(tapped(), "d");
    dispatcher()->resumeEventListenersForTarget(level.node, true);
    level.listener->setEnabled(false);
    dispatcher()->removeEventListenersForTarget(dialog);
    EXPECT_EQ(tapped(), "b");
    dispatcher()->setEnabled(false);
    EXPECT_EQ(tapped(), "");
}

TEST_F(EventDispatcherTest, TreeChangesDuringATouchApplyAtOnce) {
    Node* below = listen('a', Claims).node;
    // Replaces the callback that would have noted b, leaving just the capital. The removed layer
    // must not be asked any more, and the one added on top during the touch is not asked about it.
    listen('b', Claims).listener->onTouchBegan = [&](Touch*) {
        below->removeFromParent();
        listen('n', Claims);
        return true;
    };
    EXPECT_EQ(tapped(), "B");
}

TEST_F(EventDispatcherTest, ClaimerFollowsTheTouchAndHearsItsCancellation) {
    TouchListener* listener = listen('a', Swallows).listener;
    Touch last;
    // Copies the touch, so its state can be read after the callback.
    listener->onTouchMoved = [&](Touch* touch) { last = *touch; };
    listener->onTouchCancelled = [this](Touch*) { heard += 'x'; };
    touchDown({1, 1});
    touchMove({2, 2});
    touchMove({3, 3});
    EXPECT_EQ(last.getStartLocation(), Vec2(1, 1));
    EXPECT_EQ(last.getPreviousLocation(), Vec2(2, 2));
    EXPECT_EQ(last.getLocation(), Vec2(3, 3));

    // The second press first cancels the touch still open, then begins a new one, giving "axa".
    // The explicit cancel adds the last x, after which the release has no touch to end.
    touchDown({9, 9}); // the first touch's end was lost
    send(InputEvent::touch(InputEvent::Type::TouchCancelled, {}));
    touchUp({9, 9});
    EXPECT_EQ(heard, "axax");
}

TEST_F(EventDispatcherTest, EveryKeyboardListenerHearsTheBackKey) {
    for (const char letter : {'a', 'b'}) {
        Layer* popup = addToScene(Layer::create());
        popup->listenToKeys()->onKeyReleased = [=](KeyCode key) {
            // The layer leaves the scene inside its own callback, which goes on to use its
            // captured values, so the callback must outlive the removal. The second key press
            // finds no listener left.
            popup->removeFromParent();
            heard += letter + std::to_string(static_cast<int>(key));
        };
    }
    pressBack();
    pressBack();
    EXPECT_EQ(heard, "b6a6");
}

} // namespace
