/*
 * Checks the gate popup from price to payment: which skills halve or waive the price, what an
 * unlock stores and posts, and what opens afterwards. The view finds its gate by matching
 * GD_CURRENTLEVEL_ID against the rows of GCD_UNLOCK_DATA, so both must be set before it is shown.
 * openGate swaps in a single row, while the last test reads the rows that ship with the game.
 * Clock steps follow the breaking of the lock up to the moment the pre-level popup takes over.
 */
#include "menus/level_info/UnlockLevelView.h"

#include "data/GameConfig.h"
#include "data/PlayerRecord.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "menus/shop/ShopViewLayer.h"
#include "tests/menus/level_info/LevelInfoViewFixture.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr int kGate = 40;

class UnlockLevelViewTest : public LevelInfoViewFixture {
protected:
    void SetUp() override {
        LevelInfoViewFixture::SetUp();
        // Two skills well grown; whatever else the new record owns stays below level 5.
        data()->addSkillLevel(1, 9);
        data()->addSkillLevel(6, 9);
        writeLevel(kGate, {{"purple", 10}});
        GD_CURRENTLEVEL_ID = kGate;
        // Counts the posts of all views a test opens, so a test that unlocks several times sees
        // their sum.
        engine::NotificationCenter::getInstance()->addObserver(
            scene(), [this](Ref*) { ++unlockedPosts; }, kLevelUnlockedNotification);
    }

    static UnlockLevelView* openGate(UnlockLevelData gate) {
        // Replaces the whole table, so a row for a level other than the current one leaves the
        // view without a gate. The last part of the splash test uses this.
        GCD_UNLOCK_DATA = {gate};
        UnlockLevelView* view = UnlockLevelView::getInstance();
        EXPECT_NE(view, nullptr);
        if (view)
            view->show();
        stepSeconds(0.6f);
        return view;
    }

    int unlockedPosts = 0;
};

} // namespace

TEST_F(UnlockLevelViewTest, EnoughSkillsHalveThePriceAndEnoughGrownSkillsWaiveIt) {
    struct Case {
        const char* name;
        UnlockLevelData gate;
        int price;
        bool free;
    };
    // Counts the skills at level 1 or higher, which is the number the gate's skillCount is held
    // against.
    const int owned = data()->getSkillNumber(1);
    // Halving and waiving are decided apart. {2, 20, 300} has enough skills but not two at level
    // 20, so it costs 150; {2, 9, 300} has two at level 9, so it is free but still shows 150. {15,
    // 0, 300} is free at the full 300. The halving drops the remainder: 301 / 2 gives 150.
    for (const Case& c :
         {Case{"neither", {kGate, owned + 1, 1, 300}, 300, false},
          Case{"enough skills, too little grown", {kGate, 2, 20, 300}, 150, false},
          Case{"an odd price halved", {kGate, 2, 20, 301}, 150, false}, Case{"both", {kGate, 2, 9, 300}, 150, true},
          Case{"grown enough without the count", {kGate, 15, 0, 300}, 300, true}}) {
        SCOPED_TRACE(c.name);
        // Earlier cases have paid and opened the same gate, so both the diamonds and the stored
        // flag are put back.
        GRD_DIAMOND = toHeld(1000);
        store()->setBoolForKey(format("UnlockedLevel_%d", kGate), false);
        UnlockLevelView* view = openGate(c.gate);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTag(), UnlockLevelView::kTag);
        EXPECT_EQ(view->getLocalZOrder(), UnlockLevelView::kZOrder);
        EXPECT_EQ(view->getPrice(), c.price);
        EXPECT_EQ(view->isFree(), c.free);
        EXPECT_EQ(part<ui::TextWidget>(view, "AtlasLabel_unlock_cost")->getString(), std::to_string(c.price));
        EXPECT_EQ(part(view, "Image_cost_bg")->isVisible(), !c.free);
        EXPECT_EQ(part(view, "Button_toGrow")->isVisible(), !c.free);
        const bool enoughSkills = c.gate.skillCount <= owned;
        EXPECT_EQ(part(view, "Button_toBoxView")->isVisible(), !enoughSkills);
        EXPECT_EQ(part(view, "Image_skill_num")->getColor(),
                  (enoughSkills ? Color3B{255, 255, 255} : Color3B{255, 0, 0}));

        view->unlockLevel();
        // A free gate still has a price on its label, but nothing is taken.
        EXPECT_EQ(data()->getDiamond(), toHeld(1000 - (c.free ? 0 : c.price)));
        EXPECT_TRUE(store()->getBoolForKey(format("UnlockedLevel_%d", kGate)));
        EXPECT_FALSE(data()->isLockLevel(kGate));
        stepSeconds(1.0f);
        // Closed after 1 second, before the view would end by itself and open the level's popup,
        // which happens between 1.3 and 1.5 seconds after the unlock.
        view->closeCallback();
        stepFrames();
    }
    // One post for each of the five cases, the free ones included.
    EXPECT_EQ(unlockedPosts, 5);
}

