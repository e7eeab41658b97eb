/*
 * Opens the popup shown before a level and checks its nodes by their layout names, along with the
 * stored data, the log, the sounds and a few pixels. Level files and owned skills are prepared
 * before open, because the popup fills its goals and skill pages from them. Closing only hides the
 * popup, so a loop that reopens it also proves that nothing is left over from the round before.
 * Waits are chosen to land before, within or after an animation, so changing a duration in the
 * popup can upset them.
 */
#include "data/PlayerRecord.h"
#include "engine/base/WeakPtr.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityHelpView.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/level_info/UnlockLevelView.h"
#include "menus/power/PowerViewLayer.h"
#include "tests/menus/level_info/LevelInfoViewFixture.h"
#include "tests/support/BossRush.h"
#include "tests/support/RenderTest.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace engine;

namespace {

constexpr int kLevel = 30;
// Where the layout puts the three goals.
constexpr std::array<float, 3> kGoalX{75, 225, 375};

// The null backend's list gets an entry for each play and grows through a test, so callers compare
// with an earlier count or with the total they expect so far.
int effectsPlayed(const std::string& name) {
    const std::vector<std::string> played = AudioEngine::getInstance()->getNullBackend().getEffectNames();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

} // namespace

class LevelInfoViewLayerTest : public LevelInfoViewFixture {};

TEST_F(LevelInfoViewLayerTest, ShowsTheGoalsByTheirCountAndNoneForALevelThatCannotBeRead) {
    struct Case {
        std::map<std::string, int> targets;
        bool broken;
        // The label of goals 0 to 2, or empty for a hidden goal; their x offset from the layout's place.
        std::array<const char*, 3> labels;
        std::array<float, 3> shift;
    };
    // One goal takes the middle place. Two take the outer places, moved 40 inwards: 75 + 40 = 115
    // and 375 - 40 = 335. With four targets only the first three are shown, and green is left out.
    const std::vector<Case> cases{
        {{{"purple", 10}}, false, {"", "10", ""}, {0, 0, 0}},
        {{{"purple", 10}, {"red", 12}}, false, {"10", "", "12"}, {40, 0, -40}},
        {{{"purple", 10}, {"red", 12}, {"green", 13}}, false, {"10", "12", "13"}, {0, 0, 0}},
        {{{"enemy", 2}, {"purple", 10}, {"red", 12}, {"green", 13}}, false, {"2", "10", "12"}, {0, 0, 0}},
        {{}, true, {"", "", ""}, {0, 0, 0}},
    };
    // The rounds share one hidden popup, so the order of the cases matters: the three goals after
    // the shifted pair show that the shift is undone, and the broken file comes last to show that
    // the old goals are cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targets.size() << " targets" << (c.broken ? ", broken file" : ""));
        if (c.broken)
            writeResource(format("levels/level%03d.json", kLevel), "{\"moves\": ");
        else
            writeLevel(kLevel, c.targets);
        // The log is emptied before each opening, so the count below belongs to this level file
        // alone.
        clearLog();
        LevelInfoViewLayer* popup = open(kLevel);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(countLogged("get level json data err!"), c.broken ? 1 : 0);
        for (int goal = 0; goal < 3; ++goal) {
            SCOPED_TRACE(goal);
            Node* sprite = part(popup, format("Sprite_goal_%d", goal));
            ASSERT_NE(sprite, nullptr);
            const bool shown = *c.labels[static_cast<std::size_t>(goal)] != '\0';
            EXPECT_EQ(sprite->isVisible(), shown);
            if (!shown)
                continue;
            EXPECT_EQ(sprite->getPositionX(),
                      kGoalX[static_cast<std::size_t>(goal)] + c.shift[static_cast<std::size_t>(goal)]);
            auto* label = part<ui::TextWidget>(sprite, format("AtlasLabel_goal_%d", goal));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.labels[static_cast<std::size_t>(goal)]);
        }
        if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
            Screenshot().image().savePng(
                format("%s/goals_%zu%s.png", keep, c.targets.size(), c.broken ? "_broken" : ""));
        // The moves come from the level file, so a broken one shows 0. The level number comes from
        // the chosen id and is right even then.
        EXPECT_EQ(part<ui::TextWidget>(popup, "AtlasLabel_moves")->getString(), c.broken ? "0" : "20");
        EXPECT_EQ(part<ui::TextWidget>(popup, "AtlasLabel_level")->getString(), "30");
        popup->closeCallback();
    }
}

