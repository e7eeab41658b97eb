/*
 * Plays lost levels and direct offer requests against the fail hint manager, then counts which
 * offers stand on the running scene. loseLevel() writes the level and its unmet goals into shared
 * state, asks the manager for a push and hands back its answer; shown() then sorts the scene's
 * children by kind. The manager counts losses from call to call, so a test launches an edition and
 * sets the skills first, and the order of its losses matters. Where several editions or seeds are
 * tried, the engine is restarted for each one, so that the counting begins anew.
 */
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/offers/SalesPromotionView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "menus/offers/UpgradeToNextView.h"

#include "tests/menus/offers/OffersFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

class FailHintOffersTest : public OffersFixture {
protected:
    /// A level lost for want of moves, with what it left unmet, after the player has reached level 20.
    static int loseLevel(int level, std::vector<int> fruits, std::vector<int> others = {}, int enemiesLeft = 0) {
        // The highest level is stored in its held form, hence toHeld(), while the current level is
        // a plain number.
        GRD_MAXLEVEL_ID = toHeld(20);
        GD_CURRENTLEVEL_ID = level;
        hints()->m_unmetFruits = std::move(fruits);
        hints()->m_unmetOthers = std::move(others);
        // The answer is 1 when the manager chose an offer and 0 when it did not. It says nothing
        // of whether a view was opened: edition 2 can answer 1 with an empty scene.
        const int made = hints()->startPushUnlockSkill(enemiesLeft, 0);
        stepFrames(2);
        return made;
    }

    /// The offers on the running scene, by kind.
    struct Shown {
        // The order of these fields matters, as the edition table below fills them by position:
        // {0, 1, 0, 0} is a single one-level offer.
        size_t unlock = 0;
        size_t next = 0;
        size_t full = 0;
        size_t gift = 0;
        [[nodiscard]] size_t total() const { return unlock + next + full + gift; }
    };
    static Shown shown() {
        return {onScene<FailHintUnlockSkillView>().size(), onScene<UpgradeToNextView>().size(),
                onScene<UpgradeToFullView>().size(), onScene<SalesPromotionView>().size()};
    }
    static void clearScene() {
        // The loop runs over a copy, because removeFromParent() changes the scene's own list of
        // children while it is being walked.
        for (engine::Node* child :
             std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end()))
            child->removeFromParent();
        stepFrames(1);
    }
};

TEST_F(FailHintOffersTest, TheSecondLossWithPurpleUnmetOffersToUnlockSkillOneOnly) {
    launch(0);
    setSkills({});
    // Read before any loss, so the popup's label is compared with the configured text itself.
    const std::string hint = hints()->getDialogByIndex(4);

    // The first loss on a level is only counted. The second one, with the same purple goal unmet,
    // brings the offer.
    EXPECT_EQ(loseLevel(14, {1}), 0);
    EXPECT_EQ(shown().total(), 0u);

    EXPECT_EQ(loseLevel(14, {1}), 1);
    const auto views = onScene<FailHintUnlockSkillView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(shown().total(), 1u);
    EXPECT_EQ(views[0]->getSkill(), 1);
    EXPECT_EQ(views[0]->getLocalZOrder(), FailHintUnlockSkillManager::kUnlockZOrder);
    ASSERT_NE(views[0]->getHintLabel(), nullptr);
    EXPECT_EQ(views[0]->getHintLabel()->getString(), hint);
    // Taken away by hand, so that the total after the third loss counts new offers only.
    views[0]->removeFromParent();

    // The third loss offers nothing but is still counted, which is why the stored number below is
    // 3 and not 2.
    EXPECT_EQ(loseLevel(14, {1}), 0);
    EXPECT_EQ(shown().total(), 0u);

    // The count is read back after a relaunch, so it must have been saved and not just held in
    // memory. Its key ends in the level's number, 14 here.
    relaunch();
    EXPECT_EQ(store()->getIntegerForKey("FAIL_MONSTER_HINT_CNT_14"), 3);
}

