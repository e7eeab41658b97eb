/*
 * Drives the tree screen and its popups through their button callbacks in a hosted game, then
 * checks the stock counters, the manager's state and which layers are still up. The fixture sets
 * the player's level, the clock and the help flag; a test then opens the screen, opens a prop
 * popup by slot, calls a callback and steps frames or seconds until the result can be seen. Popups
 * are looked up by type on the running scene, so a null result is how a test sees that one has
 * closed or never opened. The tree manager is shared, and tests write its fields directly to set
 * up seeds, gathers used and the clock state.
 */
#include "features/zorvel_tree/ZorvelTreeView.h"

#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeHelpView.h"
#include "features/zorvel_tree/ZorvelTreePropView.h"
#include "features/zorvel_tree/ZorvelTreeUpgradeView.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/support/HostedGameTest.h"

using namespace engine;
using Prop = ZorvelTreeManager::TreeProp;

namespace {

// Searches only the direct children of the running scene and returns the first of type T, or null
// if there is none. A view placed inside another layer, such as the tree screen inside the
// display, is not found this way.
template <class T>
T* onScene() {
    for (const RefPtr<Node>& child : Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
    }
    return nullptr;
}

/// The shipped tree, opened by a player of level 75 with the clock known: props (1, 2), (1, 3), (2, 2), (3, 2), the
/// first tree level allowing three gathers a day.
class ZorvelTreeViewTest : public HostedGameTest {
protected:
    ZorvelTreeViewTest() {
        launchEdition(0);
        // The counters keep their values in a held form, so a write goes through toHeld and a read
        // through toReal.
        GRD_MAXLEVEL_ID = toHeld(75);
        // The single tick leaves the clock at kStartTime + 1. The countdown test counts on this: a
        // period begun at kStartTime - 100 is then 101 s old.
        tree()->setServerTime(kStartTime);
        tree()->advanceSecond();
        // Without this the first opening would put the help above the screen, and the back key
        // would close the help instead.
        store()->setBoolForKey(ZorvelTreeHelpView::kShownKey, true);
    }

    static ZorvelTreeManager* tree() { return ZorvelTreeManager::getInstance(); }

    // Each call makes a new view and replaces the one held before, so a test can use it again for
    // a second visit. The frame lets the opening take effect before anything is checked.
    ZorvelTreeView* openScreen() {
        m_screen = ZorvelTreeView::create();
        addToScene(m_screen.get());
        stepFrames(1);
        return m_screen.get();
    }

    /// The prop popup of a slot, as a tap on its prop opens it.
    ZorvelTreePropView* openProp(int slot) {
        // Needs openScreen first. The result is null when the screen does not open the popup, as
        // while a gather is in flight.
        m_screen->clickPropBtnCallback(m_screen->getPropButton(slot));
        stepFrames(1);
        return onScene<ZorvelTreePropView>();
    }

    // A closed screen is still held by m_screen, so the missing parent, not a null pointer, tells
    // that it has gone.
    [[nodiscard]] bool screenShown() const { return m_screen && m_screen->getParent(); }

    // Keeps the view alive after it leaves the scene, so that tests can still ask it about itself.
    RefPtr<ZorvelTreeView> m_screen;
};

} // namespace

// The reward flies first and is counted only where it lands; meanwhile nothing closes the screen or starts another.
TEST_F(ZorvelTreeViewTest, AGatherIsGrantedWhenItsFlightLandsAndNothingElseStartsMeanwhile) {
    // The flight is the time in seconds from the tap to the landing, and stock reads the real
    // amount of the counter that the slot's prop feeds.
    struct Case {
        int slot;
        float flight;
        int (*stock)();
    };
    const Case cases[] = {
        {1, 2.1f, [] { return toReal(GRD_ENERGY); }},
        {3, 2.1f, [] { return toReal(GRD_DIAMOND); }},
        {4, 1.2f, [] { return toReal(GRD_KEY); }},
    };
    openScreen();
    int gathers = 0;
    for (const Case& c : cases) {
        const int before = c.stock();
        ZorvelTreePropView* popup = openProp(c.slot);
        ASSERT_NE(popup, nullptr);
        popup->clickGatherBtnCallback();
        stepFrames(1);
        EXPECT_EQ(onScene<ZorvelTreePropView>(), nullptr) << "the popup goes at once";
        // Stops about 0.15 s short of the landing, for slot 4 at 1.05 s of 1.2 s. The 0.3 s
        // stepped further down crosses it, so the two checks bracket the moment of the grant.
        stepSeconds(c.flight - 0.15f);
        EXPECT_EQ(c.stock(), before) << c.slot;
        EXPECT_EQ(tree()->m_collectNum, gathers) << c.slot;
        EXPECT_TRUE(m_screen->isGatherInFlight());
        m_screen->clickCloseBtnCallback();
        pressBack();
        // Slot 2 is in none of the cases, so its prop is still there to gather and only the flight
        // can keep the popup from opening.
        EXPECT_EQ(openProp(2), nullptr) << "no second gather in flight";
        EXPECT_TRUE(screenShown());
        stepSeconds(0.3f);
        EXPECT_GT(c.stock(), before) << c.slot;
        EXPECT_EQ(tree()->m_collectNum, ++gathers);
        // Slots count from 1 and m_props from 0.
        EXPECT_EQ(tree()->m_props[static_cast<std::size_t>(c.slot - 1)].level, 0) << "a new seed";
    }
    // The same key that was ignored during the flights closes the screen now that none is pending.
    pressBack();
    EXPECT_FALSE(screenShown());
}