TEST_F(LevelInfoViewLayerTest, EveryStyleShowsItsSplashAndOthersTheGrass) {
    const std::vector<std::pair<int, const char*>> cases{
        {1, "splash_grass.png"}, {2, "splash_ice.png"},   {3, "splash_desert.png"}, {4, "splash_sea.png"},
        {5, "splash_grass.png"}, {0, "splash_grass.png"}, {-3, "splash_grass.png"}};
    for (const auto& [style, picture] : cases) {
        SCOPED_TRACE(style);
        writeLevel(kLevel, {{"purple", 10}}, style);
        LevelInfoViewLayer* popup = open(kLevel);
        EXPECT_EQ(part<ui::ImageView>(popup, "Image_splash")->getTextureName(),
                  std::string("LevelInfoView/") + picture);
        // The picture falls back to grass for 5, 0 and -3, but the style itself is stored as it
        // was read, not replaced by 1.
        EXPECT_EQ(GD_LEVEL_STYLE, style);
        EXPECT_EQ(GD_CURRENTLEVEL_ENERGY, 3);
        EXPECT_EQ(part<ui::TextWidget>(popup, "AtlasLabel_power_cost")->getString(), "3");
        popup->closeCallback();
    }
}

TEST_F(LevelInfoViewLayerTest, AnUnlockedHeroPicksAmongItsSkillsAndALockedOneShowsABlackCard) {
    // Purple owns all three of its skills and has chosen the second; red is locked; yellow is granted at level 6.
    data()->unlockFiend(1, true);
    // A hero's skills lie five apart, so 1, 6 and 11 all belong to hero 1 and become its pages 0,
    // 1 and 2. Choosing 6 therefore opens the column on page 1.
    for (const int skill : {1, 6, 11})
        data()->addSkillLevel(skill, 2);
    data()->setHeroCurrentSkill(6);
    data()->unlockFiend(2, false);
    data()->unlockFiend(5, false);
    GRD_MAXLEVEL_ID = toHeld(6);
    writeLevel(kLevel, {{"purple", 10}});
    LevelInfoViewLayer* popup = open(kLevel);
    ASSERT_NE(popup, nullptr);
    // Hero 5 was locked above, but the highest level is 6, the one that grants it, so its lock is
    // gone once the popup is open.
    EXPECT_FALSE(data()->getFiendLock(5));

    PageViewVertical* purple = popup->getSkillPageView(1);
    ASSERT_NE(purple, nullptr);
    EXPECT_EQ(purple->getPageCount(), 3);
    EXPECT_EQ(purple->getCurPageIndex(), 1);
    EXPECT_TRUE(part(popup, "Image_triangle_purple_up")->isVisible());
    EXPECT_TRUE(part(popup, "Image_triangle_purple_down")->isVisible());
    EXPECT_EQ(part(popup, "Image_fiend1")->getColor(), (Color3B{255, 255, 255}));
    // The neighbours lean in, dimmed; the current icon stands in the middle.
    Node* current = purple->getPage(1)->getChildByTag(LevelInfoViewLayer::kHolderTag);
    Node* next = purple->getPage(2)->getChildByTag(LevelInfoViewLayer::kHolderTag);
    EXPECT_EQ(current->getChildByTag(LevelInfoViewLayer::kIconTag)->getOpacity(), 255);
    // 51 is a fifth of the full 255.
    EXPECT_EQ(next->getChildByTag(LevelInfoViewLayer::kIconTag)->getOpacity(), 51);
    // The next page lies below the current one, so raising its holder within the page brings the
    // icon closer to the middle.
    EXPECT_GT(next->getPositionY(), current->getPositionY());

    PageViewVertical* red = popup->getSkillPageView(2);
    ASSERT_NE(red, nullptr);
    // A locked hero still gets one page, but that page has no holder and the column takes no
    // input.
    EXPECT_EQ(red->getPageCount(), 1);
    EXPECT_FALSE(red->isEnabled());
    EXPECT_EQ(red->getPage(0)->getChildByTag(LevelInfoViewLayer::kHolderTag), nullptr);
    EXPECT_EQ(part(popup, "Image_fiend2")->getColor(), (Color3B{0, 0, 0}));
    EXPECT_FALSE(part(popup, "Image_hero_bg_2")->isVisible());
    EXPECT_FALSE(part(popup, "Image_triangle_orange_up")->isVisible());
    EXPECT_FALSE(part(popup, "Image_triangle_orange_down")->isVisible());
    // The turn made on opening is reported for the locked column as well, so the event must cope
    // with a page that has no icon.
    EXPECT_EQ(countLogged("pageViewRedSkillEvent page = 0"), 1);

    Screenshot shot;
    if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
        shot.image().savePng(std::string(keep) + "/level_info.png");
    // The locked card is tinted black, the open one keeps its colours.
    const auto middleOf = [&](const char* name) {
        const Node* card = part(popup, name);
        return card->convertToWorldSpace({card->getContentSize().width / 2, card->getContentSize().height / 4});
    };
    EXPECT_THAT(shot.at(middleOf("Image_fiend2")), IsColor({0, 0, 0}, 24));
    EXPECT_THAT(shot.at(middleOf("Image_fiend1")), testing::Not(IsColor({0, 0, 0}, 40)));

    // A finger on the column lights the neighbours up until the pages settle again.
    const Vec2 middle =
        purple->convertToWorldSpace({purple->getContentSize().width / 2, purple->getContentSize().height / 2});
    // The finger goes down and up without moving: this lights the icons but must not turn the
    // page.
    touchDown(middle);
    EXPECT_EQ(next->getChildByTag(LevelInfoViewLayer::kIconTag)->getOpacity(), 255);
    touchUp(middle);
    stepSeconds(0.3f);
    EXPECT_EQ(next->getChildByTag(LevelInfoViewLayer::kIconTag)->getOpacity(), 51);
    EXPECT_EQ(purple->getCurPageIndex(), 1);

    // Turning purple's page stores that skill at once, with the selector's click.
    const int clicks = effectsPlayed("sound/ogg/SFX_FiendSelector.ogg");
    // Dragging up by 150 brings in the page below, number 2, which holds skill 11. It is the last
    // page, so the lower triangle goes away.
    drag(middle, middle + Vec2(0, 150));
    stepSeconds(0.5f);
    EXPECT_EQ(purple->getCurPageIndex(), 2);
    EXPECT_EQ(GRD_HERO1_CURRENT_SKILL, 11);
    // The store is read while the popup is still open, which shows that the choice is not held
    // back until closing.
    EXPECT_EQ(store()->getIntegerForKey("GRD_HERO1_CURRENT_SKILL"), 11);
    EXPECT_EQ(effectsPlayed("sound/ogg/SFX_FiendSelector.ogg"), clicks + 1);
    EXPECT_FALSE(part(popup, "Image_triangle_purple_down")->isVisible());
    EXPECT_EQ(countLogged("pageViewPurpleSkillEvent page = 2"), 1);
    // A drag on the locked column moves nothing and stores nothing.
    const Vec2 lock = red->convertToWorldSpace({red->getContentSize().width / 2, red->getContentSize().height / 2});
    drag(lock, lock + Vec2(0, 150));
    stepSeconds(0.5f);
    EXPECT_EQ(red->getCurPageIndex(), 0);
    EXPECT_EQ(GRD_HERO2_CURRENT_SKILL, data()->getPlayerData(2).currentSkill);
}

