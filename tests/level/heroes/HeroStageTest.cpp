/*
 * Checks the hero strip without a real level: the fake owner supplies level and play mode and
 * records the mask requests. Each test sets up owner, skills or difficulty first and then calls
 * makeStage, because placing and energy needs are settled when the heroes are created. From there
 * the tests follow the calls a link makes: preview the energy, get ready, fight, add energy, play
 * the skill and reset the bar. Colours run from 1 to 5, and many calls also take the id of a
 * colour's skill element, which is the colour plus 8.
 */
#include "tests/level/heroes/HeroStageFixture.h"

#include "data/CommonData.h"
#include "data/Tunables.h"
#include "engine/base/Strings.h"
#include "engine/media/AudioEngine.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/TextWidget.h"
#include "features/dungeons/DungeonsManager.h"
#include "services/DifficultyAdjustManager.h"
#include "tests/support/RenderTest.h"

using engine::Vec2;

namespace {

using HeroStageTest = HeroStageFixture;

// Names come in the order the null backend recorded them, so comparing the whole list also proves
// that no other sound was played.
std::vector<std::string> playedEffects() {
    std::vector<std::string> names;
    for (const auto& effect : engine::AudioEngine::getInstance()->getNullBackend().getEffects())
        names.push_back(effect.name);
    return names;
}

TEST_F(HeroStageTest, EachHeroStandsAtItsColoursPlaceWithTheRecordOfItsSkill) {
    makeStage();
    const char* figures[] = {"fly_1", "dung_2", "batbug_3", "lizard_4", "spider_5"};
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        const Hero* hero = stage->getHero(colour);
        ASSERT_NE(hero, nullptr) << colour;
        EXPECT_EQ(hero->getArmatureName(), figures[colour - 1]);
        const HeroPlacement& row = heroPlacements(colour)[colour - 1];
        const float height = hero->getContentSize().height;
        // A figure is placed by its middle: half its unscaled height is added to a ground line at
        // 640 - 20 = 620, and then the row's own offset.
        EXPECT_THAT(hero->getPosition(), IsNear({kBaseX[colour - 1] + row.x, 640 - 20 + height / 2 + row.y}));
        EXPECT_FLOAT_EQ(hero->getScale(), row.scale);
        EXPECT_EQ(hero->data.attack, kAttacks[colour - 1]);
        EXPECT_EQ(hero->getEnergyCap(), kEnergyCaps[colour - 1]);

        ASSERT_NE(stage->getSkillbar(colour), nullptr);
        EXPECT_EQ(stage->getSkillbar(colour)->getMaximum(), kEnergyCaps[colour - 1]);
        // Bar, light and panel exist from the start but stay hidden until a link or a touch calls
        // for them.
        EXPECT_FALSE(stage->getSkillbar(colour)->isVisible());
        EXPECT_FLOAT_EQ(stage->getSkillbar(colour)->getPositionY(), 640.0f + HERO_SKILLBAR_DELTAY);
        EXPECT_FALSE(stage->getLight(colour)->isVisible());
        const Vec2 lightOffsets[] = {{10, SKILL1_LIGHT_POS_Y},
                                     {0, SKILL2_LIGHT_POS_Y},
                                     {0, SKILL3_LIGHT_POS_Y},
                                     {0, SKILL4_LIGHT_POS_Y},
                                     {0, SKILL5_LIGHT_POS_Y}};
        EXPECT_THAT(stage->getLight(colour)->getPosition(), IsNear(hero->getPosition() + lightOffsets[colour - 1]));

        const engine::Node* panel = stage->getMessagePanel(colour);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), stage);
        EXPECT_FALSE(panel->isVisible());
        // Builds the label's name from the colour, such as level_text3. A label that is not found
        // reads "none", so the comparison fails with a message instead of following a null
        // pointer.
        const auto text = [&](const char* name) {
            const auto* label = engine::ui::findUnder<engine::ui::TextWidget>(panel, engine::format(name, colour));
            return label ? label->getString() : "none";
        };
        EXPECT_EQ(text("level_text%d"), std::to_string(kLevels[colour - 1]));
        EXPECT_EQ(text("attack_text%d"), std::to_string(kAttacks[colour - 1]));
    }
    EXPECT_EQ(countLogged("W/HeroStage"), 0);
}

