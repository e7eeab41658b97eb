#include "level/stage/PlantStage.h"

#include "data/CommonData.h"
#include "data/Tunables.h"
#include "data/tables/StageTables.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/document/LoadedLayout.h"
#include "features/dungeons/DungeonsManager.h"
#include "level/stage/EnemyMovements.h"

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kIceStyle = 2;
constexpr int kDesertStyle = 3;
constexpr float kFightOriginX = 480;
constexpr const char* kBirdFile = "bird.ExportJson";
/// Spot spacing of the stand-in spots made when the layout has none.
constexpr float kStandInSpotSpacing = 1000;

constexpr std::array<float, PlantStage::kCloudCount> kCloudSeconds{70, 30, 30, 30, 60, 30, 30, 60,
                                                                   30, 30, 60, 30, 30, 60, 30};

int heightOnSpot(int type) {
    const std::array<const int*, EnemyData::kTypeCount> heights{&ENEMY_POSY_PIKKU, &ENEMY_POSY_PEPE, &ENEMY_POSY_PAWN,
                                                                &ENEMY_POSY_FACIE, &ENEMY_POSY_LOLA, &ENEMY_POSY_ROOK,
                                                                &ENEMY_POSY_DUMBIE, &ENEMY_POSY_DEVOUR};
    return type >= 1 && type <= EnemyData::kTypeCount ? *heights[type - 1] : 0;
}

std::string spotName(int n) {
    return engine::format("target%d", n);
}

/// Any style but the four others is drawn as plant, the night sky and the birds included.
bool isPlantStyle() {
    return stageLayoutIndex(GD_LEVEL_STYLE) == 0;
}

/// What `node` and its subtree draw as they stand, placed in the world.
std::vector<engine::Quad> drawnBy(Node* node) {
    engine::DrawList list;
    const Node* parent = node->getParent();
    node->visit(list, parent ? parent->getNodeToWorldTransform() : engine::Transform{}, {255, 255, 255, 255});
    return list.getQuads();
}

/// Whether any of `quads` lands on the screen.
bool landsInView(const std::vector<engine::Quad>& quads) {
    const engine::Rect screen(engine::Director::getInstance()->getVisibleOrigin(),
                              engine::Director::getInstance()->getVisibleSize());
    return std::any_of(quads.begin(), quads.end(), [&screen](const engine::Quad& quad) {
        return quad.placement.boundsOf({{}, {1, 1}}).intersectsRect(screen);
    });
}

} // namespace

PlantStage::~PlantStage() {
    unscheduleAllCallbacks();
    if (mBirdsRegistered)
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kBirdFile);
}

Vec2 PlantStage::fightOrigin() {
    return {kFightOriginX, static_cast<float>(STAGE_ENEMY_ORIGIN_Y)};
}

std::vector<int> PlantStage::wantedChunks(float groundX) {
    const int first = static_cast<int>(-groundX) / static_cast<int>(kStageTileWidth);
    std::vector<int> wanted;
    for (int chunk = first; chunk <= first + 2; ++chunk) {
        if (chunk >= 1 && chunk <= kChunkCount)
            wanted.push_back(chunk);
    }
    return wanted;
}

bool PlantStage::init() {
    if (!BaseFightStage::init())
        return false;
    mShownChunks.clear();
    mNextChunk = 0;
    mLookedAtGroundX.reset();
    mOpened = false;
    // The boss rush would take the style of its boss map here; the rush has no maps yet.
    std::copy(kCloudSeconds.begin(), kCloudSeconds.end(), mCloudTimes.begin());
    loadStage();
    UpdateBG();
    mOpened = true;
    startClouds();
    if (GD_LEVEL_STYLE == kIceStyle) {
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::CallFunc::create([this] { snowStep(); }), engine::DelayTime::create(5))));
    }
    mGround->setLocalZOrder(3);
    mMainLayer->setLocalZOrder(888);
    if (mNightTop)
        mNightTop->setLocalZOrder(800);
    if (GD_LEVEL_STYLE == kIceStyle)
        hideNewYearTargetBut(0);
    scheduleUpdate();
    return true;
}

