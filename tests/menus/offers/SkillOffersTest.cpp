/*
 * Opens the skill offers, one level, full level and unlock, and checks their figures, prices,
 * purchases and closing. open() builds an upgrade offer, adds it to the scene, gives it the skill
 * and waits until its panel is in; the unlock popup has an open() of its own. Both read the
 * player's state, so a test launches the edition and sets the skills before it opens one. A
 * purchase is then made by tapping the real button, and its result is read from the skill level,
 * the purchase flags and the scene.
 */
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "level/heroes/Hero.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "menus/offers/UpgradeToNextView.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/analytics/AnalyseManager.h"

#include "tests/menus/offers/OffersFixture.h"

#include <functional>

using namespace engine;

namespace {

class SkillOffersTest : public OffersFixture {
protected:
    template <class View>
    static View* open(int skill) {
        // create() may give null, as it does when the layout cannot be built. That null is passed
        // on for the test to assert.
        View* view = View::create();
        if (!view)
            return nullptr;
        addToScene(view, FailHintUnlockSkillManager::kOneKeyZOrder);
        // The skill is set once the view is on the scene; until then the offer does not know which
        // levels to show.
        view->setSkillID(skill);
        // The panel pops in hidden at first.
        stepSeconds(0.6f);
        return view;
    }

    static std::string textOf(const Node* under, const char* name) {
        const auto* label = ui::findUnder<ui::TextWidget>(under, name);
        return label ? label->getString() : "(none)";
    }

    /// The number on whichever description the offer shows.
    static std::string gradeShown(const SkillUpgradeOffer* view) {
        // The panel holds two descriptions, each with its own number. The visible one decides
        // which label is read, so a number on the hidden one cannot satisfy a test.
        const Node* byHero = view->getPanel()->findDescendantByName("Image_Skills_to_introduce");
        return byHero->isVisible() ? textOf(byHero, "AtlasLabel_Level_font5")
                                   : textOf(view->getPanel(), "AtlasLabel_Level_font5_0");
    }

