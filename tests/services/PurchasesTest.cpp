/*
 * Follows purchases from the request to the grant, for items paid in diamonds and for those paid
 * through the host platform. SDKBuy() starts a purchase, and the host's answer comes back through
 * HostCallbacks, SDKBuyCallBack() or a notification. A test launches an edition with a chosen
 * balance, buys, and then compares the balance, the granted goods, the done flags and the recorded
 * host calls. The pay_success event marks a real payment, so its absence matters as much as its
 * presence.
 */
#include "services/purchases/Purchases.h"

#include "app/HostCallbacks.h"
#include "data/Notifications.h"
#include "engine/base/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "services/analytics/AnalyseManager.h"
#include "services/host/AdmobHelper.h"
#include "tests/support/HostedGameTest.h"

#include <functional>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kPaySuccess = "ExtrasEvents(pay_success, 1)";
constexpr const char* kPackCredited = "ExtrasEvents(diamond, 2)";

class PurchasesTest : public HostedGameTest {
protected:
    // Adds the difference to whatever the record holds after launch, so the balance ends at
    // exactly diamondCount. With 30 held and 1700 wanted it adds 1670; with 0 wanted it adds -30.
    static void launchWith(int edition, int diamondCount) {
        launchEdition(edition);
        data()->addDiamond(diamondCount - diamonds());
    }

    static FailHintUnlockSkillManager* hints() { return FailHintUnlockSkillManager::getInstance(); }
    static int skillLevel(int skill) { return toReal(data()->getSkillLevel(skill)); }
    static int energy() { return toReal(data()->getPower()); }
    static int keys() { return toReal(data()->getKeyNumber()); }
    static void post(const char* name, const char* text) {
        NotificationCenter::getInstance()->postNotification(name, BoxedString::create(text));
    }
};

} // namespace

TEST_F(PurchasesTest, EachEditionHasItsPrices) {
    using Prices = std::vector<int>;
    // The values stand in the order in which the loop below gathers them: three single prices, the
    // seven of the two arrays, then three more single prices.
    const Prices standard{300, 30, 500, 200, 500, 800, 1200, 800, 800, 800, 8000, 1000, 4000};
    const Prices editions[] = {
        {0, 30, 4, 200, 400, 600, 800, 800, 800, 800, 8000, 1000, 4000},
        standard,
        standard,
        {500, 30, 600, 200, 500, 800, 1200, 1200, 1200, 1600, 9999, 1999, 5999},
    };
    // The prices are globals, so each launch has to overwrite those of the edition before it.
    // Running from 3 down to 0 shows a price left over from an earlier pass.
    for (int edition = 3; edition >= 0; --edition) {
        restartEngine();
        launchEdition(edition);
        Prices prices{AddMovesCostDiamond, FirstAddMovesCostDiamond, Add_Power_Cost};
        prices.insert(prices.end(), Add_Power_Limit_Cost_Diamond.begin(), Add_Power_Limit_Cost_Diamond.end());
        prices.insert(prices.end(), EX_UNLOCK_SKILL_COST.begin(), EX_UNLOCK_SKILL_COST.end());
        prices.insert(prices.end(), {EX_MAX_LEVEL_COST, EX_GIFT_COST, EX_GIFT29_COST});
        EXPECT_EQ(prices, editions[edition]) << edition;
        // What a pack credits is the sum of two fields of its own entry in the item file, not a
        // number kept in code.
        EXPECT_EQ(diamondItem[2], data()->getLocalInt(priceKeyItem[2], 3) + data()->getLocalInt(priceKeyItem[2], 4));
    }
}