// Slot n accepts hero n only. A 0 or a missing slot is simply empty, and entries after the fifth
// are ignored.
TEST_F(HeroStageTest, ASlotHoldingAnotherHeroIsLeftEmpty) {
    const struct {
        std::vector<int> slots;
        std::vector<int> present;
    } cases[] = {
        {{0, 0, 3, 0, 0}, {3}},
        {{0, 2, 0, 0, 0}, {2}},
        {{2, 1, 3, 4, 5}, {3, 4, 5}},
        {{1, 2, 3, 4, 6}, {1, 2, 3, 4}},
        {{-1, 2, 99, 4, 5}, {2, 4, 5}},
        {{1, 2}, {1, 2}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        makeStage(c.slots);
        std::vector<int> present;
        for (int colour = 1; colour <= kHeroCount; ++colour) {
            const bool hasHero = stage->getHero(colour) != nullptr;
            EXPECT_EQ(hasHero, stage->getSkillbar(colour) != nullptr);
            EXPECT_EQ(hasHero, stage->getMessagePanel(colour) != nullptr);
            // The light is made for each colour, hero or not, unlike the bar and the panel.
            EXPECT_NE(stage->getLight(colour), nullptr);
            if (hasHero)
                present.push_back(colour);
        }
        EXPECT_EQ(present, c.present) << testing::PrintToString(c.slots);
        stage->removeFromParent();
    }
    // Two warnings come from the swapped heroes 1 and 2, one from hero 6 in the fifth slot, and
    // two from -1 and 99. Zeros, the short list and the sixth entry are silent.
    EXPECT_EQ(countLogged("W/HeroStage: colour slot"), 5);
}

TEST_F(HeroStageTest, AHeroWithoutASkillAndAHeroOfTheLanternDungeon) {
    // Hero 1 owns no skill at all: its slot gives no figure.
    GRD_LEVEL_SKILL1 = toHeld(0);
    // The mode has to be set before the stage is made, since it decides where the hero stands.
    owner.mode = PlayMode::LanternDungeon;
    makeStage({1, 2, 0, 0, 0});
    EXPECT_EQ(stage->getHero(1), nullptr);
    ASSERT_NE(stage->getHero(2), nullptr);
    // In this mode hero 2 stands at 360 instead of its usual base place of 231.
    EXPECT_FLOAT_EQ(stage->getHero(2)->getPositionX(), 360 + heroPlacements(2)[1].x);
}

TEST_F(HeroStageTest, PositionsForTheBoardNameTheYellowHeroForAnyOtherColour) {
    makeStage({1, 0, 3, 4, 5});
    // Moves the whole strip, to show that the positions handed out include the stage's own offset.
    stage->setPosition(0, -100);
    const Vec2 yellow = stage->getHero(5)->getPosition() + Vec2(0, -100);
    // Skill element ids are not turned back into colours here: 9 gives the yellow hero's place and
    // not purple's.
    for (const int colour : {0, 5, 9, 13, -1})
        EXPECT_THAT(stage->getHeroPostion(colour), IsNear(yellow)) << colour;
    EXPECT_THAT(stage->getHeroPostion(1), IsNear(stage->getHero(1)->getPosition() + Vec2(0, -100)));
    // A colour whose slot is empty gives the zero vector, without the stage's offset.
    EXPECT_EQ(stage->getHeroPostion(2), Vec2());
    EXPECT_EQ(stage->getSkillPosision(2), Vec2());
    EXPECT_THAT(stage->getSkillPosision(9), IsNear(stage->getSkillbar(5)->getPosition() + Vec2(0, -100)));
    EXPECT_EQ(stage->getHeroSkillType(3), 3);
    // Unlike the positions, the skill type does not fall back to the yellow hero: an id outside
    // the five colours gives 0.
    EXPECT_EQ(stage->getHeroSkillType(9), 0);
}

TEST_F(HeroStageTest, AttackAndSkillBonusOfAnElement) {
    makeStage({1, 2, 3, 0, 5});
    // Builds a loose cell that is in no board. Whether it is a skill element follows from the id,
    // so 10 is red's skill element and 2 a plain red one, whatever skill type is passed.
    const auto skillElement = [](int id, int skillType, int multiplier) {
        MapElement* cell = MapElement::createWithSpriteFrame(makeFrame({90, 90}, {}));
        cell->m_color = id;
        cell->m_isSkill = ElementId::isSkill(id);
        cell->m_skillType = skillType;
        cell->m_throwParam = multiplier;
        return cell;
    };
    // 55 is the attack of anything without a hero behind it, including blue here with its empty
    // slot. Immunity brings the attack to 0 only when it matches the hero's colour, and then for
    // the skill element as well; a key or bomb keeps its 55.
    const struct {
        const char* what;
        int colour;
        int immune;
        int attack;
    } attacks[] = {
        {"purple", 1, 0, 78},
        {"purple skill element", 9, 0, 78},
        {"purple against a purple-immune enemy", 1, 1, 0},
        {"purple skill element against it", 9, 1, 0},
        {"red against a purple-immune enemy", 2, 1, 94},
        {"blue, whose colour has no hero", 4, 0, 55},
        {"blue skill element without a hero", 12, 0, 55},
        {"diamond", 6, 0, 55},
        {"key against an immune enemy", 7, 7, 55},
        {"bomb", 8, 1, 55},
        {"ground", 0, 0, 55},
    };
    for (const auto& c : attacks)
        EXPECT_EQ(stage->calcHeroAttack(c.colour, c.immune), c.attack) << c.what;

    // The bonus needs a skill element, a hero of its colour, a question about that colour and no
    // matching immunity. It is then the skill's additional value, 180 for red, or with a
    // multiplier that many times the attack: 3 * 94 = 282.
    const struct {
        const char* what;
        MapElement* element;
        int colour;
        int immune;
        int bonus;
    } bonuses[] = {
        {"no element", nullptr, 2, 0, 0},
        {"red skill element, type 4", skillElement(10, 4, 0), 2, 0, 180},
        {"asked by its skill element's id", skillElement(10, 4, 0), 10, 0, 180},
        {"thrown with a multiplier of 3", skillElement(10, 4, 3), 2, 0, 3 * 94},
        {"recolouring skill element", skillElement(10, 1, 0), 2, 0, 0},
        {"asked for another colour", skillElement(10, 4, 0), 3, 0, 0},
        {"against a red-immune enemy", skillElement(10, 4, 3), 2, 2, 0},
        {"against a green-immune enemy", skillElement(10, 4, 0), 2, 3, 180},
        {"plain red element", skillElement(2, 4, 0), 2, 0, 0},
        {"blue skill element, no blue hero", skillElement(12, 3, 0), 4, 0, 0},
        {"green skill element, type 3", skillElement(11, 3, 0), 3, 0, 320},
    };
    CellList redCells;
    for (const auto& c : bonuses) {
        EXPECT_EQ(stage->calcHeroAdditional(c.element, c.colour, c.immune), c.bonus) << c.what;
        // Collects by the cell's own id, so cells whose single question gave 0 for another colour
        // or an immunity still count in the sum.
        if (c.element && c.element->m_color == 10)
            redCells.push_back(c.element);
    }
    // Every red skill element of the table, the recolouring one adding nothing.
    EXPECT_EQ(stage->calcHeroAdditional(redCells, 2, 0), 4 * 180 + 2 * 3 * 94);
}

TEST_F(HeroStageTest, TheDifficultyRaisesWhatTheBarsNeedButNotTheFigures) {
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    difficulty->initDifficultyCfg();
    // Sets the owner's level and the newest level to 30 in one line, before the stage is made.
    GRD_MAXLEVEL_ID = toHeld(owner.level = 30);
    difficulty->m_levelDifficulty = 30;
    const int extra = difficulty->calculateFiendSkillConsume(30);
    ASSERT_EQ(extra, 3);
    makeStage();
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        // The extra 3 goes into the bar alone: purple's bar needs 15 while the hero's own cap
        // stays at 12.
        EXPECT_EQ(stage->getSkillbar(colour)->getMaximum(), kEnergyCaps[colour - 1] + extra);
        EXPECT_EQ(stage->getHero(colour)->getEnergyCap(), kEnergyCaps[colour - 1]);
    }
    // Twelve units reach the hero's cap but not the bar's 15. The last three arrive under purple's
    // skill element id 9, which counts as purple; the full bar then sets the hero's energy back to
    // 0.
    for (int n = 0; n < kEnergyCaps[0]; ++n)
        stage->reachHeroAddEnergy(1);
    EXPECT_EQ(stage->getHero(1)->getEnergy(), kEnergyCaps[0]);
    EXPECT_FALSE(stage->isPurpleFullEnergy());
    for (int n = 0; n < extra; ++n)
        stage->reachHeroAddEnergy(9);
    EXPECT_TRUE(stage->isPurpleFullEnergy());
    EXPECT_EQ(stage->getHero(1)->getEnergy(), 0);
}

