/*
 * Sets up a battle stage, moves its ground or asks for the next enemy, steps frames, and reads
 * back positions, child tags, cached pictures and log lines. Most tests go through openStage of
 * the fixture, which creates the stage, applies the sub-style, places the enemies and steps
 * through the opening walk, so their checks start from a stage at rest. Those that look at the
 * moment of building or at another level style create the stage themselves. Resources written by a
 * test are found by the stage under the shipped names, so they have to be written before the stage
 * is made.
 */
#include "engine/base/Strings.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "features/dungeons/DungeonsManager.h"
#include "tests/level/stage/StageFixture.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using PlantStageTest = StageFixture;

// Calls the pure function alone, without a stage. The ground moves left as the level goes on, so
// the place falls while the chunk numbers rise. The pair -1149 and -1150 pins a boundary to one
// unit: the third chunk joins at exactly -1150. The last rows cover places off the usual walk:
// past the end at -12000 the list is empty, and a ground pushed right to 1500 wants chunk 1 alone.
TEST(PlantStageChunks, TheGroundsPlaceGivesTheChunksAroundIt) {
    const struct Case {
        float groundX;
        std::vector<int> chunks;
    } cases[] = {
        {0, {1, 2}},
        {-1149, {1, 2}},
        {-1150, {1, 2, 3}},
        {-2400, {2, 3, 4}},
        {-8000, {6, 7, 8}},
        // The algorithm, not the tale of "only chunk 9".
        {-9500, {8, 9}},
        {-10350, {9}},
        {-12000, {}},
        {500, {1, 2}},
        {1500, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlantStage::wantedChunks(c.groundX), c.chunks) << c.groundX;
}

// Each chunk is a child of the ground whose tag is the chunk's number, so the tags tell which are
// loaded.
TEST_F(PlantStageTest, LoadsTheChunksAroundTheGroundAndDropsTheOthers) {
    openStage({});
    engine::Node* ground = stage->getGround();
    // Sorted, because ElementsAre compares in order and the order of the children is not what is
    // checked here.
    const auto loaded = [ground] {
        std::vector<int> tags;
        for (const auto& child : ground->getChildren())
            tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    EXPECT_THAT(loaded(), ElementsAre(1, 2));
    EXPECT_THAT(ground->getChildByTag(2)->getPosition(), IsNear({1030.62f, -145.43f}));

    // The place is set by hand, and the chunks follow only once a frame has run. At -2400 the
    // table above wants 2, 3 and 4, so chunk 1 has to go while chunk 2 stays.
    ground->setPositionX(-2400);
    stepFrames();
    EXPECT_THAT(loaded(), ElementsAre(2, 3, 4));
    EXPECT_EQ(ground->getChildByTag(3)->getLocalZOrder(), -3);

    // Back across the boundary: the chunk that went is loaded again.
    ground->setPositionX(0);
    stepFrames();
    EXPECT_THAT(loaded(), ElementsAre(1, 2));
    // The stage's own list has to agree with the children the ground really has.
    EXPECT_THAT(stage->getShownChunks(), ElementsAre(1, 2));
}

/// Whether a picture is decoded, or copied for a renderer, as a decoded picture is once it shows.
bool readIn(const std::string& name) {
    // A picture nobody has asked for is not in the cache and gives null, and one that is there
    // without pixels or a renderer's copy is still waiting. Both count as not decoded.
    const engine::Texture2D* picture = engine::TextureCache::getInstance()->getTextureForKey(name);
    return picture && (picture->holdsPixels() || picture->isCopied());
}

TEST_F(PlantStageTest, OnlyTheChunkAfterTheFrontOneInViewIsDecodedAhead) {
    // Every chunk gets a layout with one picture named after its own number, so a decoded picture
    // points to exactly one chunk.
    for (int chunk = 1; chunk <= PlantStage::kChunkCount; ++chunk) {
        writeResource(engine::format("PlantStage/P%d.csb", chunk),
                      engine::format(R"({"size": [1300, 600], "children": [{"type": "Sprite", "name": "tile",
                                     "image": "PlantStage/P%d.png", "anchor": [0, 0]}]})",
                                     chunk));
        writeResource(engine::format("PlantStage/P%d.png", chunk), engine::Image(1300, 600, {90, 60, 30, 255}));
    }
    openStage({});
    // The rows share one stage and run in order: the ground only moves left, and a picture decoded
    // in one row still counts in the next. That is why chunk 2 is listed down to the last row.
    // Reordered rows would need other lists.
    const struct Case {
        float groundX;
        std::vector<int> readIn;
    } cases[] = {
        // Chunk 1 alone in view: the second, loaded with it, is decoded; the third is not.
        {0, {2}},
        // The second in view: the third is decoded before it is even loaded.
        {-400, {2, 3}},
        // The fourth, loaded now, waits for the third to show.
        {-1300, {2, 3}},
        {-1600, {2, 3, 4}},
        {-2700, {2, 3, 4}},
        {-2800, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        stage->getGround()->setPositionX(c.groundX);
        stepFrames(2);
        std::vector<int> decoded;
        // Starts at 2, since chunk 1 is in view from the beginning and says nothing about decoding
        // ahead. The expected lists leave it out as well.
        for (int chunk = 2; chunk <= PlantStage::kChunkCount; ++chunk) {
            if (readIn(engine::format("PlantStage/P%d.png", chunk)))
                decoded.push_back(chunk);
        }
        EXPECT_EQ(decoded, c.readIn) << c.groundX;
    }
    EXPECT_EQ(countLogged("missing"), 0);
}