TEST_F(FailHintOffersTest, EachEditionOpensItsOwnUpgradeOffers) {
    struct Case {
        int edition;
        Shown one;
        Shown full;
        Shown gift;
    };
    // Each row gives what the one-level request, the full request and the gift request should
    // open. Edition 1 answers a one-level request with the gift pack, edition 2 opens nothing at
    // all, and edition 3 drops only the one-level offer.
    const Case cases[] = {
        {0, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {1, {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {2, {}, {}, {}},
        {3, {}, {0, 0, 1, 0}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        restartEngine();
        launch(c.edition);
        setSkills({{7, 3}});
        hints()->pushOneKeyOne(7);
        EXPECT_EQ(shown().next, c.one.next) << c.edition;
        EXPECT_EQ(shown().gift, c.one.gift) << c.edition;
        // Each request is checked on an empty scene, or a gift opened by the one-level request in
        // edition 1 would be counted again for the gift request.
        clearScene();
        hints()->pushOneKeyFull(7);
        const auto full = onScene<UpgradeToFullView>();
        ASSERT_EQ(full.size(), c.full.full) << c.edition;
        if (!full.empty()) {
            EXPECT_EQ(full[0]->getTag(), FailHintUnlockSkillManager::kFullOfferTag);
            EXPECT_EQ(full[0]->getLocalZOrder(), FailHintUnlockSkillManager::kOneKeyZOrder);
            EXPECT_EQ(full[0]->getSkillID(), 7);
        }
        clearScene();
        hints()->pushChaoZhiLibao();
        EXPECT_EQ(shown().gift, c.gift.gift) << c.edition;
        clearScene();
    }
}

TEST_F(FailHintOffersTest, AnOfferChosenIsCountedEvenWhereTheEditionOpensNothing) {
    launch(2);
    setSkills({{1, 5}, {7, 5}});
    // Colour 1, goal 7 and two enemies are all left unmet, so the manager has several grounds for
    // an offer. The second loss answers 1 although edition 2 puts nothing on the scene.
    EXPECT_EQ(loseLevel(15, {1}, {7}, 2), 0);
    EXPECT_EQ(loseLevel(15, {1}, {7}, 2), 1);
    EXPECT_EQ(shown().total(), 0u);
}

TEST_F(FailHintOffersTest, AColourUpgradeOfferPointsGrowthAtItsHero) {
    launch(0);
    setSkills({{12, 6}});
    // Page 0 is set first so that the later value of 1 can only come from the offer.
    GD_CURRENT_FIEND_PAGE = 0;
    loseLevel(16, {2});
    ASSERT_EQ(loseLevel(16, {2}), 1);
    // Either size of upgrade may be drawn for this offer, so the sum is checked and not one kind.
    EXPECT_EQ(shown().next + shown().full, 1u);
    // Skill 12 belongs to hero 2, whose page is the second.
    EXPECT_EQ(NewPlayerGuiderManager::getInstance()->m_focusHeroId, 2);
    EXPECT_EQ(GD_CURRENT_FIEND_PAGE, 1);
    const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    EXPECT_EQ(guide->timesFired(FailHintUnlockSkillManager::kFruitGuidePoint), 1);
    // The total equals the count of the fruit point, so no other guide point fired along with it.
    EXPECT_EQ(guide->timesFiredInAll(), 1);
}

TEST_F(FailHintOffersTest, AnEnemyUpgradeOfferFiresItsGuidePointWhereTheEditionUpgrades) {
    struct Case {
        int edition;
        bool full;
        bool fired;
    };
    // Edition 1 sells no single level (it opens the gift pack instead), so no growth guide follows that offer.
    const Case cases[] = {{0, false, true}, {0, true, true}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        // The size of the offer is drawn; the seeds are tried until the wanted one comes.
        bool seen = false;
        // At most 59 seeds are tried for a case, and the loop ends at the first one that draws the
        // wanted size.
        for (std::uint32_t seed = 1; seed < 60 && !seen; ++seed) {
            restartEngine();
            launch(c.edition);
            // Seeded after the launch and before both losses, so that a given seed leads to the
            // same draw on every run.
            engine::Random::getInstance()->setFixedSeed(seed);
            setSkills({{7, 3}});
            loseLevel(17, {}, {}, 2);
            ASSERT_EQ(loseLevel(17, {}, {}, 2), 1);
            // Skips a draw of the wrong size: with a full offer wanted, an empty list gives true
            // == true and the next seed is tried. For edition 1 the one-level case shows up as the
            // gift pack, which also leaves this list empty.
            if (onScene<UpgradeToFullView>().empty() == c.full)
                continue;
            seen = true;
            EXPECT_EQ(NewPlayerGuiderManager::getInstance()->timesFired(FailHintUnlockSkillManager::kMonsterGuidePoint),
                      c.fired ? 1 : 0)
                << c.edition << (c.full ? " full" : " one level");
        }
        // Without this check a case whose size was never drawn would pass with nothing tested.
        EXPECT_TRUE(seen) << c.edition;
    }
}

TEST_F(FailHintOffersTest, AFullOfferForAnySkillNeedsOneThatCanGrow) {
    launch(0);
    // Skills 1 and 2 are at the top level and the others at 0, so none can grow: a skill not yet
    // owned does not count. Skill 9 at level 2 is later the single candidate, which makes the
    // choice certain.
    setSkills({{1, 20}, {2, 20}});
    hints()->pushOneKeyFull(-1);
    EXPECT_EQ(shown().total(), 0u);
    setSkills({{1, 20}, {9, 2}});
    hints()->pushOneKeyFull(-1);
    const auto full = onScene<UpgradeToFullView>();
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0]->getSkillID(), 9);
}

TEST_F(FailHintOffersTest, OutOfRangeSkillsOpenNothing) {
    launch(0);
    setSkills({{1, 3}});
    // The negative value is -2 because pushOneKeyFull() takes -1 to mean any skill that can grow.
    for (const int skill : {0, 16, -2}) {
        hints()->pushOneKeyOne(skill);
        hints()->pushOneKeyFull(skill);
        EXPECT_EQ(FailHintUnlockSkillView::open(skill, 4), nullptr) << skill;
    }
    EXPECT_EQ(shown().total(), 0u);
    // A popup made by hand for such a skill sells nothing.
    FailHintUnlockSkillView* view = addToScene(FailHintUnlockSkillView::create());
    view->setPushSkillInfo(99, 4);
    // Cleared just before the tap, so a purchase begun for skill 99 would show up as a changed
    // value.
    hints()->m_pendingUnlockSkill = 0;
    tapNode(view->getBuyButton());
    EXPECT_EQ(view->getSkill(), 0);
    EXPECT_EQ(hints()->m_pendingUnlockSkill, 0);
}

TEST_F(FailHintOffersTest, AMissingLayoutLeavesTheOfferUnbuiltAndLogged) {
    launch(0);
    // One file is an empty object and the other no layout at all. Both kinds of damage must end in
    // one log line and no view on the scene.
    writeResource(UpgradeToNextView::kLayoutFile, "{}");
    writeResource(UpgradeToFullView::kLayoutFile, "not a layout");
    setSkills({{7, 3}});
    hints()->pushOneKeyOne(7);
    hints()->pushOneKeyFull(7);
    EXPECT_EQ(shown().total(), 0u);
    EXPECT_EQ(countLogged("no one-level offer"), 1);
    EXPECT_EQ(countLogged("no full-level offer"), 1);
}

} // namespace