TEST_F(HeroStageTest, AnEasierLevelNeverMakesABarThatNeedsNothing) {
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    // The edit comes before initDifficultyCfg, so that the changed value is the one in use.
    editResource("DifficultyCfg.json", "\"skillConsume\": 12", "\"skillConsume\": 1");
    difficulty->initDifficultyCfg();
    GRD_MAXLEVEL_ID = toHeld(owner.level = 30);
    difficulty->m_levelDifficulty = -30;
    makeStage({1, 0, 0, 0, 0});
    // The difficulty takes 30 off a cap of 12, which leaves -18. The bar is held at 1, because one
    // that needs nothing would be full before any link.
    EXPECT_EQ(stage->getSkillbar(1)->getMaximum(), 1);
    EXPECT_FALSE(stage->isPurpleFullEnergy());
    EXPECT_EQ(countLogged("W/HeroStage: hero 1 needs -18 skill energy"), 1);
}

// A level below the threshold ignores energy, previews and touches on heroes alike. The spring and
// lantern dungeons count them even at level 1, but the boss rush does not.
TEST_F(HeroStageTest, EnergyCountsAndShowsOnlyFromTheBarLevelOrInADungeon) {
    const struct {
        int level;
        PlayMode mode;
        bool counts;
    } cases[] = {
        {NO_SHOW_SKILLBAR_LEVEL - 1, PlayMode::Normal, false},
        {1, PlayMode::BossRush, false},
        {NO_SHOW_SKILLBAR_LEVEL, PlayMode::Normal, true},
        {1, PlayMode::SpringDungeon, true},
        {1, PlayMode::LanternDungeon, true},
    };
    for (const auto& c : cases) {
        owner.level = c.level;
        owner.mode = c.mode;
        makeStage();
        stage->noticeSkillEnergy(4, 0, 0, 0, 0);
        EXPECT_EQ(stage->getSkillbar(1)->isVisible(), c.counts) << c.level;
        EXPECT_EQ(stage->getSkillbar(1)->getPreview(), c.counts ? 4 : 0);
        stage->reachHeroAddEnergy(1);
        EXPECT_EQ(stage->getSkillbar(1)->getEnergy(), c.counts ? 1 : 0);
        EXPECT_EQ(stage->getHero(1)->getEnergy(), c.counts ? 1 : 0);
        stage->noticeTouch(stage->getHeroPostion(3));
        EXPECT_EQ(stage->getMessagePanel(1)->isVisible(), c.counts);
        EXPECT_EQ(stage->isMessagesShown(), c.counts);
        stage->showAllHeroMessage(true);
        EXPECT_EQ(stage->isMessagesShown(), c.counts);
        stage->removeFromParent();
    }
    // Each of the three counting cases asks for the mask twice, once for the touch and once for
    // showAllHeroMessage; the other two cases never ask.
    EXPECT_EQ(owner.masks, std::vector<bool>(6, true));
}