TEST_F(LevelInfoViewLayerTest, TheSkillPanelWaitsForTheFirstTurnsAndTheSelectorRemembersPagesAcrossPopups) {
    data()->unlockFiend(1, true);
    for (const int skill : {1, 6})
        data()->addSkillLevel(skill, 2);
    data()->setHeroCurrentSkill(1);
    writeLevel(kLevel, {{"purple", 10}});
    LevelInfoViewLayer* popup = open(kLevel);
    // One turn per column on opening: too few for the panel.
    EXPECT_EQ(popup->getPageTurnCount(), 5);
    EXPECT_EQ(part(popup, "Image_fiend_info")->getOpacity(), 0);
    EXPECT_EQ(effectsPlayed("sound/ogg/SFX_FiendSelector.ogg"), 0);

    PageViewVertical* purple = popup->getSkillPageView(1);
    // Five columns made one turn each on opening, so this is the sixth, the first that shows the
    // panel and plays the click.
    purple->scrollToPage(1);
    stepSeconds(0.25f);
    EXPECT_GT(part(popup, "Image_fiend_info")->getOpacity(), 240);
    EXPECT_EQ(part<ui::ImageView>(popup, "Image_hero_name")->getTextureName(), "LevelInfoView/heroName1.png");
    // The panel goes away by itself; together with the 0.25 s above, 3.35 s have passed since the
    // turn.
    stepSeconds(3.1f);
    EXPECT_EQ(part(popup, "Image_fiend_info")->getOpacity(), 0);
    EXPECT_EQ(effectsPlayed("sound/ogg/SFX_FiendSelector.ogg"), 1);

    // A later popup object opens on the stored skill, page 1 again: no click, for the page did not change.
    popup->closeCallback();
    // Closing alone would keep the object for the next opening. Taking it off the scene ends it,
    // so getInstance has to build another one. The static lastPage outlives both, which is how the
    // new popup knows that its page is unchanged.
    popup->removeFromParent();
    stepFrames();
    LevelInfoViewLayer* again = open(kLevel);
    EXPECT_EQ(again->getPageTurnCount(), 5);
    EXPECT_EQ(again->getSkillPageView(1)->getCurPageIndex(), 1);
    EXPECT_EQ(effectsPlayed("sound/ogg/SFX_FiendSelector.ogg"), 1);
}