void PlantStage::loadStage() {
    mTileIndex = stageTileIndex(GD_LEVEL_STYLE);
    const char* file = stageLayoutFile[stageLayoutIndex(GD_LEVEL_STYLE)];
    // Read only for their sizes: what the stage shows is decoded once the substyle is known, so the night sky of
    // a day level is never decoded.
    engine::TextureCache::getInstance()->beginSetAside();
    mStageRoot = engine::ui::loadLayout(file);
    mStagePicturesAside = engine::TextureCache::getInstance()->endSetAside();
    if (!mStageRoot) {
        engine::logWarningf("Stage", "no stage layout %s: the strip stays empty", file);
        mStageRoot = Node::create();
    }
    addChild(mStageRoot, 4);

    mGround = mStageRoot->getChildByName("groud");
    if (!mGround) {
        engine::logWarningf("Stage", "%s has no \"groud\": no backdrop", file);
        mGround = Node::create();
        mStageRoot->addChild(mGround);
    }
    mChunkHolder = mGround;
    mMainLayer = mStageRoot->getChildByName("layermain");
    if (!mMainLayer) {
        // Without spots no enemy could stand anywhere, and the level could not be won.
        engine::logWarningf("Stage", "%s has no \"layermain\": the enemies stand on bare spots", file);
        mMainLayer = Node::create();
        mStageRoot->addChild(mMainLayer);
        for (int n = 1; n <= kSpotCount; ++n) {
            Node* spot = Node::create();
            spot->setName(spotName(n));
            spot->setPosition(fightOrigin() + Vec2((n - 1) * kStandInSpotSpacing, 0));
            mMainLayer->addChild(spot);
        }
    }
    mSkyNight = mStageRoot->getChildByName("sky_night");
    mNightTop = mStageRoot->getChildByName("nightTop");
    decodeShownStagePictures();
}

void PlantStage::decodeShownStagePictures() {
    const auto setAside = [this](const engine::Quad& quad) {
        return std::any_of(mStagePicturesAside.begin(), mStagePicturesAside.end(),
                           [&quad](const engine::WeakPtr<engine::Texture2D>& picture) {
                               return quad.texture && picture.refersTo(quad.texture);
                           });
    };
    // Decoded as the level builds, as though it had been read whole, so that its first frame decodes none.
    for (const engine::Quad& quad : drawnBy(mStageRoot)) {
        if (setAside(quad) && !quad.texture->holdsPixels() && !quad.texture->isCopied())
            (void)quad.texture->getImageToCopy();
    }
}

void PlantStage::startClouds() {
    Node* holder = GD_LEVEL_STYLE == kDesertStyle ? mStageRoot->getChildByName("cloud") : mStageRoot;
    if (!holder)
        return;
    for (int n = 1; n <= kCloudCount; ++n) {
        Node* cloud = holder->getChildByName(engine::format("cloud_%d", n));
        mClouds[n - 1] = cloud;
        if (!cloud)
            continue;
        const float y = cloud->getPositionY();
        const float anchorX = cloud->getAnchorPoint().x;
        const float width = cloud->getContentSize().width;
        // From the right edge, whatever the layout says.
        cloud->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::Place::create({anchorX * width + 1260, y}),
                                     engine::MoveTo::create(mCloudTimes[n - 1], {(anchorX - 1) * width, y}))));
    }
}

void PlantStage::snowStep() {
    engine::ParticleSystem* snow = engine::ParticleSystem::create("IceStage/piaoxue/piaoxue1.plist");
    snow->setAutoRemoveOnFinish(true);
    snow->setPosition(582, 590);
    addChild(snow, 100000);
}

void PlantStage::update(float) {
    UpdateBG();
}