    static bool onTheScene(const Node* view) { return view->getParent() == scene(); }
};

TEST_F(SkillOffersTest, TheOffersShowTheTargetLevelAttackAndGradeValue) {
    struct Case {
        bool full;
        int skill;
        int level;
        const char* target;
        int targetLevel;
        const char* grade;
    };
    // A full offer aims at level 20 whatever the skill holds, a one-level offer at the next level,
    // so 9 becomes 10. Only the full offer writes "20(MAX)"; going from 19 to 20 by one level
    // reads plain "20". The last column depends on the skill as well as the level: at 20, skill 6
    // shows 20 but skill 1 shows 24.
    const Case cases[] = {
        {true, 6, 3, "20(MAX)", 20, "20"}, {true, 1, 3, "20(MAX)", 20, "24"}, {true, 2, 3, "20(MAX)", 20, "13"},
        {false, 6, 4, "5", 5, "8"},        {false, 1, 4, "5", 5, "12"},       {false, 2, 9, "10", 10, "9"},
        {false, 14, 19, "20", 20, "13"},
    };
    launch(0);
    for (const Case& c : cases) {
        setSkills({{c.skill, c.level}});
        // The two branches give unrelated pointer types, so one is cast to the shared base and the
        // other then converts to it.
        SkillUpgradeOffer* view = c.full ? static_cast<SkillUpgradeOffer*>(open<UpgradeToFullView>(c.skill))
                                         : open<UpgradeToNextView>(c.skill);
        ASSERT_NE(view, nullptr);
        const Node* panel = view->getPanel();
        EXPECT_EQ(textOf(panel, "AtlasLabel_Level_font"), std::to_string(c.level)) << c.skill;
        EXPECT_EQ(textOf(panel, "AtlasLabel_Level_font3"), c.target) << c.skill;
        // The second label shows the attack at the held level and the fourth the attack at the
        // target level. Both are compared with the configuration and not with numbers written
        // here.
        EXPECT_EQ(textOf(panel, "AtlasLabel_Level_font2"),
                  std::to_string(data()->getConfigSkillData(c.skill, c.level).Attack));
        EXPECT_EQ(textOf(panel, "AtlasLabel_Level_font4"),
                  std::to_string(data()->getConfigSkillData(c.skill, c.targetLevel).Attack));
        // Guards the comparison above: if the table were not loaded, 0 could match 0 and the test
        // would prove nothing.
        EXPECT_NE(data()->getConfigSkillData(c.skill, c.targetLevel).Attack, 0);
        EXPECT_EQ(gradeShown(view), c.grade) << c.skill << (c.full ? " full" : " one level");
        view->removeFromParent();
    }
}

TEST_F(SkillOffersTest, HeroFiveStandsApartAtItsOwnScale) {
    launch(0);
    setSkills({{5, 2}});
    auto* full = open<UpgradeToFullView>(5);
    ASSERT_NE(full, nullptr);
    // The two figures are found by tag on the panel itself: the first stands at the left, the
    // second to its right and 25 lower.
    Node* first = full->getPanel()->getChildByTag(SkillUpgradeOffer::kFirstFigureTag);
    Node* last = full->getPanel()->getChildByTag(SkillUpgradeOffer::kSecondFigureTag);
    ASSERT_TRUE(first && last);
    EXPECT_THAT(first->getPosition(), IsNear({230, 420}));
    EXPECT_THAT(last->getPosition(), IsNear({390, 395}));
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(last->getScaleX(), 0.9f);
    // The second figure is the hero as he looks at level 20, the level being sold, and not at the
    // 2 he holds.
    EXPECT_EQ(dynamic_cast<Hero*>(last)->getArmatureName(), Hero::figureName(5, 20));
}

TEST_F(SkillOffersTest, TheFullOffersPriceFollowsTheEdition) {
    struct Case {
        int edition;
        bool diamonds;
        const char* cost;
    };
    // Edition 0 shows a picture of the money price in place of the diamonds. Its diamond label is
    // hidden but still filled in, so the text can be compared there too. Edition 3 alone asks
    // 9999.
    const Case cases[] = {{0, false, "8000"}, {1, true, "8000"}, {2, true, "8000"}, {3, true, "9999"}};
    for (const Case& c : cases) {
        restartEngine();
        launch(c.edition);
        setSkills({{3, 1}});
        auto* view = open<UpgradeToFullView>(3);
        ASSERT_NE(view, nullptr);
        const Node* panel = view->getPanel();
        EXPECT_EQ(panel->findDescendantByName("BitmapFontLabel_cost")->isVisible(), c.diamonds) << c.edition;
        EXPECT_EQ(panel->findDescendantByName("Image_cost_icon")->isVisible(), c.diamonds) << c.edition;
        EXPECT_EQ(panel->findDescendantByName("Image_30yuan")->isVisible(), !c.diamonds) << c.edition;
        EXPECT_EQ(textOf(panel, "BitmapFontLabel_cost"), c.cost) << c.edition;
    }
}

TEST_F(SkillOffersTest, AOneLevelPurchaseRaisesTheSkillOnceAndClosesTheOffer) {
    launch(0);
    setSkills({{7, 4}});
    auto* view = open<UpgradeToNextView>(7);
    ASSERT_NE(view, nullptr);
    tapNode(view->getBuyButton());
    // The level has risen from 4 to 5 as soon as the tap returns; the celebration only delays the
    // closing.
    EXPECT_EQ(skillLevel(7), 5);
    EXPECT_EQ(hints()->m_pendingLevelUpSkill, 7);
    // The celebration lasts 2 s; taps meanwhile buy nothing more.
    for (int tapCount = 0; tapCount < 3; ++tapCount)
        tapNode(view->getBuyButton());
    EXPECT_EQ(skillLevel(7), 5);
    EXPECT_FALSE(hints()->m_levelUpGranted);
    // Stops 0.3 s short of the closing time, where the offer must still be there. The next 0.5 s
    // end 0.2 s past it.
    stepSeconds(UpgradeToNextView::kCloseSeconds - 0.3f);
    EXPECT_TRUE(onTheScene(view));
    stepSeconds(0.5f);
    EXPECT_TRUE(onScene<UpgradeToNextView>().empty());
    EXPECT_EQ(skillLevel(7), 5);
}

TEST_F(SkillOffersTest, AFullPurchaseRaisesTheSkillToTwentyAndTheOfferStays) {
    launch(0);
    setSkills({{10, 6}});
    auto* view = open<UpgradeToFullView>(10);
    ASSERT_NE(view, nullptr);
    tapNode(view->getBuyButton());
    EXPECT_EQ(skillLevel(10), 20);
    // This flag is still raised after the offer has granted the levels, unlike the gift pack's
    // flag, which is down again within a frame.
    EXPECT_TRUE(data()->purchases.m_maxLevelDone);
    // Three seconds is longer than the one-level offer takes to close, so an offer still there
    // after them does not close by itself.
    stepSeconds(3);
    EXPECT_TRUE(onTheScene(view));
}

TEST_F(SkillOffersTest, TheBackKeyClosesTheFullOfferButNotTheOneLevelOffer) {
    launch(0);
    setSkills({{7, 4}});
    auto* next = open<UpgradeToNextView>(7);
    auto* full = open<UpgradeToFullView>(7);
    ASSERT_TRUE(next && full);
    // The full offer was added last, at the same order, so it lies on top. One press closes it and
    // leaves the one-level offer standing.
    pressBack();
    stepFrames(1);
    EXPECT_TRUE(onScene<UpgradeToFullView>().empty());
    EXPECT_EQ(onScene<UpgradeToNextView>().size(), 1u);
    // The close button can be reached now that the full offer no longer covers it.
    tapNode(next->getPanel()->findDescendantByName("Button_Shut_down"));
    EXPECT_TRUE(onScene<UpgradeToNextView>().empty());
}

TEST_F(SkillOffersTest, TheOffersSwallowTouchesMeantForTheScreenBeneath) {
    launch(0);
    setSkills({{7, 4}});
    int heard = 0;
    auto* beneath = ui::Button::create();
    // A button of 720 by 1280 centred at (360, 640) covers the whole screen, so a tap that got
    // past the offers would be heard wherever it fell.
    beneath->setContentSize({720, 1280});
    beneath->setPosition(360, 640);
    beneath->addClickEventListener([&heard](ui::Widget*) { ++heard; });
    addToScene(beneath);
    ASSERT_NE(open<UpgradeToNextView>(7), nullptr);
    ASSERT_NE(FailHintUnlockSkillView::open(1, 4), nullptr);
    // A point near the corner, away from the middle of the screen where the panels stand.
    tap({40, 40});
    EXPECT_EQ(heard, 0);
}

TEST_F(SkillOffersTest, AnUnlockGrantedClosesThePopupAndRaisesTheSkillOnce) {
    launch(0);
    setSkills({});
    // Locks hero 2, to whom skill 12 belongs, so that the grant has to open both the hero and the
    // skill.
    data()->unlockFiend(2, false);
    FailHintUnlockSkillView* view = FailHintUnlockSkillView::open(12, 5);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPriceLabel(), nullptr) << "edition 0 shows the store's price";
    // The popup goes with the grant; a second tap where its button was buys nothing more.
    const Size size = view->getBuyButton()->getContentSize();
    const Vec2 buy = view->getBuyButton()->convertToWorldSpace({size.width / 2, size.height / 2});
    tap(buy);
    tap(buy);
    stepFrames(2);
    EXPECT_TRUE(onScene<FailHintUnlockSkillView>().empty());
    // Level 1 and not 2, so the second tap bought nothing.
    EXPECT_EQ(skillLevel(12), 1);
    EXPECT_FALSE(data()->getFiendLock(2));
    // The hint's own flag is down again after the popup has acted on it, while the general one
    // stays up.
    EXPECT_FALSE(data()->purchases.m_unlockHeroDoneForHint);
    EXPECT_TRUE(data()->purchases.m_unlockHeroDone);
}

