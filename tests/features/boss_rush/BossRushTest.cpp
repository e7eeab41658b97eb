// The boss rush from its entry to its first fight, driven from the display's hidden button, with the schedule from
// a server, and its rules page over the pre-level popup.

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Resident.h"
#include "engine/media/AudioEngine.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityHelpView.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/level_info/LevelInfoViewLayer.h"

#include "tests/level/LevelFixture.h"
#include "tests/support/BossRush.h"
#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

// The null backend lists one name per playback, so this is a running total for the test and not
// the sounds since the last call. To check a single opening, take the count first and compare
// afterwards.
int effectsPlayed(const std::string& name) {
    const std::vector<std::string> played = AudioEngine::getInstance()->getNullBackend().getEffectNames();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

class BossRushTest : public HostedGameTest {
protected:
    // The order matters. The base class sets up the engine, the server is connected before
    // anything can ask for a schedule, and both boss rush files are written before the closing
    // rush() call, so a manager that comes to life there finds these bands and prizes.
    void SetUp() override {
        HostedGameTest::SetUp();
        connectTo(m_server);
        loadConfigFiles();
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        BossActivityHelpView::registerView();
        scene();
        data()->map.m_mapReady = true;
        // Level 25 lies in band 1 (1 to 30) and band 2 (21 to 40) but below band 3, which begins
        // at 26. Raising it to 26 would let band 3 in and change the boss test's expected fight.
        // The record keeps its numbers in a held form, hence toHeld here and toReal when reading.
        GRD_MAXLEVEL_ID = toHeld(25);
        // Two bands fit level 25; the later one's fight is on fixture 31 with a red target of its own.
        writeResource(
            BossActivityManager::kConfigFile,
            bossrush::config({4, 5, 3, 6, 8}, {bossrush::band(1, 1, 30, 4, {bossrush::map(30, 20)}),
                                               bossrush::band(2, 21, 40, 6, {bossrush::map(31, 25, {{"red", 7}})}),
                                               bossrush::band(3, 26, 60, 8, {bossrush::map(30, 30)})}));
        // Rows 1 and 2 both carry 4 and 2 in their second and third places, matching the boss and
        // level the first test arrives at; row 3 carries 4 and 1 and must stay out of the prizes.
        writeResource(BossActivityManager::kLuckConfigFile, bossrush::luck({{1, 4, 2, 0, 4, 0, 4, 5, 60},
                                                                            {2, 4, 2, 0, 7, 0, 2, 100, 10},
                                                                            {3, 4, 1, 0, 1, 0, 5, 5, 90}}));
        // Band 2 sends the player to level 31, so that level needs a file of its own before the
        // fight can load.
        writeResource("levels/level031.json", fixture::levelText(31));
        rush();
    }

    static BossActivityManager* rush() { return BossActivityManager::getInstance(); }

    /// The rush's schedule, open around the device's clock.
    void answerOpen() {
        // The window runs from kStartTime - 100 to kStartTime + 9000, so the few seconds a test
        // steps through cannot run out of it. The answer must be in place before the tick starts
        // asking.
        m_server.answerWith(format(R"({"status":1,"s_time":%lld,"e_time":%lld,"dq_time":%lld})",
                                   static_cast<long long>(kStartTime - 100), static_cast<long long>(kStartTime + 9000),
                                   static_cast<long long>(kStartTime)));
        // The tick needs a second of game time to run, and only then is there an answer to wait
        // for.
        rush()->startTick();
        stepSeconds(1);
        awaitAnswers();
    }

    // Looks at the popup's direct children only and gives null when no rules page is among them,
    // so the tests use it both to find the page and to prove that it has closed.
    static BossActivityHelpView* rulesOver(const Node* popup) {
        for (const auto& child : popup->getChildren()) {
            if (auto* page = dynamic_cast<BossActivityHelpView*>(child.get()))
                return page;
        }
        return nullptr;
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(BossRushTest, TheFirstBossIsTheLastFittingBandsFightAndCountsOneRushOfTheDay) {
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    // The first press comes before any schedule has arrived: it may only show the toast, and the
    // rush flag must stay false.
    hud->clickBtnBossActivityCallback();
    EXPECT_FALSE(rush()->m_inBossRush) << "no schedule yet";
    EXPECT_EQ(toasts(), std::vector<std::string>{"Offline"});

    answerOpen();
    ASSERT_TRUE(rush()->isBossActivityOpen());
    hud->clickBtnBossActivityCallback();
    stepSeconds(0.6f);
    ASSERT_TRUE(rush()->m_inBossRush);
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    ASSERT_TRUE(popup && popup->isVisible());
    // Boss 4 heads the configured list, and level 25 fits bands 1 and 2, of which the later wins:
    // m_curLevel is 2 and the fight is that band's map, 31.
    EXPECT_EQ(rush()->m_curBossID, 4);
    EXPECT_EQ(rush()->m_curLevel, 2);
    EXPECT_EQ(GD_CURRENTLEVEL_ID, 31);
    ASSERT_EQ(rush()->m_curLuckRewards.size(), 2U) << "two rows, two prizes";
    EXPECT_EQ(rush()->m_curLuckRewards[0].ID, 1);

    // The rules open by themselves the first time, without a sound of their own over the popup's.
    BossActivityHelpView* rules = rulesOver(popup);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLocalZOrder(), LevelInfoViewLayer::kHelpZOrder);
    EXPECT_EQ(effectsPlayed("sound/ogg/SFX_menu_open.ogg"), 1);
    EXPECT_TRUE(store()->getBoolForKey(BossActivityHelpView::kAutoOpenKey, false));
    // The page lies over the popup and must take the key first; if both reacted, the popup would
    // be gone too.
    pressBack();
    EXPECT_EQ(rulesOver(popup), nullptr);
    EXPECT_TRUE(popup->isVisible()) << "one key closes one page";

    // Read before the start, so that the band's cost of 6 shows as a difference whatever energy
    // the player began with.
    const int energy = toReal(GRD_ENERGY);
    popup->starGame();
    ASSERT_TRUE(stepUntil([] { return scene()->getChildByTag(GameScene::kTag) != nullptr; }));
    auto* game = dynamic_cast<GameScene*>(scene()->getChildByTag(GameScene::kTag));
    EXPECT_EQ(game->attempt.mLevelFileNumber, 31);
    // The array counts from zero while the target kinds count from one, hence the - 1. The 7 is
    // the red target given with band 2's map.
    EXPECT_EQ(game->session.mTargetNeed[TargetKind::Red - 1], 7);
    EXPECT_EQ(toReal(GRD_ENERGY), energy - 6) << "the band's cost";
    EXPECT_EQ(rush()->m_challengeNum, 1);
    // The record is compared as text, so the order of its keys counts as well. It is already
    // stored when the fight begins, before anything is won or lost.
    EXPECT_EQ(GlobalData::getSafeStringForKey(BossActivityManager::kRecordKey),
              format(R"({"BossDayInfo":{"lastChallengeDayTime":%lld,"challengeNum":1}})",
                     static_cast<long long>(rush()->m_lastChallengeDayTime)));
}

// The rules page takes every touch and key while it shows; any of its ways out closes it alone.
TEST_F(BossRushTest, TheRulesCloseByTheirButtonsOrTheBackKeyAndHoldTheTouches) {
    // With the flag already set the page does not open by itself, so each round below begins
    // without one and opens it through the help button.
    store()->setBoolForKey(BossActivityHelpView::kAutoOpenKey, true);
    GD_CURRENTLEVEL_ID = 30;
    writeResource("levels/level030.json", fixture::levelText(30));
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->popVisibleToSceneTop();
    stepSeconds(0.6f);
    for (const char* way : {"Button_guanbggg", "Button_haodeanniu", "back", "outside"}) {
        SCOPED_TRACE(way);
        // Taken anew in each round because the total keeps growing. Opened by its button, the page
        // does play the sound, unlike the opening by itself in the test above.
        const int sounds = effectsPlayed("sound/ogg/SFX_menu_open.ogg");
        popup->clickBtnHelpCallback(nullptr);
        BossActivityHelpView* rules = rulesOver(popup);
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(effectsPlayed("sound/ogg/SFX_menu_open.ogg"), sounds + 1);
        stepSeconds(0.6f);
        const std::string name = way;
        if (name == "back") {
            pressBack();
        } else if (name == "outside") {
            // The popup's close button lies beneath the page.
            const Node* close = popup->findDescendantByName("Button_close");
            // The tap lands on the middle of the popup's close button. If the page let it through,
            // the popup would close; instead the popup and the very same page must still be there.
            tap(close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2}));
            EXPECT_TRUE(popup->isVisible());
            EXPECT_EQ(rulesOver(popup), rules);
            // The tap closed nothing, so this round closes the page through its callback to meet
            // the checks shared by the four ways.
            rules->clickOKBtnCallback();
        } else {
            const Node* button = rules->findDescendantByName(name);
            ASSERT_NE(button, nullptr);
            tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        }
        EXPECT_EQ(rulesOver(popup), nullptr);
        EXPECT_TRUE(popup->isVisible());
    }
}
