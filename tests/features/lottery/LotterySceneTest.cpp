/*
 * Drives the lottery screen on a running scene by tapping boxes, closing prize cards and pressing
 * back, then compares the player record with what it held before. Each test sets the highest level
 * and the keys before it opens the screen, because both decide what the visit does. Screen and
 * card are looked up in the scene by tag, so a null result also shows that one is closed. Prizes
 * are paid over time, so the checks depend on the frames and seconds stepped just before them.
 */
#include "features/lottery/LotteryScene.h"

#include "data/CommonData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "features/lottery/LotterySceneHelp.h"
#include "menus/LayerManager.h"
#include "menus/offers/LotteryView.h"
#include "menus/results/FinishScene.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class LotterySceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        data()->loadBoxData();
        LotteryScene::registerScreen();
        // A level past the gift set and past the limit for returning stashed keys; tests that need
        // level 6, 7 or 8 override it before opening.
        setHighestLevel(10);
        scene();
    }

    static void setHighestLevel(int level) { GRD_MAXLEVEL_ID = toHeld(level); }
    // The record offers an addition, so the difference is passed: with 3 keys held and 2 wanted,
    // it adds -1.
    static void setKeys(int keys) { data()->addKeyNumber(keys - toReal(data()->getKeyNumber())); }

    // Steps two frames before the lookup. A failed expectation does not stop the test, so callers
    // assert that the result is not null before using it.
    static LotteryScene* open() {
        EXPECT_TRUE(LayerManager::getInstance()->AddLotteryScene());
        stepFrames(2);
        return lottery();
    }
    static LotteryScene* lottery() {
        return dynamic_cast<LotteryScene*>(scene()->getChildByTag(LayerManager::kLotteryTag));
    }
    static LotteryView* card() { return dynamic_cast<LotteryView*>(scene()->getChildByTag(LotteryView::kTag)); }
    /// Taps box `index` and waits out the tap lock.
    static void tapBox(LotteryScene* screen, int index) {
        // Calls the box's callback directly, so no touch is dispatched and a page lying over the
        // boxes does not get in the way. The rules test below uses a real tap for that reason.
        screen->clickBoxCallback(screen->box(index));
        stepSeconds(0.25f);
    }
    /// Lays out these nine boxes instead of a drawn set.
    static void layOut(LotteryScene* screen, const std::vector<Box_Base>& boxes) {
        // The set has to be handed over before resetBox, which lays it out.
        screen->setNextSet({10, 25, boxes});
        screen->resetBox();
    }
};

} // namespace

// The first lottery is a gift: every box of the level-6 set holds the yellow hero, who joins when his card closes.
TEST_F(LotterySceneTest, TheLevelSixSetUnlocksHeroFiveWhicheverBoxIsTapped) {
    setHighestLevel(6);
    setKeys(3);
    LotteryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(data()->getFiendLock(5));
    int level = 0;
    // `level` counts the cards closed so far. The first card shows the hero, the next two raise
    // his skill, so before the second card closes the level is still 1 and afterwards it is 2.
    for (const int box : {4, 0, 8}) {
        SCOPED_TRACE(box);
        tapBox(screen, box);
        stepSeconds(2);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->getShowType(), level == 0 ? LotteryView::kHeroObtained : LotteryView::kSkillObtained);
        EXPECT_EQ(toReal(data()->getSkillLevel(5)), level) << "the prize is granted when the card closes";
        EXPECT_EQ(data()->getFiendLock(5), level == 0);
        card()->closeCallback();
        stepFrames(2);
        EXPECT_FALSE(data()->getFiendLock(5));
        EXPECT_EQ(toReal(data()->getSkillLevel(5)), ++level);
        EXPECT_FALSE(screen->isBusy());
    }
    // Three taps take three of the nine boxes and all three keys.
    EXPECT_EQ(screen->getBoxesLeft(), 6);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 0);
}

// A card prize of diamonds rains ten coins onto the counter when its card closes, and is paid as the last lands.
TEST_F(LotterySceneTest, ADiamondCardPrizeIsPaidOneSecondAndATenthAfterItsCardCloses) {
    setKeys(2);
    LotteryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Nine equal boxes make the prize independent of the box tapped. The last field is true for a
    // card prize; the blue coin boxes of the next test pass false and pay without a card to close.
    layOut(screen, std::vector<Box_Base>(9, {0, BOX_DIAMONDS, 50, 4, 1, true}));
    const int diamonds = toReal(data()->getDiamond());
    tapBox(screen, 3);
    EXPECT_TRUE(screen->isBusy());
    // This box has not been tapped yet and a key is left, so just the pending prize can hold the
    // tap back.
    tapBox(screen, 4);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 1) << "a tap waits while a card prize is pending";
    stepSeconds(2);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getShownData(), (std::vector<int>{50, 4}));
    // Cleared so that the sounds counted below come from the time after the card's closing.
    clearLog();
    card()->closeCallback();
    // Nothing is paid at 1.0 seconds; the next step reaches 1.15, just past the 1.1 at which the
    // last coin lands.
    stepSeconds(1.0f);
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds);
    stepSeconds(0.15f);
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds + 50);
    EXPECT_FALSE(screen->isBusy());
    stepSeconds(1);
    EXPECT_EQ(countLogged("playMoreFlySound tag = "), 4) << "coins 0, 3, 6 and 9 of ten";
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds + 50) << "paid once";
}