TEST_F(SkillOffersTest, TheUnlockPriceFollowsTheEditionAndTheSkillsBand) {
    struct Case {
        int edition;
        int skill;
        const char* price;
    };
    // In editions 1 and 2 the price is 800 at both ends of the skill range. In edition 3 skills 4
    // and 8 cost 1200 and skill 13 costs 1600.
    const Case cases[] = {{1, 1, "800"}, {2, 15, "800"}, {3, 4, "1200"}, {3, 8, "1200"}, {3, 13, "1600"}};
    for (const Case& c : cases) {
        restartEngine();
        launch(c.edition);
        setSkills({});
        FailHintUnlockSkillView* view = FailHintUnlockSkillView::open(c.skill, 4);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->getPriceLabel(), nullptr);
        EXPECT_EQ(view->getPriceLabel()->getString(), c.price) << c.edition << " " << c.skill;
    }
}

TEST_F(SkillOffersTest, AnUnlockRefusedForWantOfDiamondsLeavesThePopupOpen) {
    launch(1);
    setSkills({});
    // Brings the purse to exactly 100 whatever it held: 30 gets 70 more, 250 loses 150. That is
    // well short of the 800 an unlock costs in edition 1.
    data()->addDiamond(100 - toReal(data()->getDiamond()));
    FailHintUnlockSkillView* view = FailHintUnlockSkillView::open(1, 4);
    ASSERT_NE(view, nullptr);
    tapNode(view->getBuyButton());
    stepFrames(2);
    EXPECT_TRUE(onTheScene(view));
    EXPECT_EQ(skillLevel(1), 0);
    // A refused purchase takes nothing, not even part of the price.
    EXPECT_EQ(toReal(data()->getDiamond()), 100);
    EXPECT_TRUE(view->getBuyButton()->isEnabled());
}