TEST_F(HeroStageTest, ALinkPreviewsItsEnergyAndLettingGoHidesTheBars) {
    makeStage();
    stage->reachHeroAddEnergy(2);
    // The five numbers are the link's elements by colour, purple to yellow. The preview adds them
    // to what the bar holds: 1 stored and 3 linked make 4.
    stage->noticeSkillEnergy(0, 3, 1, 0, 0);
    EXPECT_FALSE(stage->getSkillbar(1)->isVisible());
    EXPECT_TRUE(stage->getSkillbar(2)->isVisible());
    EXPECT_EQ(stage->getSkillbar(2)->getPreview(), 4);
    EXPECT_TRUE(stage->getSkillbar(3)->isVisible());

    // The link lost its green end.
    stage->noticeSkillEnergy(0, 3, 0, 0, 0);
    EXPECT_FALSE(stage->getSkillbar(3)->isVisible());
    EXPECT_EQ(stage->getSkillbar(3)->getPreview(), 0);

    stage->cancelSkillEnergy();
    EXPECT_FALSE(stage->getSkillbar(2)->isVisible());
    // Letting go drops the preview back to the stored unit; nothing that was only previewed is
    // kept.
    EXPECT_EQ(stage->getSkillbar(2)->getPreview(), 1);

    // While the player has the information up, the bars stay.
    stage->showAllHeroMessage(true);
    stage->noticeSkillEnergy(0, 2, 0, 0, 0);
    stage->cancelSkillEnergy();
    EXPECT_TRUE(stage->getSkillbar(2)->isVisible());
    EXPECT_EQ(stage->getSkillbar(2)->getPreview(), 1);

    // Hides the bars even though the information is still up, which cancelSkillEnergy does not do.
    stage->hideAllEnergy();
    for (int colour = 1; colour <= kHeroCount; ++colour)
        EXPECT_FALSE(stage->getSkillbar(colour)->isVisible());
}