// The boxes hold 1 to 9 coins, so the sum of 45 is reached when each is paid once; a single lost
// or doubled prize would change it.
TEST_F(LotterySceneTest, AfterTheNinthPrizeANewSetIsLaidOut) {
    setKeys(9);
    LotteryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    std::vector<Box_Base> boxes;
    for (int index = 0; index < 9; ++index)
        boxes.push_back({0, BOX_BLUE_COINS, index + 1, 11, 1, false});
    layOut(screen, boxes);
    const int blue = toReal(data()->getCoinBlue());
    tapBox(screen, 2);
    tapBox(screen, 2);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 8) << "the box tapped last is not tapped again";
    for (const int index : {0, 1, 3, 4, 5, 6, 7, 8})
        tapBox(screen, index);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 0);
    // Cleared after the last tap, so the single load counted below belongs to the new set.
    clearLog();
    stepSeconds(3);
    EXPECT_EQ(toReal(data()->getCoinBlue()), blue + 45);
    EXPECT_EQ(countLogged("loadRewardData:"), 1);
    EXPECT_EQ(screen->getBoxesLeft(), 9);
    for (int index = 0; index < 9; ++index)
        EXPECT_TRUE(screen->box(index)->isVisible()) << index;
}

// Keys held back before the first win of level 5 come back when the lottery closes, once the player is past level 7.
TEST_F(LotterySceneTest, TheStashedKeysComeBackFromLevelEightOnWithinTheKeysRange) {
    struct Case {
        int highest;
        int keys;
        int keysAfter;
        int stashAfter;
    };
    // At level 7 the stash of 4 stays where it is. At level 8, 2 + 4 gives 6, while 97 + 4 is cut
    // to 99 and the stash is emptied all the same, so the surplus of 2 is not kept for later.
    for (const Case& c : {Case{7, 2, 2, 4}, Case{8, 2, 6, 0}, Case{8, 97, 99, 0}}) {
        SCOPED_TRACE(testing::Message() << c.highest << " " << c.keys);
        setHighestLevel(c.highest);
        setKeys(c.keys);
        FinishScene::setKeyNumInLevel5(4);
        ASSERT_NE(open(), nullptr);
        // Leaving for the menu closes the lottery, and that is when the stash is paid back.
        LayerManager::getInstance()->ShowMenuScene();
        stepFrames(2);
        ASSERT_EQ(lottery(), nullptr);
        EXPECT_EQ(toReal(data()->getKeyNumber()), c.keysAfter);
        // The new number must be in the store as well, where it is kept in its held form.
        EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_KEY"), toHeld(c.keysAfter));
        EXPECT_EQ(FinishScene::getKeyNumInLevel5(), c.stashAfter);
    }
}

TEST_F(LotterySceneTest, TheRulesOpenOnceByThemselvesFromLevelSevenAndTakeEveryTouch) {
    setHighestLevel(7);
    setKeys(3);
    LotteryScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Searches the children anew on each call, as the page comes and goes. The null is cast
    // because both returns of the lambda must have the same type.
    auto rules = [] {
        for (const auto& child : lottery()->getChildren()) {
            if (auto* page = dynamic_cast<LotterySceneHelp*>(child.get()))
                return page;
        }
        return static_cast<LotterySceneHelp*>(nullptr);
    };
    ASSERT_NE(rules(), nullptr);
    // The box's position is relative to its parent, so the parent converts it to the world point
    // that is tapped.
    ui::Widget* box = screen->box(4);
    tap(box->getParent()->convertToWorldSpace(box->getPosition()));
    stepFrames(2);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 3) << "the rules page takes the touch";
    // Back closes the rules page and leaves the lottery open; the same box then takes the tap and
    // costs one key.
    pressBack();
    stepFrames(1);
    EXPECT_EQ(rules(), nullptr);
    tap(box->getParent()->convertToWorldSpace(box->getPosition()));
    stepFrames(2);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 2);

    LayerManager::getInstance()->ShowMenuScene();
    stepFrames(2);
    // Must hold before rules() is called, which reads the children of the open lottery without a
    // null check.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(rules(), nullptr) << "only the first visit opens them";
}