TEST_F(SkillOffersTest, AnOfferClosedUnboughtIsRecordedUnderItsTollType) {
    launch(0);
    setSkills({{7, 4}});
    for (const int toll : {FailHintUnlockSkillView::kTollType, UpgradeToNextView::kTollType}) {
        Node* view = toll == FailHintUnlockSkillView::kTollType
                         ? static_cast<Node*>(FailHintUnlockSkillView::open(1, 4))
                         : static_cast<Node*>(open<UpgradeToNextView>(7));
        ASSERT_NE(view, nullptr);
        // While an offer is open the analytics hold its toll type. Removing it unbought and
        // stepping on writes the record and changes the type.
        EXPECT_EQ(AnalyseManager::getInstance()->getTollType(), toll);
        view->removeFromParent();
        stepFrames(2);
        EXPECT_NE(AnalyseManager::getInstance()->getTollType(), toll) << "flushed when the offer went";
    }
}

} // namespace

namespace {

// A buy button is off from the start of its purchase to its end: for good once granted, so the offer sells once, and
// back on once refused, so the player may try again.
TEST_F(SkillOffersTest, ABuyButtonStaysOffUntilItsPurchaseIsRefused) {
    // Each row has its own way to open the offer and to reach its button, as the unlock popup and
    // the upgrade offers do not share a type that has both.
    const struct {
        const char* name;
        int edition;
        int skillLevel;
        std::function<Node*()> open;
        std::function<ui::Button*(Node*)> button;
        bool granted;
    } cases[] = {
        {"a full level granted", 0, 6, [] { return static_cast<Node*>(open<UpgradeToFullView>(7)); },
         [](Node* view) { return static_cast<SkillUpgradeOffer*>(view)->getBuyButton(); }, true},
        {"a full level short of diamonds", 1, 6, [] { return static_cast<Node*>(open<UpgradeToFullView>(7)); },
         [](Node* view) { return static_cast<SkillUpgradeOffer*>(view)->getBuyButton(); }, false},
        {"a level granted", 0, 6, [] { return static_cast<Node*>(open<UpgradeToNextView>(7)); },
         [](Node* view) { return static_cast<SkillUpgradeOffer*>(view)->getBuyButton(); }, true},
        {"a level beyond the last", 0, 20, [] { return static_cast<Node*>(open<UpgradeToNextView>(7)); },
         [](Node* view) { return static_cast<SkillUpgradeOffer*>(view)->getBuyButton(); }, false},
        {"an unlock short of diamonds", 1, 0, [] { return static_cast<Node*>(FailHintUnlockSkillView::open(7, 4)); },
         [](Node* view) { return static_cast<FailHintUnlockSkillView*>(view)->getBuyButton(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        launch(c.edition);
        setSkills({{7, c.skillLevel}});
        // Adding the negative of what is held empties the purse, so the rows for edition 1 are
        // refused. The rows for edition 0 do not pay in diamonds; there a refusal comes from a
        // skill already at level 20.
        data()->addDiamond(-toReal(data()->getDiamond()));
        Node* view = c.open();
        ASSERT_NE(view, nullptr);
        ui::Button* buy = c.button(view);
        // Cleared after the offer is open, so the lines counted at the end come from the two taps
        // alone.
        clearLog();
        tapNode(buy);
        // A purchase short of diamonds opens the shop over the offer.
        Resident<ShopViewLayer>::hide();
        stepFrames(1);
        // Only a frame or so after the first tap, far less than the 2 s before a granted one-level
        // offer closes, so the button is still there to be tapped.
        tapNode(buy);
        stepFrames(1);
        EXPECT_EQ(buy->isEnabled(), !c.granted);
        // One line is logged for each purchase started. After a grant the second tap meets a
        // button that is off, which gives 1; after a refusal the button is on again and the second
        // tap makes it 2.
        EXPECT_EQ(countLogged("buyId = "), c.granted ? 1 : 2);
    }
}

} // namespace