// The level's first frame decodes the rest of its art: of the two chunks the stage opens with, only the one in view is
// decoded as it builds, and the next comes on the worker once the stage runs.
TEST_F(PlantStageTest, AsTheStageBuildsOnlyTheChunkInViewIsDecoded) {
    // Two chunks are enough: with the ground at its start, 1 and 2 are the ones wanted.
    for (int chunk = 1; chunk <= 2; ++chunk) {
        writeResource(engine::format("PlantStage/P%d.csb", chunk),
                      engine::format(R"({"size": [1300, 600], "children": [{"type": "Sprite", "name": "tile",
                                     "image": "PlantStage/P%d.png", "anchor": [0, 0]}]})",
                                     chunk));
        writeResource(engine::format("PlantStage/P%d.png", chunk), engine::Image(1300, 600, {90, 60, 30, 255}));
    }
    // Not through openStage, which steps frames for the whole opening walk: by then the second
    // picture would be decoded and the check below could not tell when that happened.
    stage = addToScene(PlantStage::create(), 1);
    // Shows that the second chunk is in the tree already, so its undecoded picture below means a
    // picture put off and not a chunk yet to load.
    ASSERT_NE(stage->getGround()->getChildByTag(2), nullptr) << "loaded with the first";
    EXPECT_TRUE(readIn("PlantStage/P1.png"));
    EXPECT_FALSE(readIn("PlantStage/P2.png"));
    stepFrames(2);
    EXPECT_TRUE(readIn("PlantStage/P2.png"));
}