TEST_F(ZorvelTreeViewTest, GoingToTheBackgroundMidFlightClosesAndGrantsNothing) {
    openScreen();
    const int energy = toReal(GRD_ENERGY);
    openProp(2)->clickGatherBtnCallback();
    stepSeconds(1);
    NotificationCenter::getInstance()->postNotification(EnterBackgroundNotification);
    EXPECT_FALSE(screenShown());
    // Steps well past the time at which the flight would have landed, so a grant that was merely
    // late would show.
    stepSeconds(3);
    EXPECT_EQ(toReal(GRD_ENERGY), energy);
    EXPECT_EQ(tree()->m_collectNum, 0);
    EXPECT_EQ(tree()->m_props[1], (Prop{1, 3, 0, false}));
    // Lets go of the reference held here, so that the closed view can be destroyed before the open
    // flag is read.
    m_screen = nullptr;
    EXPECT_FALSE(tree()->m_isTreeViewOpen);
}

TEST_F(ZorvelTreeViewTest, TheSeedRowShowsThePicksLeftThenTheUsedOnesAndEmptySlotsHide) {
    // Set before the screen opens, so that it loads the built art whose frames are compared by
    // pointer below.
    FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
    // One of the three daily gathers is used, so the row must show two seed2 frames for the picks
    // left, then one seed3 for the used one.
    tree()->m_collectNum = 1;
    openScreen();
    const ui::Layout* row = m_screen->getSeedRow();
    EXPECT_FLOAT_EQ(row->getContentSize().width, 110);
    const auto frameOf = [](const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); };
    std::vector<SpriteFrame*> seeds;
    for (const RefPtr<Node>& child : row->getChildren())
        seeds.push_back(dynamic_cast<Sprite&>(*child).getSpriteFrame());
    EXPECT_THAT(seeds, testing::ElementsAre(frameOf("Zorvel_trees/seed2.png"), frameOf("Zorvel_trees/seed2.png"),
                                            frameOf("Zorvel_trees/seed3.png")));
    // The tree has four props, so the buttons of slots 5 and 6 exist but stay hidden.
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(m_screen->getPropButton(slot)->isVisible(), slot <= 4) << slot;
}

// The first visit opens the help by itself, once; while it is up the screen beneath ignores the back key.
TEST_F(ZorvelTreeViewTest, TheFirstVisitOpensTheHelpOnceAndTheScreenWaitsBeneathIt) {
    // Undoes the fixture's setting; it has to come before the opening, which is when the help is
    // shown.
    store()->setBoolForKey(ZorvelTreeHelpView::kShownKey, false);
    openScreen();
    ASSERT_NE(onScene<ZorvelTreeHelpView>(), nullptr);
    EXPECT_TRUE(store()->getBoolForKey(ZorvelTreeHelpView::kShownKey));
    pressBack();
    EXPECT_EQ(onScene<ZorvelTreeHelpView>(), nullptr);
    EXPECT_TRUE(screenShown()) << "the key closed the help alone";
    pressBack();
    EXPECT_FALSE(screenShown());
    // A fresh view, so only the stored flag can keep the help from opening again.
    openScreen();
    EXPECT_EQ(onScene<ZorvelTreeHelpView>(), nullptr);
}

