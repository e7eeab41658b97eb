// One press of the back key closes the topmost popup alone: over the results, over a level, over the shop and over
// the world map, the screen beneath stays as it was.

#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "level/PauseDialog.h"
#include "level/PropDialog.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuScene.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/offers/UpgradeToNextView.h"
#include "menus/power/PowerViewLayer.h"
#include "menus/settings/SettingViewLayer.h"
#include "services/host/HostBridge.h"

#include "tests/menus/results/BossRushFixture.h"

#include "engine/base/WeakPtr.h"

#include <functional>
#include <memory>

using namespace engine;

namespace {

/// A host that only counts the exit prompts it is asked for.
class ExitCountingHost final : public HostBridge {
public:
    int exits = 0;

private:
    // Answers no call, whatever it asks; the exit prompt alone leaves a trace, in the counter.
    std::optional<std::string> invoke(const HostCall& call) override {
        if (call.method == host::ShowExit.name)
            ++exits;
        return std::nullopt;
    }
};

constexpr int kSkill = 4;
constexpr int kPrize = 40;

// Runs each popup over its screen in a freshly started engine. The functions of a case are handed
// the fixture, since a static table cannot hold what a single run creates, such as its level or
// its energy shop.
class BackKeyTest : public BossRushFixture {
public:
    /// What lies beneath the popup, and whether it is still as it was.
    struct Screen {
        // Brings the screen up; called before the popup opens, so the popup ends on top.
        std::function<void(BackKeyTest&)> show;
        std::function<bool(BackKeyTest&)> asItWas;
    };
    struct Case {
        const char* name;
        Screen beneath;
        std::function<void(BackKeyTest&)> open;
        // Asked twice: before the key, to make sure there is a popup to close, and after it.
        std::function<bool(BackKeyTest&)> popupUp;
        /// The one-level offer takes the key without closing.
        bool closes = true;
    };

    // The engine goes down and comes up between the cases, so everything set on it has to come
    // after SetUp: the host, the map's flag and the display. The host is a new one each time, so
    // its count starts at 0.
    void startCase() {
        m_energyShop = nullptr;
        restartEngine();
        SetUp();
        HostBridge::install(m_host = std::make_shared<ExitCountingHost>());
        // The display's buttons wait for a built map, and several cases press them.
        data()->map.m_mapReady = true;
        MainViewLayer::getInstance();
    }

    [[nodiscard]] static FinishScene* results() {
        return dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
    }

    /// A level given up with moves left, so no fail hint comes on its own.
    static void loseALevel() {
        // The empty braces set every field to 0, the one for a win included, so this is a loss.
        FinishData lost{};
        lost[FinishData::kMovesLeft] = 2;
        GD_CURRENTLEVEL_ID = 12;
        LayerManager::getInstance()->AddFinishScene(lost);
        stepFrames(2);
    }
    static bool resultsStay(BackKeyTest&) { return results() && results()->isShown(); }

    // The yellow coins are read once the fight is over, so that whatever the fight itself paid is
    // in the starting amount and only the card's prize comes on top.
    void winABossFight() {
        startRush({{1, 0, 0, 0, 4, 0, 2, kPrize, 10}});
        finish(true);
        m_yellowBefore = real(data()->getCoinYellow());
    }
    /// The rush goes on from these results, and the card's prize is the player's.
    static bool rushResultsStay(BackKeyTest& test) {
        // The amount has to match exactly: from 100 coins it must be 140 afterwards. A prize lost
        // with the closed card fails here, and so does one paid twice.
        return results() && rush().m_inBossRush && real(data()->getCoinYellow()) == test.m_yellowBefore + kPrize;
    }

    void playALevel() { m_level = openToFirstTurn(fixture::BottomLink); }
    static bool levelPlaysOn(BackKeyTest& test) {
        // The level must be the very object that was opened, still in the state where the player
        // links, so a restarted level would not pass. An open pause dialog counts as a change as
        // well.
        GameScene* game = level();
        const PauseDialog* pause = game ? game->dialogs.mPauseDialog : nullptr;
        return game && game == test.m_level && stateOf(game) == STATE_LINK && !(pause && pause->isShowing());
    }

    void pauseALevel() {
        playALevel();
        stepSeconds(3.1f);
        m_level->dialogs.mPauseDialog->showDialog(true);
    }
    static bool levelStaysPaused(BackKeyTest&) {
        GameScene* game = level();
        return game && game->dialogs.mPauseDialog->isShowing();
    }

    static void openTheShop(BackKeyTest&) {
        ShopViewLayer::getInstance()->popVisibleToSceneTop();
        ShopViewLayer::getInstance()->setOpenShopType(ShopViewLayer::kFullShop);
    }
    static bool shopStays(BackKeyTest&) { return ShopViewLayer::getInstance()->isShown(); }

    void buildTheMap() {
        // startCase has marked the map as ready, so the flag is taken back first; otherwise the
        // loop below would end before its first frame.
        data()->map.m_mapBuilding = true;
        data()->map.m_mapReady = false;
        scene()->addChild(MenuScene::create(), {}, MenuScene::kTag);
        // Bounded to 20 frames, so a map that never gets ready makes the case fail and does not
        // hang the run.
        for (int frame = 0; frame < 20 && !data()->map.m_mapReady; ++frame)
            stepFrames();
        stepSeconds(1);
    }
    static bool mapStays(BackKeyTest& test) {
        const Node* map = scene()->getChildByTag(MenuScene::kTag);
        // A visible map is not enough: the key must not have reached it and asked the host for the
        // exit prompt.
        return map && map->isVisible() && test.m_host->exits == 0;
    }