TEST_F(PlantStageTest, TheNightSkyIsDecodedOnlyForANightLevel) {
    // The shipped layout is taken as text and given pictures for its two skies, so the rest of the
    // stage stays as shipped.
    std::string layout =
        engine::FileUtils::getInstance()->getStringFromFile(projectPath("resources/PlantStage/PlantStageClean.csb"));
    for (const char* name : {"sky", "sky_night"}) {
        // The closing quote and comma belong to the key, so the search for "sky" cannot stop at
        // "sky_night".
        const std::string key = engine::format(R"("name": "%s",)", name);
        const size_t at = layout.find(key);
        ASSERT_NE(at, std::string::npos) << name;
        // Goes in right behind the name, as one more field of the same object. The search runs
        // anew for each name, so the text shifted by the first insertion does no harm to the
        // second.
        layout.insert(at + key.size(), engine::format(R"( "image": "PlantStage/%s.png",)", name));
        writeResource(engine::format("PlantStage/%s.png", name), engine::Image(96, 64, {20, 30, 70, 255}));
    }
    writeResource("PlantStage/PlantStageClean.csb", layout);
    for (const int subStyle : {1, PlantStage::kNightSubstyle}) {
        // Pictures stay in the cache after a stage is gone. Without this, the day sky decoded in
        // the first pass would satisfy the check of the second.
        for (const char* picture : {"PlantStage/sky.png", "PlantStage/sky_night.png"})
            engine::TextureCache::getInstance()->removeTextureForKey(picture);
        openStage({}, subStyle);
        EXPECT_TRUE(readIn("PlantStage/sky.png")) << subStyle;
        // Compares two truths, so one line covers both passes: decoded for the night sub-style,
        // not decoded for sub-style 1.
        EXPECT_EQ(readIn("PlantStage/sky_night.png"), subStyle == PlantStage::kNightSubstyle) << subStyle;
        stage->removeFromParent();
    }
    EXPECT_EQ(countLogged("missing"), 0);
}

TEST_F(PlantStageTest, AMissingChunkIsLoggedAndLeftEmpty) {
    // From here the stage finds only what is written below: the layout and chunk 2, but not chunk
    // 1. The originals are still read through their project paths.
    hideShippedResources();
    const std::string layout =
        engine::FileUtils::getInstance()->getStringFromFile(projectPath("resources/PlantStage/PlantStageClean.csb"));
    writeResource("PlantStage/PlantStageClean.csb", layout);
    writeResource("PlantStage/P2.csb", engine::FileUtils::readFile(projectPath("resources/PlantStage/P2.csb")));
    openStage({enemy(1, 10)});
    EXPECT_EQ(stage->getGround()->getChildByTag(1), nullptr);
    EXPECT_NE(stage->getGround()->getChildByTag(2), nullptr);
    // Exactly one line, although openStage steps many frames: a chunk that cannot be loaded must
    // not be reported again on each of them.
    EXPECT_EQ(countLogged("no backdrop chunk PlantStage/P1.csb"), 1);
    EXPECT_NE(stage->getCurEnemy(), nullptr);
}

// With no layout to read spots from, the stage still has to give both enemies a place, and the
// first has to stand at the fight's origin.
TEST_F(PlantStageTest, WithoutItsLayoutTheLevelStillHasSpotsToFightOn) {
    hideShippedResources();
    openStage({enemy(1, 10), enemy(2, 10)});
    EXPECT_EQ(countLogged("W/Stage: no stage layout PlantStage/PlantStageClean.csb"), 1);
    ASSERT_NE(stage->getCurEnemy(), nullptr);
    EXPECT_THAT(currentSpot(), IsNear(PlantStage::fightOrigin()));
    // One of the two enemies is current, so one waits.
    EXPECT_EQ(stage->getWaitingCount(), 1);
}

// The place in the list decides the spot and the type decides the height: the second record, of
// type 8, goes to spot 2 and takes the height of its own type.
TEST_F(PlantStageTest, PlacesEachEnemyOnItsSpotAndStartsOnlyTheFirstAtTurnZero) {
    openStage({enemy(1, 10), enemy(8, 20), enemy(5, 30)});
    Enemy* first = stage->getCurEnemy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), stage->getSpot(1));
    EXPECT_THAT(first->getPosition(), IsNear({50, ENEMY_POSY_PIKKU + 50.0f}));
    EXPECT_EQ(first->mTurnCounter, 0);
    EXPECT_EQ(stage->getWaitingCount(), 2);
    EXPECT_EQ(first->getCurrentMovement(), "idle");

    stage->gotoNextEnemy(2);
    Enemy* second = stage->getCurEnemy();
    EXPECT_EQ(second->getParent(), stage->getSpot(2));
    EXPECT_THAT(second->getPosition(), IsNear({50, ENEMY_POSY_DEVOUR + 50.0f}));
    // Read straight after the call, with no frame stepped: the enemy is current already, but its
    // turns have not begun. The first enemy was at 0 here.
    EXPECT_EQ(second->mTurnCounter, -1);
    EXPECT_EQ(second->mType, 8);
}