// The stock must stay below 100 after the gather: 95 + 5 and 98 + 2 reach it and are refused, 94 +
// 5 and 97 + 2 give 99 and are taken. Two gathers in all are taken, so the daily three do not run
// out.
TEST_F(ZorvelTreeViewTest, AGatherIsRefusedWhereItWouldTakeEnergyOrKeysTo100) {
    struct Case {
        int slot;
        int* stock;
        int held;
        bool taken;
    };
    // Slot 2 holds energy worth 5, slot 4 keys worth 2.
    const Case cases[] = {
        {2, &GRD_ENERGY, 95, false}, {2, &GRD_ENERGY, 94, true}, {4, &GRD_KEY, 98, false}, {4, &GRD_KEY, 97, true}};
    openScreen();
    for (const Case& c : cases) {
        *c.stock = toHeld(c.held);
        ZorvelTreePropView* popup = openProp(c.slot);
        popup->clickGatherBtnCallback();
        const std::string warning =
            ZorvelTreeManager::getConfigString(c.stock == &GRD_KEY ? "strMaxKey" : "strMaxPower");
        EXPECT_EQ(toasts(), c.taken ? std::vector<std::string>{} : std::vector<std::string>{warning}) << c.held;
        // Longer than the flights timed in the first test, so a gather that was taken has been
        // counted by now.
        stepSeconds(2.5f);
        EXPECT_EQ(onScene<ZorvelTreePropView>() == nullptr, c.taken) << c.held;
        EXPECT_EQ(toReal(*c.stock), c.taken ? 99 : c.held) << c.held;
        // A refused gather leaves its popup open, and it would still be found in the next case.
        if (ZorvelTreePropView* open = onScene<ZorvelTreePropView>())
            open->clickCloseBtnCallback();
        // A taken gather turns its prop into a new seed, so the four props are put back for the
        // next case.
        tree()->m_props = {{1, 2, 0, false}, {1, 3, 0, false}, {2, 2, 0, false}, {3, 2, 0, false}};
        stepSeconds(2);
    }
}

TEST_F(ZorvelTreeViewTest, ThePropPopupShowsWhatTheSlotAllowsAndATouchOutsideItsRingCloses) {
    openScreen();
    // The second value is the level, the third the time the period began and the fourth whether
    // the prop is growing. With 101 s gone, 600 - 101 = 499 s are left, which is 08:19. The popup
    // follows the manager's entry from frame to frame, so the later steps change that entry and
    // keep the same popup.
    tree()->m_props[0] = {1, 1, kStartTime - 100, true};
    ZorvelTreePropView* popup = openProp(1);
    EXPECT_TRUE(popup->getGatherButton()->isVisible());
    EXPECT_TRUE(popup->getSpeedupButton()->isVisible());
    EXPECT_EQ(popup->getCountdown()->getString(), "08:19") << "600 s a period, 101 s of it gone";
    tree()->m_collectNum = 3;
    stepFrames(1);
    EXPECT_FALSE(popup->getGatherButton()->isVisible()) << "no gather left today";
    tree()->m_props[0] = {1, 0, kStartTime, true};
    stepFrames(1);
    EXPECT_FALSE(popup->getRebirthButton()->isVisible()) << "a growing seed is sped up, not reborn";
    tree()->m_props[0] = {0, 0, kStartTime, false};
    stepFrames(1);
    EXPECT_TRUE(popup->getRebirthButton()->isVisible()) << "a seed that never grows may be reborn";
    EXPECT_FALSE(popup->getSpeedupButton()->isVisible());
    // The point is given in the ring's own space, 20 units left of and below its corner, and
    // turned into the world position that a tap takes.
    tap(popup->getRing()->convertToWorldSpace({-20, -20}));
    EXPECT_EQ(onScene<ZorvelTreePropView>(), nullptr);
}

// One diamond short opens the shop and takes nothing; exactly ten is enough and leaves zero.
TEST_F(ZorvelTreeViewTest, ASpeedUpPaysTenDiamondsOrOpensTheShop) {
    openScreen();
    tree()->m_props[0] = {1, 0, kStartTime, true};
    GRD_DIAMOND = toHeld(9);
    ZorvelTreePropView* popup = openProp(1);
    popup->clickSpeedupBtnCallback();
    stepFrames(1);
    EXPECT_EQ(toReal(GRD_DIAMOND), 9);
    EXPECT_TRUE(ShopViewLayer::getInstance()->isVisible());
    EXPECT_NE(onScene<ZorvelTreePropView>(), nullptr) << "the popup stays";
    ShopViewLayer::getInstance()->closeCallback();
    GRD_DIAMOND = toHeld(10);
    popup->clickSpeedupBtnCallback();
    stepFrames(1);
    EXPECT_EQ(toReal(GRD_DIAMOND), 0);
    EXPECT_EQ(onScene<ZorvelTreePropView>(), nullptr);
    // Paying only makes the growth due; the level changes when the manager's clock ticks.
    tree()->advanceSecond();
    EXPECT_EQ(tree()->m_props[0].level, 1) << "the next tick rolled the seed's growth";
}