void PlantStage::UpdateBG() {
    if (!mChunkHolder)
        return;
    const float groundX = mGround->getPositionX();
    const std::vector<int> wanted = wantedChunks(groundX);
    const bool changed = wanted != mShownChunks;
    if (changed) {
        mShownChunks = wanted;
        for (int chunk : wanted) {
            if (mChunkHolder->getChildByTag(chunk))
                continue;
            // Read only for their sizes: a chunk's pictures are decoded on the worker as it becomes the next to come.
            engine::TextureCache::getInstance()->beginSetAside();
            Node* tile = engine::ui::loadLayout(chunkFile(chunk));
            const std::vector<engine::WeakPtr<engine::Texture2D>> aside =
                engine::TextureCache::getInstance()->endSetAside();
            if (!tile) {
                engine::logWarningf("Stage", "no backdrop chunk %s: that part stays empty", chunkFile(chunk).c_str());
                continue;
            }
            tile->setPosition(stageTilePos[mTileIndex][chunk - 1]);
            mChunkHolder->addChild(tile, -chunk, chunk);
            // The one the stage opens on is decoded as the level builds, so that its first frame decodes none; the
            // next one comes on the worker once the stage runs, not beside the rest of the level's art.
            if (!mOpened && landsInView(drawnBy(tile))) {
                for (const engine::WeakPtr<engine::Texture2D>& picture : aside) {
                    if (!picture.isDestroyed())
                        (void)picture.get()->getImageToCopy();
                }
            }
        }
        for (int chunk = 1; chunk <= kChunkCount; ++chunk) {
            if (std::find(wanted.begin(), wanted.end(), chunk) == wanted.end())
                mChunkHolder->removeChildByTag(chunk);
        }
    }
    // Which chunk is in front changes only as the ground moves or the chunks do. The next one is first read ahead
    // after the stage has opened, so that its pixels never weigh on the level's first frame.
    if (mOpened && (changed || mLookedAtGroundX != groundX)) {
        mLookedAtGroundX = groundX;
        readAheadNextChunk();
    }
}

std::string PlantStage::chunkFile(int chunk) const {
    return engine::format("%s%d.csb", stageTilePrefix[mTileIndex], chunk);
}

void PlantStage::readAheadNextChunk() {
    int front = 0;
    for (int chunk : mShownChunks) {
        Node* tile = mChunkHolder->getChildByTag(chunk);
        if (tile && landsInView(drawnBy(tile)))
            front = std::max(front, chunk);
    }
    // The stage scrolls on towards the chunks after the front one: only the next of them is decoded, on the worker,
    // before it can come into view; the one after it waits until that one shows.
    const int next = front + 1;
    if (front == 0 || next > kChunkCount || next == mNextChunk)
        return;
    mNextChunk = next;
    if (Node* tile = mChunkHolder->getChildByTag(next)) {
        for (const engine::Quad& quad : drawnBy(tile))
            engine::TextureCache::getInstance()->readAhead(quad.texture);
    } else {
        engine::ui::preloadLayoutPictures(chunkFile(next));
    }
}

Node* PlantStage::getSpot(int n) const {
    return mMainLayer && n >= 1 && n <= kSpotCount ? mMainLayer->getChildByName(spotName(n)) : nullptr;
}

Vec2 PlantStage::spotOnStage(const Node* spot) const {
    return mMainLayer->getNodeToParentTransform().apply(spot->getPosition());
}

void PlantStage::initEnemys(const std::vector<EnemyData>& enemies) {
    // Every enemy in the queue needs a spot: the walk to the next one starts from the current one's.
    std::vector<EnemyData> placed;
    std::vector<Node*> spots;
    int spotNumber = 0;
    for (const EnemyData& record : enemies) {
        if (!Enemy::nameOfType(record.type)) {
            engine::logWarningf("Stage", "no enemy of type %d, skipped", record.type);
            continue;
        }
        ++spotNumber;
        Node* spot = getSpot(spotNumber);
        if (!spot) {
            engine::logWarningf("Stage", "enemy %d has no spot \"%s\", dropped", spotNumber, spotName(spotNumber).c_str());
            continue;
        }
        placed.push_back(record);
        spots.push_back(spot);
    }
    BaseFightStage::initEnemys(placed);

    for (size_t i = 0; i < mEnemys.size() && i < spots.size(); ++i) {
        Enemy* enemy = mEnemys[i];
        spots[i]->addChild(enemy);
        enemy->setPosition(50, static_cast<float>(heightOnSpot(enemy->mType) + 50));
        enemy->addBloodSlot();
    }
    if (!mEnemys.empty()) {
        // The level's first enemy may act on the level's first enemy turn; later ones skip the turn they arrive on.
        mEnemys.front()->mTurnCounter = 0;
        mEnemys.erase(mEnemys.begin());
    }
}

void PlantStage::playIdle(Enemy* enemy) {
    enemy->play(chooseMovement(*enemy, "idle"), engine::Armature::Loop::Forever);
}

void PlantStage::openStage() {
    if (mNoEnemy) {
        if (Node* first = getSpot(1))
            movePlantLayer(fightOrigin() - spotOnStage(first));
    } else if (mCurEnemy) {
        playIdle(mCurEnemy);
        if (Node* spot = mCurEnemy->getParent())
            movePlantLayer(fightOrigin() - spotOnStage(spot));
    }
    if (DungeonsManager::getInstance()->m_inSpringDungeon)
        hideNewYearTargetBut(1);
}