    /// The energy shop goes when it closes.
    static bool energyShopUp(BackKeyTest& test) {
        // The weak pointer gives null once the shop is destroyed, and the parent check covers a
        // shop that still lives but has left the scene.
        return test.m_energyShop.get() && test.m_energyShop.get()->getParent();
    }
    void openTheEnergyShop() {
        MainViewLayer::getInstance()->addPowerCallback();
        m_energyShop = PowerViewLayer::getInstance();
    }
    // Asks the same as shopStays: the shop is the popup in one case and the screen beneath in
    // another.
    static bool shopUp(BackKeyTest&) { return ShopViewLayer::getInstance()->isShown(); }
    static bool offerUp(int tag) { return scene()->getChildByTag(tag) != nullptr; }
    static bool settingsUp(BackKeyTest&) {
        return SettingViewLayer::Instance && SettingViewLayer::Instance->getParent();
    }

    // Shared with the bridge, so that the count can be read while the bridge uses the host.
    std::shared_ptr<ExitCountingHost> m_host;
    GameScene* m_level = nullptr;
    // Weak, since both popups may be destroyed by the key press, and the check afterwards has to
    // notice that and not touch a dead node.
    WeakPtr<FailHintUnlockSkillView> m_unlockOffer;
    WeakPtr<PowerViewLayer> m_energyShop;
    int m_yellowBefore = 0;
};

TEST_F(BackKeyTest, OneBackKeyClosesOnlyTheTopmostPopupAndLeavesTheScreenBeneathAsItWas) {
    const Screen failure{[](BackKeyTest&) { loseALevel(); }, resultsStay};
    const Screen bossWin{[](BackKeyTest& test) { test.winABossFight(); }, rushResultsStay};
    const Screen playing{[](BackKeyTest& test) { test.playALevel(); }, levelPlaysOn};
    const Screen paused{[](BackKeyTest& test) { test.pauseALevel(); }, levelStaysPaused};
    const Screen shop{openTheShop, shopStays};
    const Screen map{[](BackKeyTest& test) { test.buildTheMap(); }, mapStays};
    const Case cases[] = {
        {"the energy shop of a retry over the failure screen", failure,
         [](BackKeyTest& test) {
             // Taking away all the energy held and setting the price at 5 leaves the retry unpaid,
             // which is what brings up the energy shop.
             data()->addPower(-real(data()->getPower()), false);
             GD_COST_ENERGY = 5;
             results()->restarGame();
             test.m_energyShop = PowerViewLayer::getInstance();
         },
         energyShopUp},
        {"the display's diamond shop over the failure screen", failure,
         [](BackKeyTest&) { MainViewLayer::getInstance()->addStoneCallback(); }, shopUp},
        {"the settings over the failure screen", failure,
         [](BackKeyTest&) { MainViewLayer::getInstance()->setttingCallback(); }, settingsUp},
        {"the full-level offer over the failure screen", failure,
         [](BackKeyTest&) { FailHintUnlockSkillManager::getInstance()->pushOneKeyFull(kSkill); },
         [](BackKeyTest&) { return offerUp(FailHintUnlockSkillManager::kFullOfferTag); }},
        {"the one-level offer over the failure screen", failure,
         [](BackKeyTest&) {
             // Placed in the scene by hand with its usual order, so no failure count has to be
             // built up for it.
             UpgradeToNextView* offer = UpgradeToNextView::create();
             scene()->addChild(offer, FailHintUnlockSkillManager::kOneKeyZOrder);
             offer->setSkillID(kSkill);
         },
         [](BackKeyTest&) { return offerUp(UpgradeToNextView::kTag); }, false},
        {"the unlock offer over the failure screen", failure,
         [](BackKeyTest& test) { test.m_unlockOffer = FailHintUnlockSkillView::open(kSkill + 5, 1); },
         [](BackKeyTest& test) { return test.m_unlockOffer.get() && test.m_unlockOffer.get()->getParent(); }},
        {"a luck box's card over the boss rush's win", bossWin,
         [](BackKeyTest&) {
             // Opens a box known to hold a prize, as rushResultsStay expects one to be paid.
             FinishSceneBossPanel* panel = FinishSceneBossPanel::of(results());
             open(panel, boxWithAPrize(panel));
         },
         [](BackKeyTest&) { return card() != nullptr; }},
        {"the prop dialog in a level", playing, [](BackKeyTest& test) { test.m_level->offerProp(PROP_BOMB); },
         [](BackKeyTest&) { return level()->props.mPropDialog->isShowing(); }},
        {"the energy shop over the pause dialog", paused, [](BackKeyTest& test) { test.openTheEnergyShop(); },
         energyShopUp},
        {"the prop dialog over the shop", shop,
         [](BackKeyTest&) { ShopViewLayer::getInstance()->propDialog()->showDialog(PROP_SHIELD); },
         [](BackKeyTest&) { return ShopViewLayer::getInstance()->propDialog()->isShowing(); }},
        {"the energy shop over the world map", map, [](BackKeyTest& test) { test.openTheEnergyShop(); }, energyShopUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        c.beneath.show(*this);
        c.open(*this);
        // Gives the popup time to come up, and the same wait after the key gives it time to go.
        stepSeconds(0.6f);
        // Without this, a popup that never opened would pass for one that closed.
        ASSERT_TRUE(c.popupUp(*this));
        pressBack();
        stepSeconds(0.6f);
        // For the one-level offer closes is false, so there the popup must still be up; everywhere
        // else it must be gone.
        EXPECT_EQ(c.popupUp(*this), !c.closes);
        EXPECT_TRUE(c.beneath.asItWas(*this));
    }
}

} // namespace