TEST_F(LevelInfoViewLayerTest, ItIsKeptHiddenAndTellsOfEachOpeningAndClosingOnce) {
    writeLevel(kLevel, {{"purple", 10}});
    LevelInfoViewLayer* popup = open(kLevel);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(popup->getLocalZOrder(), LevelInfoViewLayer::kZOrder);
    // This popup is visible, yet it is not among those counted as open.
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
    // Showing a popup that is already visible posts nothing, so the count stays at 1.
    popup->popVisibleToSceneTop();
    EXPECT_EQ(posted[kBaseViewShownNotification], 1);

    // Closing the popup must also leave the boss rush, so the flag is set here for the back key to
    // clear.
    BossActivityManager::getInstance()->m_inBossRush = true;
    send(InputEvent::keyReleased(static_cast<KeyCode>(7)));
    EXPECT_TRUE(popup->isVisible());
    pressBack();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_FALSE(BossActivityManager::getInstance()->m_inBossRush);
    // The popup is hidden by now, so neither the back key nor a direct close may post a second
    // notification.
    pressBack();
    popup->closeCallback();
    EXPECT_EQ(posted[kBaseViewClosedNotification], 1);
    EXPECT_EQ(LevelInfoViewLayer::getInstance(), popup);

    // Its start button pulses after 0.8 s; the energy shop above it takes the back key first, and alone.
    popup->popVisibleToSceneTop();
    Node* start = part(popup, "Button_start");
    // 0.7 s is just before the pulse begins at 0.8 s; the next 0.2 s bring the total to 0.9 s,
    // when the button has started to grow.
    stepSeconds(0.7f);
    EXPECT_EQ(start->getScale(), 1.0f);
    stepSeconds(0.2f);
    EXPECT_GT(start->getScale(), 1.0f);
    // A weak pointer does not keep the shop alive, so it can tell that the shop was destroyed on
    // closing, while the popup beneath merely hides.
    const WeakPtr<PowerViewLayer> shop(PowerViewLayer::getInstance());
    shop.get()->show();
    stepFrames();
    pressBack();
    EXPECT_TRUE(shop.isDestroyed());
    EXPECT_TRUE(popup->isVisible());
    pressBack();
    EXPECT_FALSE(popup->isVisible());
}