void PlantStage::gotoNextEnemy(int n) {
    // The marker of the target spot is the spring dungeon's: elsewhere it would stand as a bare enemy bar.
    if (DungeonsManager::getInstance()->m_inSpringDungeon)
        hideNewYearTargetBut(n);
    if (mNoEnemy) {
        Node* from = getSpot(n - 1);
        Node* to = getSpot(n);
        if (from && to)
            movePlantLayer(from->getPosition() - to->getPosition());
        return;
    }
    if (mEnemys.empty()) {
        mCurEnemy = nullptr;
        return;
    }
    const engine::RefPtr<Enemy> next = mEnemys.front();
    mEnemys.erase(mEnemys.begin());
    Node* oldSpot = mCurEnemy ? mCurEnemy->getParent() : nullptr;
    mCurEnemy = next;
    playIdle(next);
    Node* newSpot = next->getParent();
    if (oldSpot)
        movePlantLayer(oldSpot->getPosition() - newSpot->getPosition());
    else
        movePlantLayer(fightOrigin() - spotOnStage(newSpot));
}

void PlantStage::movePlantLayer(Vec2 d) {
    const Vec2 by(d.x * STAGE_MOVE_RATIO_LAYER5_X, d.y * STAGE_MOVE_RATIO_LAYER5_Y);
    // The rate has no built-in value; without one the scroll runs straight.
    const float rate = STAGE_MOVE_ONE_BOSS_EASEDATA > 0 ? STAGE_MOVE_ONE_BOSS_EASEDATA : 1;
    for (Node* layer : {mGround, mMainLayer})
        layer->runAction(engine::EaseInOut::create(engine::MoveBy::create(STAGE_MOVE_ONE_BOSS_TIME, by), rate));
}

void PlantStage::enterWinState() {
    // The walk after a win follows the spots' layer alone, so the ground keeps up with it.
    const Vec2 by(-1000 * STAGE_MOVE_RATIO_LAYER5_X, 0);
    for (Node* layer : {mGround, mMainLayer})
        layer->runAction(engine::MoveBy::create(kWinWalkSeconds, by));
}

void PlantStage::hideNewYearTargetBut(int n) {
    if (n > kSpotCount)
        return;
    for (int i = 1; i <= kSpotCount; ++i) {
        Node* spot = getSpot(i);
        if (Node* marker = spot ? spot->getChildByName("new_year_target") : nullptr)
            marker->setVisible(i == n);
    }
}

void PlantStage::makeSubstyle(int subStyle) {
    EX_SubStyle = subStyle;
    const bool plant = isPlantStyle();
    if (plant) {
        const bool night = subStyle == kNightSubstyle;
        for (Node* layer : {mSkyNight, mNightTop}) {
            if (layer)
                layer->setVisible(night);
        }
        decodeShownStagePictures();
    }
    const bool desert = GD_LEVEL_STYLE == kDesertStyle;
    if (!(plant && subStyle != kNightSubstyle) && !desert)
        return;

    if (!mBirdsRegistered) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kBirdFile);
        mBirdsRegistered = true;
    }
    const bool rightToLeft = engine::Random::getInstance()->nextInt(0, 1) == 1;
    const float scales[] = {0.5f, 0.8f, 1.0f};
    const float heights[] = {510, 530, 560};
    const float seconds[] = {15, 10, 5};
    for (int k = 1; k <= 3; ++k) {
        mStageRoot->removeChildByTag(kBirdTag + k);
        engine::Armature* bird = engine::Armature::create("bird");
        bird->play(desert ? "bird_6" : "bird_5", engine::Armature::Loop::Forever);
        bird->setScale(scales[k - 1]);
        const float width = bird->getContentSize().width;
        const float y = heights[k - 1];
        const Vec2 left(-width * 0.5f, y);
        const Vec2 right(width * 0.5f + 960, y);
        if (rightToLeft)
            bird->setScaleX(-scales[k - 1]);
        bird->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::Place::create(rightToLeft ? right : left),
                                     engine::MoveTo::create(seconds[k - 1], rightToLeft ? left : right))));
        mStageRoot->addChild(bird, 2, kBirdTag + k);
    }
}
