/*
 * Checks a layer that counts the seconds without a touch and asks the host for an interstitial at
 * each half minute, while touches still reach the screens.
 */
#include "services/widgets/TouchEventLayer.h"
#include "engine/scene/Layer.h"

#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

/// A screen that takes every touch, as the screens beneath the watcher do.
class Screen : public Layer {
public:
    bool init() override {
        listenToTouches(true);
        return true;
    }
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class TouchEventLayerTest : public HostedGameTest {
protected:
    // Taking the calls also empties the list, so the result covers the time since the previous
    // count.
    int interstitials() {
        int count = 0;
        for (const std::string& call : takeHostCalls())
            count += call == "showInterstitialM()";
        return count;
    }
};

TEST_F(TouchEventLayerTest, AskForAnInterstitialEveryHalfMinuteWithoutATouchAndPassesTouchesOn) {
    Screen* screen = addToScene(createObject<Screen>());
    touchEventLayer* watcher = addToScene(touchEventLayer::create(), 1000);
    stepSeconds(65);
    EXPECT_EQ(interstitials(), 2);

    // A touch restarts the count and still reaches the screen.
    stepSeconds(20);
    tap({100, 100});
    EXPECT_EQ(screen->touches, 1);
    EXPECT_LT(watcher->getIdleSeconds(), 1);
    stepSeconds(25);
    EXPECT_EQ(interstitials(), 0);
    stepSeconds(6);
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(TouchEventLayerTest, TheWatcherSeesTouchesThatAScreenSwallows) {
    // At 5000 the screen lies above the watcher at 1000 and takes the touch first.
    addToScene(createObject<Screen>(), 5000);
    touchEventLayer* watcher = addToScene(touchEventLayer::create(), 1000);
    stepSeconds(20);
    tap({360, 640});
    EXPECT_LT(watcher->getIdleSeconds(), 1);
}

} // namespace