// Filling the bar and emptying it are separate steps. In between it has to keep reporting full,
// even after the skill's movement has started, until resetEnergyBar gets the skill element's id.
TEST_F(HeroStageTest, AFullBarStaysFullUntilItsSkillElementLands) {
    makeStage();
    for (int n = 0; n < kEnergyCaps[1]; ++n)
        stage->reachHeroAddEnergy(2);
    EXPECT_FALSE(stage->resetEnergyBar(9));
    // Red is full, but its plain colour 2 empties nothing; only id 10 does.
    EXPECT_FALSE(stage->resetEnergyBar(2));
    EXPECT_TRUE(stage->isRedFullEnergy());
    EXPECT_EQ(stage->getHero(2)->getEnergy(), 0);

    stage->showSkillAction(7);
    EXPECT_TRUE(stage->getSkillbar(2)->isFullEnergy());
    EXPECT_TRUE(stage->isRedFullEnergy());

    EXPECT_TRUE(stage->resetEnergyBar(10));
    EXPECT_EQ(stage->getSkillbar(2)->getEnergy(), 0);
    EXPECT_FALSE(stage->isRedFullEnergy());
    // The bar is empty by now, so a second landing of the same colour reports false.
    EXPECT_FALSE(stage->resetEnergyBar(10));
    for (const int full : {1, 3, 4, 5})
        EXPECT_FALSE(stage->resetEnergyBar(full + 8));
}