TEST_F(PlantStageTest, RecordsWithoutASpotOrAKnownTypeNeverReachTheQueue) {
    std::vector<EnemyData> records;
    // The type runs through 1 to 8 for every n, so all eleven are known types. The blood is n
    // itself and serves as a label to recognise the record by later.
    for (int n = 1; n <= 11; ++n)
        records.push_back(enemy(1 + n % 8, n));
    // After both insertions the list begins 1, 99, 2, 99, 3 by blood. The unknown types have to go
    // before spots are handed out, or the enemy with blood 2 would stand on spot 3.
    records.insert(records.begin() + 1, enemy(0, 99));
    records.insert(records.begin() + 3, enemy(9, 99));
    openStage(records);
    EXPECT_EQ(countLogged("W/Stage: no enemy of type 0, skipped"), 1);
    EXPECT_EQ(countLogged("W/Stage: no enemy of type 9, skipped"), 1);
    EXPECT_EQ(countLogged("W/Stage: enemy 10 has no spot \"target10\", dropped"), 1);
    EXPECT_EQ(countLogged("W/Stage: enemy 11 has no spot \"target11\", dropped"), 1);

    // Every enemy brought in stands where the walk expects it, up to the last.
    for (int n = 2; n <= 9; ++n) {
        stage->gotoNextEnemy(n);
        ASSERT_NE(stage->getCurEnemy(), nullptr) << n;
        EXPECT_EQ(stage->getCurEnemy()->getParent(), stage->getSpot(n));
        EXPECT_EQ(stage->getCurEnemy()->mBlood, n);
    }
    // Enemies 10 and 11 were dropped for want of a spot, so after the ninth the queue is empty.
    stage->gotoNextEnemy(10);
    EXPECT_EQ(stage->getCurEnemy(), nullptr);
}

TEST_F(PlantStageTest, TheNextEnemyIsScrolledToTheOriginInOneStepsTime) {
    openStage({enemy(1, 10), enemy(2, 10), enemy(3, 10)});
    EXPECT_THAT(currentSpot(), IsNear(PlantStage::fightOrigin()));
    const float groundBefore = stage->getGround()->getPositionX();
    stage->gotoNextEnemy(2);
    stepSeconds(STAGE_MOVE_ONE_BOSS_TIME / 2);
    // Halfway through the time the spot must still be clearly to the right of the origin, which
    // rules out a jump at the start.
    EXPECT_GT(currentSpot().x, PlantStage::fightOrigin().x + 1);
    // One frame more than the other half, so that rounding in the frame times cannot leave the
    // scroll just short of its end.
    stepSeconds(STAGE_MOVE_ONE_BOSS_TIME / 2 + kFrameSeconds);
    EXPECT_THAT(currentSpot(), IsNear(PlantStage::fightOrigin()));
    // The spots' layer travels the distance between the two spots, and the ground travels that
    // distance times its ratio, to the left.
    const Vec2 step = stage->getSpot(2)->getPosition() - stage->getSpot(1)->getPosition();
    EXPECT_NEAR(stage->getGround()->getPositionX(), groundBefore - step.x * STAGE_MOVE_RATIO_LAYER5_X, 0.01f);
}

// The only enemy is current from the start, so the call finds nobody. The layer has to keep its
// exact place and have no action running, not even one that goes nowhere.
TEST_F(PlantStageTest, WithAnEmptyQueueNothingIsCurrentAndNothingScrolls) {
    openStage({enemy(1, 10)});
    const Vec2 before = stage->getMainLayer()->getPosition();
    stage->gotoNextEnemy(2);
    stepSeconds(STAGE_MOVE_ONE_BOSS_TIME + kFrameSeconds);
    EXPECT_EQ(stage->getCurEnemy(), nullptr);
    EXPECT_EQ(stage->getMainLayer()->getPosition(), before);
    EXPECT_EQ(stage->getMainLayer()->getNumberOfRunningActions(), 0);
}

