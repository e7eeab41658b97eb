#include "board/Board.h"

#include "board/Scenery.h"
#include "data/CommonData.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"

using namespace engine;

namespace {

/// The top of the cell area, as a share of the visible height.
constexpr float kBoardTop = 0.52f;
constexpr float kBackgroundOverhang = 50;
constexpr float kMaskFrameSide = 32;
constexpr float kMaskFadeSeconds = 0.25f;
constexpr float kSwampBubbleSeconds = 7.5f;

int boxRewardOfLevel(int level) {
    return level > 60 ? 50 : level > 20 ? 30 : 15;
}

Animation* makeAnimation(const char* prefix, std::initializer_list<int> numbers, float frameSeconds, bool restore) {
    std::vector<std::string> frames;
    for (const int number : numbers)
        frames.push_back(format("%s%d.png", prefix, number));
    Animation* animation = Animation::createWithFrameNames(frames, frameSeconds);
    animation->setRestoreOriginalFrame(restore);
    return animation;
}

std::vector<std::vector<GridPos>> makeNeighbourRings() {
    std::vector<std::vector<GridPos>> rings = {
        {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
        {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}},
        {{0, -2}, {0, 2}, {-2, 0}, {2, 0}},
        {{1, -2}, {1, 2}, {-2, 1}, {2, 1}, {-1, -2}, {-1, 2}, {-2, -1}, {2, -1}},
        {{0, -3}, {0, 3}, {-3, 0}, {3, 0}},
        {{1, -3}, {1, 3}, {-3, 1}, {3, 1}, {-1, -3}, {-1, 3}, {-3, -1}, {3, -1}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}},
    };
    for (size_t ring = 1; ring < rings.size(); ++ring)
        rings[ring].insert(rings[ring].begin(), rings[ring - 1].begin(), rings[ring - 1].end());
    return rings;
}

MapElement* makeCell(const std::string& frame, GridPos square) {
    MapElement* cell =
        MapElement::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(frame));
    cell->spawnAt(square.column, square.row);
    return cell;
}

} // namespace

Board* Board::create(BoardOwner& owner) {
    Board* board = autoreleased(new Board(owner));
    return board->init() ? board : nullptr;
}

Board::~Board() {
    // An action or a callback may hold a cell for longer than the board lives.
    for (MapElement* cell : mElements)
        cell->CleanAllArray();
}

bool Board::init() {
    const int levelBoxReward = mGameScene->getBoxReward();
    mBoxReward = levelBoxReward > 0 ? levelBoxReward : boxRewardOfLevel(GD_CURRENTLEVEL_ID);
    setTag(kTag);

    mElementExpAnimation = makeAnimation("element_exp", {1, 2, 3, 4, 5, 6}, 0.08f, true);
    mSkillExpAnimation = makeAnimation("skill_exp", {1, 2, 3, 4, 5}, 0.08f, true);
    mSkillBExpAnimation = makeAnimation("skill_b_exp", {1, 2, 3, 4, 5}, 0.08f, true);
    mPiranhaAnimation = makeAnimation("element19_", {3, 2, 1}, 0.125f, false);
    mNeighbourRings = makeNeighbourRings();

    addScenery();
    addCells();
    listenToTouches(true);
    schedule(&Board::showSwampAnimation, kSwampBubbleSeconds);
    return true;
}

void Board::addScenery() {
    const Scenery& scenery = Scenery::current();
    const Vec2 topCenter = Director::getInstance()->getVisibleSize().pointAt({0.5f, kBoardTop});
    const Size area(grid::kExtent, grid::kExtent);

    Sprite* background = Sprite::create(scenery.backgroundFile);
    background->setAnchorPoint({0.5f, 1});
    background->setPosition(topCenter + Vec2(0, kBackgroundOverhang));
    addChild(background);

    mContentLayer = Layer::create();
    mContentLayer->setPosition(topCenter - area.pointAt({0.5f, 1}));
    addChild(mContentLayer);
    mElementNode = Node::create();
    mContentLayer->addChild(mElementNode);

    const Size backgroundSize = background->getContentSize();
    mBoardMask = Sprite::createWithSpriteFrameName("board_mask.png");
    mBoardMask->setScale(backgroundSize.width / kMaskFrameSide, backgroundSize.height / kMaskFrameSide);
    mBoardMask->setPosition(area.center());
    mBoardMask->setOpacity(0);
    mElementNode->addChild(mBoardMask, kMaskZ);

    Sprite* platform = Sprite::create(scenery.platformFile);
    platform->setAnchorPoint({0.5f, 0});
    platform->setPosition(area.pointAt({0.5f, 1}));
    mElementNode->addChild(platform, kPlatformZ);
}

void Board::addCells() {
    for (int index = 0; index < grid::kCellCount; ++index) {
        mElements.push_back(makeCell(MapElement::kEmptyFrame, grid::squareAt(index)));
        mElementNode->addChild(mElements.back(), kCellZ);
    }
    for (const int column : {-1, -2, grid::kSide, grid::kSide + 1}) {
        for (int row = 0; row < grid::kSide; ++row) {
            MapElement* tile = makeCell(Scenery::current().randomGrassFrame(), {column, row});
            tile->setPosition(MapElement::calcPos(column, row));
            mElementNode->addChild(tile, kBorderZ - row);
            mBorderGrass.push_back(tile);
        }
    }
}

MapElement* Board::elementAt(GridPos square) const {
    return grid::contains(square) ? mElements[grid::indexOf(square)] : nullptr;
}

void Board::showBoardMask(bool show, bool animated) {
    // A fade still under way would undo the newer request.
    mBoardMask->stopAllActions();
    const std::uint8_t opacity = show ? 255 : 0;
    if (animated)
        mBoardMask->runAction(FadeTo::create(kMaskFadeSeconds, opacity));
    else
        mBoardMask->setOpacity(opacity);
}

void Board::greyElementForTutorial() {
    for (MapElement* cell : mElements) {
        if (cell->m_canLink)
            cell->changeGrey(true);
    }
}

Vec2 Board::getElementWorldPosition(int column, int row) {
    if (MapElement* cell = elementAt({column, row}))
        cell->changeGrey(false);
    return mElementNode->convertToWorldSpace(MapElement::calcPos(column, row));
}

void Board::setTutorialStartElement(int column, int row) {
    if (MapElement* cell = elementAt({column, row}))
        cell->m_tutorialStart = true;
}