TEST_F(PurchasesTest, TheSkillPricedIsTheSkillGrantedAndDiamondsAreNoRecharge) {
    launchWith(3, 1700);
    // A different skill is left pending on purpose. The explicit 12 must win for both the price
    // and the grant: 1700 less 1600 leaves 100, and skill 1 stays at 0.
    hints()->m_pendingUnlockSkill = 1;
    data()->SDKBuy("SDK_ID_UNLOCK_HERO", 12);

    EXPECT_EQ(diamonds(), 100);
    EXPECT_EQ(skillLevel(12), 1);
    EXPECT_EQ(skillLevel(1), 0);
    EXPECT_FALSE(data()->getFiendLock(2));
    EXPECT_EQ(GRD_HERO2_CURRENT_SKILL, 12);
    EXPECT_TRUE(data()->purchases.m_unlockHeroDone && data()->purchases.m_unlockHeroDoneForHint);
    EXPECT_EQ(AnalyseManager::getInstance()->m_buyState, 1);
    // Diamonds were spent, not money, so the host must not be told of a payment.
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

TEST_F(PurchasesTest, ASkillThatCannotBeRaisedCostsNothing) {
    launchWith(1, 20000);
    // Skill 3 starts at level 1, so this brings it to 20, the highest level. The other ids tried
    // below lie outside 1 to 15.
    data()->addSkillLevel(3, 19);
    for (const int skill : {0, -1, 16, 3}) {
        // The items take their skill from different places, so the same id is put in all of them.
        // Four skills times three items make the 12 refusals expected below.
        data()->purchases.m_maxLevelSkillId = hints()->m_pendingLevelUpSkill = skill;
        for (const char* item : {"SDK_ID_UNLOCK_HERO", "SDK_ID_MAX_LEVEL", "SDK_ID_ADD_LEVEL"})
            data()->SDKBuy(item, skill);
    }
    EXPECT_EQ(diamonds(), 20000);
    EXPECT_EQ(countLogged("purchase refused"), 12);
    EXPECT_FALSE(data()->purchases.m_unlockHeroDone || data()->purchases.m_maxLevelDone || hints()->m_levelUpGranted);
    EXPECT_EQ(AnalyseManager::getInstance()->m_buyState, 0);
}

// The offer that started a purchase learns that it ended without a grant, however it ended so.
TEST_F(PurchasesTest, APurchaseThatEndsWithoutAGrantNamesItsItem) {
    // The balance of 0 is what makes the first case fail, although skill 3 itself could be raised.
    launchWith(1, 0);
    const struct {
        const char* name;
        std::function<void()> buy;
        const char* refused;
    } cases[] = {
        {"too few diamonds",
         [] {
             data()->purchases.m_maxLevelSkillId = 3;
             data()->SDKBuy("SDK_ID_MAX_LEVEL");
         },
         "SDK_ID_MAX_LEVEL"},
        {"a skill that cannot rise",
         [] {
             hints()->m_pendingLevelUpSkill = 0;
             data()->SDKBuy("SDK_ID_ADD_LEVEL");
         },
         "SDK_ID_ADD_LEVEL"},
        {"the host's report of an unpaid item", [] { data()->SDKBuyCallBack("unlock_hero", "1"); },
         "SDK_ID_UNLOCK_HERO"},
        {"a grant",
         [] {
             // This succeeds with no diamonds at all, so the level-up item is not charged in them.
             hints()->m_pendingLevelUpSkill = 3;
             data()->SDKBuy("SDK_ID_ADD_LEVEL");
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The field keeps the last refused item, so without this reset the final case would still
        // see the name left by the one before.
        data()->purchases.m_refusedItem.clear();
        c.buy();
        EXPECT_EQ(data()->purchases.m_refusedItem, c.refused);
    }
    // Skill 3 starts at level 1; none of the refused cases may have raised it.
    EXPECT_EQ(skillLevel(3), 2) << "granted once";
}

TEST_F(PurchasesTest, TooFewDiamondsOpenTheShopExceptInEditionTwo) {
    for (const int edition : {2, 1}) {
        // The balance is one short of the price of 8000, the closest a refusal can come.
        launchWith(edition, 7999);
        int shopRequests = 0;
        NotificationCenter::getInstance()->addObserver(
            scene(), [&](Ref*) { ++shopRequests; }, kOpenDiamondsPageMsg);
        data()->purchases.m_maxLevelSkillId = 3;
        data()->SDKBuy("SDK_ID_MAX_LEVEL");
        EXPECT_EQ(diamonds(), 7999);
        EXPECT_EQ(skillLevel(3), 1);
        EXPECT_EQ(shopRequests, edition == 1 ? 1 : 0);
    }
}

TEST_F(PurchasesTest, EditionZeroGrantsWithoutAChargeOrARecharge) {
    launchWith(0, 0);
    hints()->m_pendingLevelUpSkill = data()->purchases.m_maxLevelSkillId = 3;
    data()->SDKBuy("SDK_ID_ADD_LEVEL");
    EXPECT_EQ(skillLevel(3), 2);
    data()->SDKBuy("SDK_ID_MAX_LEVEL");
    EXPECT_EQ(skillLevel(3), 20);
    data()->SDKBuy("SDK_ID_HAMMERS");
    EXPECT_EQ(keys(), 15);
    // Energy is spent first so that the purchase has something to restore.
    data()->addPower(-15, false);
    data()->SDKBuy("SDK_ID_ADD_POWER");
    EXPECT_EQ(energy(), 20);
    data()->SDKBuy("SDK_ID_GIFT_29");

    EXPECT_EQ(diamonds(), 50 + 200);
    EXPECT_TRUE(hints()->m_levelUpGranted && data()->purchases.m_maxLevelDone && data()->purchases.m_hammersDone);
    // The one host call reports the energy. No pay_success appears for any of the five purchases.
    EXPECT_THAT(takeHostCalls(), ElementsAre("ExtrasEvents(power, 2)"));
}

TEST_F(PurchasesTest, TheGiftGoesAboveTheEnergyMaximumAndItsPropsAreSavedAtOnce) {
    launchWith(1, 1000);
    // A fresh record holds 20 energy, its maximum. Spending 10 and receiving 20 gives 30, which
    // shows that the gift is not cut off at the maximum.
    data()->addPower(-10, false);
    data()->SDKBuy("SDK_ID_GIFT");
    EXPECT_TRUE(data()->purchases.m_giftDone);

    // Nothing else happens between the purchase and the relaunch, so whatever is found afterwards
    // was saved by the purchase itself.
    relaunch();
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(keys(), 25);
    for (const Enum_Prop prop : {PROP_SHIELD, PROP_BOMB, PROP_PICK})
        EXPECT_EQ(toReal(data()->getPropNum(prop)), 2);
}

TEST_F(PurchasesTest, TheBigGiftAddsOnlyTheMissingSecondSkills) {
    launchWith(1, 4000);
    // This raises the energy from 20 to 90, so the gift runs into the upper limit of 99.
    data()->addPower(70, true);
    data()->addSkillLevel(6, 4);
    data()->SDKBuy("SDK_ID_GIFT_29");
    EXPECT_EQ(GlobalData::getInstance()->recoveryMinutes, 8);

    relaunch();
    EXPECT_EQ(GlobalData::getInstance()->recoveryMinutes, 8);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(energy(), 99);
    EXPECT_EQ(keys(), 20);
    // A hero's second skill has the hero's number plus 5. Hero 1 already has skill 6 at level 4
    // and must keep it, while the others go from 0 to 1.
    for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
        EXPECT_FALSE(data()->getFiendLock(hero));
        EXPECT_EQ(skillLevel(hero + 5), hero == 1 ? 4 : 1);
    }
}

TEST_F(PurchasesTest, BoughtMovesAreReportedByPlayMode) {
    launchEdition(0);
    GD_CURRENTLEVEL_ID = 12;
    BossActivityManager::getInstance()->m_curBossID = 5;
    bool normal = false;
    // Each mode is named by the flag that turns it on. Normal play has no such flag, so a local
    // one stands in and also selects the first-moves item. The boss and spring events carry the id
    // followed by a 3: boss 5 gives 53, level 12 gives 123.
    const std::pair<bool*, std::vector<std::string>> modes[] = {
        {&normal, {"ExtrasEvents(moves, 2)", "ExtrasEvents(level_addmoves, 12)"}},
        {&BossActivityManager::getInstance()->m_inBossRush, {"ExtrasEvents(moves, 2)", "ExtrasEvents(boss_level, 53)"}},
        {&DungeonsManager::getInstance()->m_inSpringDungeon,
         {"ExtrasEvents(moves, 2)", "ExtrasEvents(spring_level, 123)"}},
        {&DungeonsManager::getInstance()->m_inLanternDungeon, {"ExtrasEvents(moves, 2)"}},
    };
    for (const auto& [mode, events] : modes) {
        *mode = true;
        data()->SDKBuy(normal ? "SDK_ID_ADD_MOVES_FIRST" : "SDK_ID_ADD_MOVES");
        *mode = false;
        EXPECT_EQ(takeHostCalls(), events);
        // Reading the flag also clears it, so the next mode has to set it again.
        EXPECT_TRUE(std::exchange(data()->purchases.m_addMovesDone, false));
    }
}

TEST_F(PurchasesTest, APackIsCreditedAndBookedOnlyWhenTheHostReportsItPaid) {
    launchWith(1, 0);
    for (const char* pack : priceKeyItem)
        data()->SDKBuy(pack);
    // Three reports that must credit nothing: a result of 0, a status of "1", and an empty status.
    // A paid item is reported with 1 in the first callback but with "0" in the other.
    HostCallbacks::buyDiamondCallBack(0, 3);
    HostCallbacks::BuyResultCallback("23", "1");
    HostCallbacks::BuyResultCallback("gift", "");
    stepFrames();
    EXPECT_THAT(takeHostCalls(), ElementsAre("buyD6()", "buyD12()", "buyD30()", "buyD68()", "buyD128()"));
    EXPECT_EQ(diamonds() + keys(), 0);
    EXPECT_TRUE(AdmobHelper::areAdsOn());
    int adsRemoved = 0;
    NotificationCenter::getInstance()->addObserver(
        scene(), [&](Ref*) { ++adsRemoved; }, kAdsRemovedMsg);

    // Four ways to report the same pack. All must credit diamondItem[2] once and book one payment.
    const std::function<void()> reports[] = {
        [] { HostCallbacks::buyDiamondCallBack(1, 3); },
        [] { HostCallbacks::BuyResultCallback("23", "0"); },
        [] { HostCallbacks::BuyResultCallback("diamonds_3", "0"); },
        [] { post(kBuySuccessMsg, "diamonds_3"); },
    };
    for (const auto& report : reports) {
        const int before = diamonds();
        report();
        stepFrames();
        EXPECT_EQ(diamonds() - before, diamondItem[2]);
        EXPECT_THAT(takeHostCalls(), ElementsAre(kPackCredited, kPaySuccess));
    }
    // Four packs were credited, but the advertisements are turned off, and announced as such, just
    // the first time.
    EXPECT_EQ(adsRemoved, 1);
    relaunch();
    EXPECT_FALSE(AdmobHelper::areAdsOn());
}

TEST_F(PurchasesTest, AnItemPaidThroughTheHostIsARechargeAndCostsNoDiamonds) {
    launchWith(1, 0);
    // The host's report names no skill, so the grant depends on the one left pending here.
    hints()->m_pendingUnlockSkill = 7;
    data()->SDKBuyCallBack("unlock_hero", "0");
    EXPECT_EQ(skillLevel(7), 1);
    EXPECT_THAT(takeHostCalls(), ElementsAre(kPaySuccess));
}

TEST_F(PurchasesTest, ARedeemedPackIsNoRechargeAndItsNumberIsChecked) {
    launchWith(1, 0);
    // Packs are numbered 1 to 5 and again 21 to 25, so 0, 6, 20 and 26 are the nearest misses. The
    // last entry does not fit an int. A notification without an object, posted below, must be
    // ignored too.
    for (const char* number : {"0", "6", "20", "26", "-1", "x", "99999999999"})
        post(kExchangeSuccessMsg, number);
    NotificationCenter::getInstance()->postNotification(kExchangeSuccessMsg);
    data()->isBuySuccessCallback(6);
    EXPECT_EQ(diamonds(), 0);

    post(kExchangeSuccessMsg, "2");
    post(kExchangeSuccessMsg, "25");
    // Number 2 is index 1, and 25 less 20 is 5, so index 4.
    EXPECT_EQ(diamonds(), diamondItem[1] + diamondItem[4]);
    EXPECT_THAT(takeHostCalls(), ElementsAre(kPackCredited, kPackCredited));
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(PurchasesTest, WithoutTheItemFileEverythingIsRefused) {
    // The files must be hidden before the launch, which would otherwise read them.
    hideShippedResources();
    launchWith(1, 5000);
    data()->SDKBuy("SDK_ID_GIFT");
    data()->SDKBuy("SDK_ID_DIAMOND_ITEM_2");
    data()->SDKBuyCallBack("", "0");
    data()->SDKBuyCallBack("21", "0");
    EXPECT_EQ(countLogged("purchase refused"), 4);
    EXPECT_EQ(diamonds(), 5000);
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

TEST_F(PurchasesTest, TheDiamondToastIsNoPrintfFormat) {
    // The first %d takes the amount and the rest must appear as written. Handed to printf as a
    // format, %s and %n would read arguments that do not exist.
    editResource("LocalPackConfig", "You get %d diamonds!", "%s%n +%d %d");
    launchEdition(1);
    HostCallbacks::BuyResultCallback("hammers", "0");
    HostCallbacks::BuyResultCallback("gift", "0");
    stepFrames();
    EXPECT_THAT(toasts(), ElementsAre("%s%n +50 %d"));
}