// Unlike a queue that has run out, a level that never had enemies keeps walking. There is no spot
// 10, so that call must leave the layer where it stood at spot 2.
TEST_F(PlantStageTest, ALevelWithoutEnemiesWalksFromSpotToSpotAndStopsAtTheLast) {
    openStage({});
    EXPECT_TRUE(stage->hasNoEnemy());
    EXPECT_THAT(stage->spotOnStage(stage->getSpot(1)), IsNear(PlantStage::fightOrigin()));
    stage->gotoNextEnemy(2);
    stepSeconds(STAGE_MOVE_ONE_BOSS_TIME + kFrameSeconds);
    EXPECT_THAT(stage->spotOnStage(stage->getSpot(2)), IsNear(PlantStage::fightOrigin()));
    const Vec2 atTwo = stage->getMainLayer()->getPosition();
    stage->gotoNextEnemy(10);
    stepSeconds(STAGE_MOVE_ONE_BOSS_TIME + kFrameSeconds);
    EXPECT_EQ(stage->getMainLayer()->getPosition(), atTwo);
}

// The walk covers 1000 units times the ratio. After 9 of the 18 seconds it has covered 500 times
// the ratio, so the speed is even. The halfway check allows a whole unit, the end only a
// hundredth.
TEST_F(PlantStageTest, TheWinWalkTakesEighteenSecondsAtTheSpotLayersRatio) {
    openStage({enemy(1, 10)});
    const Vec2 ground = stage->getGround()->getPosition();
    const Vec2 spots = stage->getMainLayer()->getPosition();
    stage->enterWinState();
    stepSeconds(9);
    EXPECT_NEAR(stage->getMainLayer()->getPositionX(), spots.x - 500 * STAGE_MOVE_RATIO_LAYER5_X, 1);
    stepSeconds(9 + kFrameSeconds);
    EXPECT_NEAR(stage->getMainLayer()->getPositionX(), spots.x - 1000 * STAGE_MOVE_RATIO_LAYER5_X, 0.01f);
    EXPECT_NEAR(stage->getGround()->getPositionX(), ground.x - 1000 * STAGE_MOVE_RATIO_LAYER5_X, 0.01f);
}

TEST_F(PlantStageTest, TheSpringMarkerFollowsTheSpotNowFought) {
    // Set before the stage is opened, since the marker is expected on spot 1 as soon as openStage
    // returns.
    DungeonsManager::getInstance()->m_inSpringDungeon = true;
    openStage({enemy(1, 10), enemy(2, 10)});
    // Gathers every spot with a visible marker and not just the current one, so a marker left on
    // behind the player shows up too.
    const auto shown = [this] {
        std::vector<int> spots;
        for (int n = 1; n <= PlantStage::kSpotCount; ++n) {
            if (stage->getSpot(n)->getChildByName("new_year_target")->isVisible())
                spots.push_back(n);
        }
        return spots;
    };
    EXPECT_THAT(shown(), ElementsAre(1));
    stage->gotoNextEnemy(2);
    EXPECT_THAT(shown(), ElementsAre(2));
    // A number without a spot changes nothing, while 0 hides the marker on every spot.
    stage->hideNewYearTargetBut(12);
    EXPECT_THAT(shown(), ElementsAre(2));
    stage->hideNewYearTargetBut(0);
    EXPECT_THAT(shown(), IsEmpty());
}