TEST_F(ZorvelTreeViewTest, TheUpgradeWaitsForTheLevelAndSendsShortDiamondsToTheShop) {
    struct Case {
        int level;
        int diamonds;
        bool upgraded;
        bool shop;
    };
    // The second tree level costs 60 diamonds and a player of level 35.
    const Case cases[] = {{34, 60, false, false}, {34, 59, false, true}, {35, 59, false, true}, {35, 60, true, false}};
    openScreen();
    for (const Case& c : cases) {
        GRD_MAXLEVEL_ID = toHeld(c.level);
        GRD_DIAMOND = toHeld(c.diamonds);
        m_screen->clickUpgradeBtnCallback();
        stepFrames(1);
        ZorvelTreeUpgradeView* popup = onScene<ZorvelTreeUpgradeView>();
        ASSERT_NE(popup, nullptr);
        popup->clickUpgradeBtnCallback();
        stepFrames(1);
        EXPECT_EQ(tree()->m_level, c.upgraded ? 2 : 1) << c.level << " " << c.diamonds;
        EXPECT_EQ(toReal(GRD_DIAMOND), c.upgraded ? 0 : c.diamonds);
        // The shop is one shared instance, so it counts as open only when it is visible and also
        // attached to a parent.
        EXPECT_EQ(ShopViewLayer::getInstance()->isVisible() && ShopViewLayer::getInstance()->getParent(), c.shop);
        EXPECT_EQ(onScene<ZorvelTreeUpgradeView>() == nullptr, c.upgraded);
        if (c.shop)
            ShopViewLayer::getInstance()->closeCallback();
        if (ZorvelTreeUpgradeView* open = onScene<ZorvelTreeUpgradeView>())
            open->clickCloseBtnCallback();
        stepFrames(1);
    }
}

// The display's tree button: the screen stands in the display, beneath its counters, and gives the map back.
TEST_F(ZorvelTreeViewTest, TheDisplayOpensTheScreenBeneathItselfOnceTheClockIsKnown) {
    ZorvelTreeView::registerView();
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    hud->showIn(MainViewLayer::kMapView);
    stepFrames(1);
    // While the server time is unknown the button only shows a toast, and no screen is opened.
    tree()->m_isServerTimeBack = false;
    hud->clickBtnBigTreeCallback();
    EXPECT_EQ(toasts(), std::vector<std::string>{tree()->strNoInternet});
    EXPECT_EQ(countLogged("waits for"), 0);
    tree()->m_isServerTimeBack = true;
    hud->clickBtnBigTreeCallback();
    stepFrames(1);
    ZorvelTreeView* screen = nullptr;
    // The screen is a child of the display here, not of the scene, so onScene would miss it.
    for (const RefPtr<Node>& child : hud->getChildren()) {
        if (auto* found = dynamic_cast<ZorvelTreeView*>(child.get()))
            screen = found;
    }
    ASSERT_NE(screen, nullptr);
    // A negative order draws it before the display's own counters, which therefore stay on top.
    EXPECT_EQ(screen->getLocalZOrder(), -1);
    EXPECT_EQ(hud->getViewType(), MainViewLayer::kTreeView);
    EXPECT_TRUE(tree()->m_isTreeViewOpen);
    pressBack();
    stepFrames(1);
    EXPECT_EQ(hud->getViewType(), MainViewLayer::kMapView);
    EXPECT_FALSE(tree()->m_isTreeViewOpen);
}

// A ring stands beneath its prop, moved in where it would reach past the screen's side.
TEST_F(ZorvelTreeViewTest, EachPropsRingStandsWhollyOnScreen) {
    openScreen();
    for (int slot = 1; slot <= 4; ++slot) {
        ZorvelTreePropView* popup = openProp(slot);
        ASSERT_NE(popup, nullptr) << slot;
        const ui::Widget* ring = popup->getRing();
        // The ring's two opposite corners in world space; between them they must stay within the
        // 720 units of the screen's width.
        const Vec2 low = ring->convertToWorldSpace({0, 0});
        const Vec2 high = ring->convertToWorldSpace({ring->getContentSize().width, ring->getContentSize().height});
        EXPECT_GE(low.x, 0) << slot;
        EXPECT_LE(high.x, 720) << slot;
        const Vec2 prop = m_screen->getPropButton(slot)->convertToWorldSpace(
            m_screen->getPropButton(slot)->getContentSize().center());
        // Only the sideways place may be adjusted: the ring's middle stays kRingDrop below the
        // middle of the prop's button, to within one unit.
        EXPECT_NEAR((low.y + high.y) / 2, prop.y - ZorvelTreePropView::kRingDrop, 1) << slot;
        popup->clickCloseBtnCallback();
        stepFrames(1);
    }
}