// The boss rush's rules open by themselves until the player has seen them; rules that could not be shown do not
// count as seen.
TEST_F(LevelInfoViewLayerTest, TheRushsRulesAreMarkedSeenOnlyWhenTheyShowed) {
    BossActivityManager* rush = BossActivityManager::getInstance();
    // The rush is given kLevel as one of its maps, and the file must be written before
    // initBossActivityCfg reads it.
    writeResource(BossActivityManager::kConfigFile,
                  bossrush::config({BossActivityManager::BossID.begin(), BossActivityManager::BossID.end()},
                                   {bossrush::band(1, 1, MAX_LEVEL_NUM, 5, {bossrush::map(kLevel, 20)})}));
    rush->initBossActivityCfg();
    writeLevel(kLevel, {{"purple", 10}});
    // The round without the view has to come first, since nothing in the loop takes the
    // registration back.
    for (const bool viewMade : {false, true}) {
        SCOPED_TRACE(viewMade ? "with the rules view" : "without it");
        if (viewMade)
            BossActivityHelpView::registerView();
        rush->m_inBossRush = true;
        open(kLevel);
        EXPECT_EQ(store()->getBoolForKey("AutoOpenBossActivityHelpView", false), viewMade);
        // The log is not cleared between the rounds: the first one writes the message and the
        // second must add none, so the total is 1 both times.
        EXPECT_EQ(countLogged("there is no BossActivityHelpView to open"), 1);
        rush->m_inBossRush = false;
        // Closing hides the popup, so the next round's open is a real opening and looks at the
        // rules again.
        LevelInfoViewLayer::getInstance()->closeCallback();
        stepFrames();
    }
}

TEST_F(LevelInfoViewLayerTest, AnOpeningWithSeveralSkillsOfAHeroFiresTheGuidesPoint) {
    writeLevel(kLevel, {{"purple", 10}});
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    // The first opening is the counterpart: without several skills for one hero, point 9 must stay
    // silent.
    open(kLevel)->closeCallback();
    EXPECT_EQ(guide->timesFired(9), 0);
    data()->unlockFiend(3, true);
    data()->addSkillLevel(3, 1);
    // Skills 3 and 8 are five apart and so belong to the same hero, 3, who now has two to choose
    // from.
    data()->addSkillLevel(8, 1);
    open(kLevel);
    EXPECT_EQ(guide->timesFired(9), 1);
}

TEST_F(LevelInfoViewLayerTest, APopupWhoseLayoutCannotBeUsedIsNotBuiltAndSaysSo) {
    struct Case {
        const char* file;
        std::function<bool()> built;
    };
    const std::vector<Case> cases{
        {LevelInfoViewLayer::kLayoutFile, [] { return LevelInfoViewLayer::getInstance() != nullptr; }},
        {PowerViewLayer::kLayoutFile, [] { return PowerViewLayer::getInstance() != nullptr; }},
        {UnlockLevelView::kLayoutFile, [] { return UnlockLevelView::getInstance() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The first text is a readable layout that lacks the expected children, the second cannot
        // be parsed at all. Both must make getInstance return null and write to the log.
        for (const char* content : {"{\"size\": [720, 1280], \"children\": []}", "not a layout"}) {
            writeResource(c.file, content);
            // Each attempt starts with an empty log, so a message from an earlier one cannot
            // satisfy the check.
            clearLog();
            EXPECT_FALSE(c.built());
            EXPECT_GE(countLogged("cannot be used"), 1);
        }
    }
    // Six failed attempts must not leave the count of open popups raised.
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
}