TEST_F(HeroStageTest, FiguresMoveWithTheLinkAndComeBackToRest) {
    makeStage();
    stage->openStage();
    // Id 10 works like colour 2: the red hero gets ready and its light comes on.
    stage->noticeHeroReadyFight(10);
    Hero* red = stage->getHero(2);
    engine::Sprite* light = stage->getLight(2);
    EXPECT_EQ(red->getCurrentMovement(), Hero::kFightReady);
    EXPECT_TRUE(light->isVisible());
    stepSeconds(1.25f);
    // A quarter turn in 1.25 s is 72 degrees a second, with 2 degrees allowed for the frame steps.
    EXPECT_NEAR(light->getRotation(), 90, 2);

    stage->cancelHeroReadyFight(2);
    EXPECT_FALSE(light->isVisible());
    EXPECT_EQ(red->getCurrentMovement(), Hero::kIdle);
    stepSeconds(1);
    // After a further second the angle is the same, so cancelling stops the turning and does not
    // merely hide the light.
    EXPECT_NEAR(light->getRotation(), 90, 2);

    stage->noticeHeroReadyFight(2);
    stage->noticeHeroFight(2);
    EXPECT_FALSE(light->isVisible());
    EXPECT_EQ(red->getCurrentMovement(), Hero::kFight);
    // The wait outlasts the fight movement, after which the figure has to return to idle by itself
    // and keep playing.
    stepSeconds(0.7f);
    EXPECT_EQ(red->getCurrentMovement(), Hero::kIdle);
    EXPECT_TRUE(red->isPlaying());

    // Skill 12 is red's as well as 2 and 7: the skill numbers go round the five heroes in turn.
    stage->showSkillAction(12);
    EXPECT_EQ(red->getCurrentMovement(), Hero::kSkill);
    stepSeconds(1.1f);
    EXPECT_EQ(red->getCurrentMovement(), Hero::kIdle);

    // The win movement does not fall back to idle like the others; after 3 s it is still playing.
    stage->enterWinState();
    stepSeconds(3);
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        EXPECT_EQ(stage->getHero(colour)->getCurrentMovement(), Hero::kWin);
        EXPECT_TRUE(stage->getHero(colour)->isPlaying());
    }
}

TEST_F(HeroStageTest, ASkillSoundsByItsNumberAndOtherValuesDoNothing) {
    makeStage({0, 2, 3, 4, 5});
    // Skill 6 belongs to purple, whose slot is empty here, and 0, 16 and -5 are no skill numbers,
    // so only 2 and 15 sound.
    for (const int skill : {2, 15, 6, 0, 16, -5})
        stage->showSkillAction(skill);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"sound/ogg/SFX_FriendThrowSpecialBlock_2.ogg",
                                                         "sound/ogg/SFX_FriendThrowSpecialBlock_15.ogg"}));
    EXPECT_EQ(stage->getHero(5)->getCurrentMovement(), Hero::kSkill);
}

TEST_F(HeroStageTest, TouchingAHeroShowsEveryHerosInformationAndTheNextTouchHidesIt) {
    makeStage({1, 2, 3, 4, 5});
    const Vec2 green = stage->getHeroPostion(3);
    const Vec2 blue = stage->getHeroPostion(4);
    const Vec2 yellow = stage->getHeroPostion(5);

    // Between the squares of blue and yellow, and below green's.
    stage->noticeTouch({(blue.x + yellow.x) / 2, blue.y});
    stage->noticeTouch(green + Vec2(0, -71));
    EXPECT_FALSE(stage->isMessagesShown());
    EXPECT_TRUE(owner.masks.empty());

    // Both offsets of 69 are inside the square and the 71 tried before is outside, so it reaches
    // about 70 from the hero's position.
    stage->noticeTouch(green + Vec2(69, 69));
    EXPECT_TRUE(stage->isMessagesShown());
    for (int colour = 1; colour <= kHeroCount; ++colour) {
        EXPECT_TRUE(stage->getSkillbar(colour)->isVisible());
        EXPECT_TRUE(stage->getMessagePanel(colour)->isVisible());
    }
    // This point is on no hero: once the information is up, a touch elsewhere closes it too.
    stage->noticeTouch({10, 10});
    EXPECT_FALSE(stage->isMessagesShown());
    EXPECT_FALSE(stage->getMessagePanel(1)->isVisible());
    EXPECT_FALSE(stage->getSkillbar(1)->isVisible());
    EXPECT_EQ(owner.masks, (std::vector<bool>{true, false}));
    // The sound is played once for showing and once for hiding; the two touches that missed made
    // none.
    EXPECT_EQ(playedEffects(), std::vector<std::string>(2, "sound/ogg/SFX_FiendSelector.ogg"));
}

} // namespace
