/*
 * Shows the lottery card in its various types and checks what closing it sets off: a grant, a new
 * lottery or just a notification. The LayerManager's maker for the lottery is replaced by one that
 * counts its calls and returns a plain layer, so no real lottery is built. Closing notifications
 * are gathered in the order they come, and takePosted() hands them over and empties the list. Each
 * card is found again by its tag, so a test removes one before it shows the next.
 */
#include "menus/offers/LotteryView.h"

#include "data/CommonData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widgets.h"
#include "menus/LayerManager.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class LotteryViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        scene();
        for (const char* name : {kBaseViewClosedNotification, kDidRemoveLotteryViewNotification}) {
            NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](Ref*) { m_posted.emplace_back(name); }, name);
        }
        // The counter rises only when the manager asks for a lottery screen, which is how a test
        // tells that a card led there.
        LayerManager::getInstance()->setScreenMaker(LayerManager::kLotteryTag, [this] {
            ++m_lotteries;
            return Layer::create();
        });
    }

    static LotteryView* show(int type, std::vector<int> data) {
        LotteryView* card = LotteryView::create();
        card->setShowType(type);
        // The type is set before the data, because showView() is given only the list and the type
        // says how to read it: a skill number for the skill types, a gift list for kGiftList.
        card->showView(data);
        return card;
    }
    static LotteryView* shown() { return dynamic_cast<LotteryView*>(scene()->getChildByTag(LotteryView::kTag)); }
    static std::string textOf(Node* card, const char* name) {
        const auto* label = dynamic_cast<ui::TextWidget*>(card->findDescendantByName(name));
        return label ? label->getString() : "none";
    }
    // Leaves an empty list behind, so the next reading holds only what was posted since.
    std::vector<std::string> takePosted() { return std::exchange(m_posted, {}); }

    int m_lotteries = 0;

private:
    std::vector<std::string> m_posted;
};

} // namespace

// The boss rush's luck card grants through its results and closes as a popup does, so the screens beneath go on.
TEST_F(LotteryViewTest, ALuckPrizeIsGrantedOnceAndItsCardTellsTheScreensBeneath) {
    int granted = 0;
    LotteryView* card = show(LotteryView::kGiftList, {5, 4});
    card->addBossLuckGift("ui_common/Card_Gem_01.png", [&granted] { ++granted; });
    // Read while the card is up, so closing it must bring the count down by exactly one.
    const int open = data()->map.m_openPopupCount;
    card->closeCallback();
    stepFrames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(takePosted(), std::vector<std::string>{kBaseViewClosedNotification}) << "no lottery is waiting for it";
    EXPECT_EQ(data()->map.m_openPopupCount, open - 1);
}

TEST_F(LotteryViewTest, ASkillNotOwnedLeadsToTheLotteryUnlessTheBackKeyClosesIt) {
    GRD_MAXLEVEL_ID = toHeld(20);
    const int skill = 7;
    ASSERT_EQ(toReal(data()->getSkillLevel(skill)), 0);
    LotteryView* card = show(LotteryView::kSkillInfo, {skill});
    ASSERT_NE(card->getBuyButton(), nullptr);
    // Edition 2 has no buy button to show even for a skill that is not owned.
    EXPECT_EQ(card->getBuyButton()->isVisible(), game_version != 2);
    // Closing by the callback goes on to the lottery. Both notifications are posted, the lottery's
    // removal first and the general closing after it.
    card->closeCallback();
    stepFrames(1);
    EXPECT_EQ(m_lotteries, 1);
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kDidRemoveLotteryViewNotification, kBaseViewClosedNotification}));

    show(LotteryView::kSkillInfo, {skill});
    // The same card closed by the back key must leave the counter at 1, where the first closing
    // put it.
    pressBack();
    stepFrames(1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_lotteries, 1) << "the back key only closes the card";

    // Owned: only the confirm button, which closes the card.
    data()->addSkillLevel(skill, 12);
    LotteryView* owned = show(LotteryView::kSkillInfo, {skill});
    EXPECT_FALSE(owned->getBuyButton()->isVisible());
    owned->closeCallback();
    stepFrames(1);
    EXPECT_EQ(m_lotteries, 1);
}

TEST_F(LotteryViewTest, AHeroStillLockedIsShownOnTheHeroCardAndTheReachFollowsTheLevel) {
    ASSERT_TRUE(data()->getFiendLock(2));
    // The card is asked for as a skill card, but while hero 2 is locked it turns itself into the
    // hero card. Once the hero is unlocked, the same request stays a skill card.
    EXPECT_EQ(show(LotteryView::kSkillObtained, {2})->getShowType(), LotteryView::kHeroObtained);
    // The card goes before the next one is shown, since both carry the tag that shown() looks for.
    shown()->removeFromParent();
    data()->unlockFiend(2, true);
    EXPECT_EQ(show(LotteryView::kSkillObtained, {2})->getShowType(), LotteryView::kSkillObtained);
    shown()->removeFromParent();

    struct Case {
        int skill;
        int level;
        const char* reach;
    };
    // The reach is not simply the level: skill 2 at level 12 shows 9, while skill 6 at level 20
    // shows 20.
    for (const Case& c : {Case{2, 12, "9"}, Case{6, 20, "20"}}) {
        SCOPED_TRACE(c.skill);
        // addSkillLevel() adds to what is held, so the present level is taken off first: a skill
        // at 0 gets 12 to reach level 12.
        data()->addSkillLevel(c.skill, static_cast<unsigned>(c.level - toReal(data()->getSkillLevel(c.skill))));
        LotteryView* card = show(LotteryView::kSkillInfo, {c.skill});
        const bool recolour = data()->getSkillType(c.skill) == 1;
        // Skills of type 1 show their number on another label than the rest, so the label is
        // picked by type before it is read.
        EXPECT_EQ(textOf(card, recolour ? "AtlasLabel_skill_around" : "AtlasLabel_bomb"), c.reach);
        EXPECT_EQ(textOf(card, "AtlasLabel_level"), std::to_string(c.level));
        card->removeFromParent();
    }
}