// Outside the spring dungeon the marker, a bare red bar, would stand in the sky as an enemy's empty health bar.
TEST_F(PlantStageTest, OutsideTheSpringDungeonNoSpotShowsTheMarker) {
    const struct {
        const char* name;
        std::vector<EnemyData> enemies;
    } cases[] = {{"without enemies", {}}, {"with enemies", {enemy(1, 10), enemy(2, 10)}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DungeonsManager::getInstance()->m_inSpringDungeon = false;
        openStage(c.enemies);
        // In the second case the step to 3 finds the queue empty, so the marker is also checked
        // when no enemy comes.
        for (int next = 2; next <= 3; ++next) {
            stage->gotoNextEnemy(next);
            for (int n = 1; n <= PlantStage::kSpotCount; ++n)
                EXPECT_FALSE(stage->getSpot(n)->getChildByName("new_year_target")->isVisible()) << next << ", " << n;
        }
        stage->removeFromParent();
    }
}

// Styles 0 and 7 have to behave like style 1: night with sub-style 2, birds with sub-style 1.
// Style 3 has birds of its own with sub-style 2 and no night, and styles 2 and 4 have neither. A
// null movement stands for no birds at all.
TEST_F(PlantStageTest, NightAndBirdsTreatEveryOtherStyleAsPlant) {
    const struct Case {
        int style;
        int subStyle;
        bool night;
        const char* birdMovement;
    } cases[] = {
        {1, 1, false, "bird_5"}, {1, 2, true, nullptr}, {0, 2, true, nullptr}, {7, 1, false, "bird_5"},
        {3, 2, false, "bird_6"}, {2, 1, false, nullptr}, {4, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        GD_LEVEL_STYLE = c.style;
        PlantStage* made = addToScene(PlantStage::create());
        made->makeSubstyle(c.subStyle);
        // The sub-style is also kept in a global, which has to follow the call.
        EXPECT_EQ(EX_SubStyle, c.subStyle);
        // A layout without a night sky is accepted, so the check runs only where the node exists.
        if (engine::Node* sky = made->getStageRoot()->getChildByName("sky_night")) {
            EXPECT_EQ(sky->isVisible(), c.night) << c.style << "/" << c.subStyle;
        }
        // The three birds carry the tags right after kBirdTag, and each of them must play the same
        // movement.
        for (int k = 1; k <= 3; ++k) {
            auto* bird = dynamic_cast<engine::Armature*>(made->getStageRoot()->getChildByTag(PlantStage::kBirdTag + k));
            if (!c.birdMovement) {
                EXPECT_EQ(bird, nullptr) << c.style << "/" << c.subStyle;
                continue;
            }
            ASSERT_NE(bird, nullptr) << c.style << "/" << c.subStyle;
            EXPECT_EQ(bird->getCurrentMovement(), c.birdMovement);
        }
        made->removeFromParent();
    }
    EXPECT_EQ(countLogged("missing"), 0);
}

// Each style from 1 to 5 starts with two chunks, has its ninth spot and can bring in an enemy of
// the type with the same number.
TEST_F(PlantStageTest, EveryStyleLoadsItsOwnLayoutAndChunks) {
    for (int style = 1; style <= 5; ++style) {
        GD_LEVEL_STYLE = style;
        PlantStage* made = addToScene(PlantStage::create());
        made->initEnemys({enemy(style, 10)});
        EXPECT_EQ(made->getGround()->getChildrenCount(), 2) << style;
        EXPECT_NE(made->getSpot(9), nullptr) << style;
        EXPECT_NE(made->getCurEnemy(), nullptr) << style;
        stepFrames();
        made->removeFromParent();
    }
    EXPECT_THAT(logLines(), testing::Not(testing::Contains(HasSubstr("W/Stage"))));
    // The figures, the chunks and the ice style's snow are all shipped.
    EXPECT_EQ(countLogged("piaoxue"), 0);
    // A figure or chunk that fails to load is logged with its file name, so no line may hold
    // either ending.
    EXPECT_EQ(countLogged(".ExportJson"), 0);
    EXPECT_EQ(countLogged(".csb"), 0);
}

} // namespace