TEST_F(UnlockLevelViewTest, AnUnlockBreaksTheLockAndOpensThePreLevelPopupOfTheLevel) {
    GRD_DIAMOND = toHeld(500);
    // Two skills are asked for and owned, so the price is 300 / 2 = 150, and 500 diamonds become
    // 350.
    UnlockLevelView* view = openGate({kGate, 2, 20, 300});
    const WeakPtr<UnlockLevelView> watched(view);
    view->unlockLevel();
    EXPECT_EQ(unlockedPosts, 1);
    EXPECT_FALSE(part(view, "Image_lock")->isVisible());
    // A second press while the lock breaks does not pay again.
    view->unlockLevel();
    EXPECT_EQ(data()->getDiamond(), toHeld(350));

    stepSeconds(0.5f);
    EXPECT_TRUE(part(view, "Image_mud_Lock")->isVisible());
    stepSeconds(0.2f);
    EXPECT_FALSE(part(view, "Image_mud_Lock")->isVisible());
    // A picture is saved only if the variable names a folder. It is not compared with anything.
    if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
        Screenshot().image().savePng(std::string(keep) + "/unlock.png");
    stepSeconds(0.6f);
    EXPECT_FALSE(watched.isDestroyed());
    // The one post so far is the gate view's own showing. The second, checked below, is that of
    // the pre-level popup.
    EXPECT_EQ(posted[kBaseViewShownNotification], 1);
    stepSeconds(0.2f);
    EXPECT_TRUE(watched.isDestroyed());
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(part<ui::TextWidget>(popup, "AtlasLabel_level")->getString(), "40");
    EXPECT_EQ(posted[kBaseViewShownNotification], 2);
}

TEST_F(UnlockLevelViewTest, TooFewDiamondsStoreNothingAndOpenTheDiamondsPage) {
    GRD_DIAMOND = toHeld(20);
    // 15 skills are not owned, so the price stays at 300, far above the 20 diamonds held.
    UnlockLevelView* view = openGate({kGate, 15, 20, 300});
    const WeakPtr<UnlockLevelView> watched(view);
    view->unlockLevel();
    stepFrames();
    EXPECT_TRUE(watched.isDestroyed());
    EXPECT_EQ(data()->getDiamond(), toHeld(20));
    EXPECT_TRUE(data()->isLockLevel(kGate));
    EXPECT_EQ(unlockedPosts, 0);
    EXPECT_TRUE(Resident<ShopViewLayer>::isShown());
    EXPECT_EQ(ShopViewLayer::getInstance()->getOpenShopType(), ShopViewLayer::kDiamondsPage);
}

// The levels sit on both sides of the borders: grass up to 20, desert from 21 to 70, ice from 71.
TEST_F(UnlockLevelViewTest, TheSplashFollowsTheLevelsPartOfTheMapAndANonGateIsFree) {
    for (const auto& [level, picture] : std::vector<std::pair<int, const char*>>{
             {20, "splash_grass.png"}, {21, "splash_desert.png"}, {70, "splash_desert.png"}, {71, "splash_ice.png"}}) {
        SCOPED_TRACE(level);
        GD_CURRENTLEVEL_ID = level;
        UnlockLevelView* view = openGate({level, 15, 20, 300});
        EXPECT_EQ(part<ui::ImageView>(view, "Image_unlock_splash")->getTextureName(),
                  std::string("LevelInfoView/") + picture);
        view->closeCallback();
        stepFrames();
    }
    // The only row is for level 40, so level 22 finds none. The price is then 0 while isFree stays
    // false, and the returned row has level 0.
    GD_CURRENTLEVEL_ID = 22;
    UnlockLevelView* plain = openGate({kGate, 15, 20, 300});
    EXPECT_EQ(plain->getPrice(), 0);
    EXPECT_FALSE(plain->isFree());
    EXPECT_EQ(UnlockLevelView::getCurrentLevelUnlockData().level, 0);
}

TEST_F(UnlockLevelViewTest, TheShippedGateRowsFourthValueIsItsDiamondPrice) {
    ASSERT_TRUE(loadGameConfig());
    GD_CURRENTLEVEL_ID = 21;
    const UnlockLevelData gate = UnlockLevelView::getCurrentLevelUnlockData();
    EXPECT_EQ(gate.level, 21);
    ASSERT_GT(gate.diamonds, 0);
    // Opened without openGate, which would overwrite the loaded rows.
    UnlockLevelView* view = UnlockLevelView::getInstance();
    ASSERT_NE(view, nullptr);
    view->show();
    // The two well-grown skills meet both of its requirements: two skills, at level 3.
    EXPECT_TRUE(view->isFree());
    EXPECT_EQ(view->getPrice(), gate.diamonds / 2);
    // With no diamonds at all, the unlock can only succeed if the waiver really charges nothing.
    GRD_DIAMOND = toHeld(0);
    view->unlockLevel();
    EXPECT_FALSE(data()->isLockLevel(21));
    EXPECT_EQ(data()->getDiamond(), toHeld(0));
}
