/*
 * Checks that a Resident keeps one Hud alive while screens come and go. Taken off the tree, even
 * with clean-up, the Hud gets no touches and its move stands still, and both go on once showIn
 * puts it back. The Hud counts its touches and ticks, while its destructions are counted outside
 * it and set to zero for each test.
 */
#include "engine/core/Resident.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Kept outside the class, as it is read after the objects are gone.
int hudsDestroyed = 0;

// Listens, moves and ticks from its `init`, as a heads-up display does: all of it must outlive screen changes.
class Hud : public Layer {
public:
    static Hud* create() { return createObject<Hud>(); }
    ~Hud() override { ++hudsDestroyed; }

    bool init() override {
        listenToTouches(false);
        runAction(MoveBy::create(1, {60, 0}));
        schedule("tick", [this](float) { ++ticks; }, {0.5f});
        return true;
    }
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }

    int touches = 0;
    int ticks = 0;
};

class ResidentTest : public EngineTest {
protected:
    ResidentTest() { hudsDestroyed = 0; }

    static Layer* showScreen() { return addToScene(Layer::create()); }
};

TEST_F(ResidentTest, OutlivesTheScreenItIsOnAndGoesOnOverTheNextOne) {
    Layer* first = showScreen();
    Hud* hud = Resident<Hud>::showIn(first, 10);
    stepSeconds(0.5f);
    // Half of a one-second move over 60 units.
    ASSERT_THAT(hud->getPosition(), IsNear({30, 0}));

    // The usual switch: a scene action drops the old screen with clean-up.
    const WeakPtr<Layer> old = first;
    Layer* second = nullptr;
    Vec2 atSwitch;
    // The switch happens in the middle of a frame, so the position is recorded right there. Later
    // frames must leave it unchanged.
    scene()->runAction(CallFunc::create([&] {
        first->removeFromParent();
        second = showScreen();
        atSwitch = hud->getPosition();
    }));
    stepFrames(2);
    EXPECT_TRUE(old.isDestroyed());
    ASSERT_EQ(Resident<Hud>::peek(), hud);
    EXPECT_EQ(hud->getParent(), nullptr);
    EXPECT_FALSE(Resident<Hud>::isShown());

    tap({100, 100});
    stepSeconds(2);
    EXPECT_EQ(hud->touches, 0) << "no touches while it is off the tree";
    EXPECT_EQ(hud->getPosition(), atSwitch) << "its action waits";
    const int ticksBefore = hud->ticks;

    EXPECT_EQ(Resident<Hud>::showIn(second, 10), hud);
    EXPECT_EQ(hud->getLocalZOrder(), 10);
    tap({100, 100});
    // More than enough for the rest of the move. At an interval of 0.5 s it also brings exactly
    // two ticks, so the time spent off the tree is not made up for.
    stepSeconds(1);
    EXPECT_EQ(hud->touches, 1);
    EXPECT_EQ(hud->getPosition(), Vec2(60, 0)) << "the same move, finished";
    EXPECT_EQ(hud->ticks, ticksBefore + 2);
}

TEST_F(ResidentTest, ClosingWithCleanUpOnlyHidesIt) {
    scene();
    // Given no parent, showIn uses the running scene.
    Hud* hud = Resident<Hud>::showIn();
    EXPECT_EQ(hud->getParent(), scene());
    hud->removeFromParent();
    hud->setVisible(false);
    EXPECT_FALSE(Resident<Hud>::isShown());

    // Undoes both the removal and the setVisible(false).
    Resident<Hud>::showIn();
    EXPECT_TRUE(hud->isVisible());
    tap({5, 5});
    EXPECT_EQ(hud->touches, 1) << "its listener came back with it";

    Resident<Hud>::hide();
    tap({5, 5});
    EXPECT_EQ(hud->touches, 1);
    EXPECT_EQ(hudsDestroyed, 0);
}

TEST_F(ResidentTest, ShutdownAndResetLetItGo) {
    scene();
    // Weak pointers, so that the test itself does not keep the Hud alive.
    const WeakPtr<Hud> shown = Resident<Hud>::showIn();
    const WeakPtr<Hud> hidden = Resident<Hud>::get();
    EXPECT_TRUE(shown.refersTo(hidden.get()));

    Resident<Hud>::reset();
    stepFrames();
    EXPECT_TRUE(shown.isDestroyed());
    EXPECT_EQ(scene()->getChildrenCount(), 0) << "taken off the tree";
    // After a reset, get makes a new Hud but does not put it on the tree.
    const WeakPtr<Hud> second = Resident<Hud>::get();
    ASSERT_FALSE(second.isDestroyed()) << "a new one after a reset";
    EXPECT_FALSE(Resident<Hud>::isShown());

    restartEngine();
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(hudsDestroyed, 2);
    // Unlike get, peek creates nothing, so it shows that the restart left none behind. The two
    // destructions are the Hud that was reset and this second one.
    EXPECT_EQ(Resident<Hud>::peek(), nullptr);
}

} // namespace
