// The board's nodes and pictures: the scenery, the cells' places, the dimming mask and the frame animations.

#include "board/Board.h"

#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"

using namespace engine;

namespace {

// Builds the board's node tree and its frame animations. The element node inside the content layer
// holds the mask, the platform, the cells and the border grass, so they share one coordinate
// system and are ordered by z. addScenery has to run before addCells and showBoardMask, because it
// creates the element node and the mask, and both builders need display.looks to be set.
constexpr float kBackgroundOverhang = 50;
constexpr float kMaskFrameSide = 32;
constexpr float kMaskFadeSeconds = 0.25f;

// Frames play in the order of the given numbers. With restore the sprite gets its original frame
// back at the end; without it the last frame stays.
Animation* makeAnimation(const char* prefix, std::initializer_list<int> numbers, float frameSeconds, bool restore) {
    std::vector<std::string> frames;
    for (const int number : numbers)
        frames.push_back(format("%s%d.png", prefix, number));
    Animation* animation = Animation::createWithFrameNames(frames, frameSeconds);
    animation->setRestoreOriginalFrame(restore);
    return animation;
}

MapElement* makeCell(const Scenery& scenery, const std::string& frame, GridPos square) {
    MapElement* cell =
        MapElement::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(frame));
    cell->setScenery(scenery);
    cell->spawnAt(square.column, square.row);
    return cell;
}

} // namespace

void Board::addAnimations() {
    display.mElementExpAnimation = makeAnimation("element_exp", {1, 2, 3, 4, 5, 6}, 0.08f, true);
    display.mSkillExpAnimation = makeAnimation("skill_exp", {1, 2, 3, 4, 5}, 0.08f, true);
    display.mSkillBExpAnimation = makeAnimation("skill_b_exp", {1, 2, 3, 4, 5}, 0.08f, true);
    // Runs 3, 2, 1 at 0.125 seconds each, so one round lasts 0.375 seconds and the two in
    // piranhaEatElement take 0.75.
    display.mPiranhaAnimation = makeAnimation("element19_", {3, 2, 1}, 0.125f, false);
}

void Board::addScenery() {
    const Scenery& scenery = *display.looks;
    const Size visibleSize = Director::getInstance()->getVisibleSize();
    const Vec2 topCenter = visibleSize.pointAt({0.5f, BoardGeometry::kTopShare});
    const Size area(grid::kExtent, grid::kExtent);

    Sprite* background = Sprite::create(scenery.backgroundFile);
    background->setAnchorPoint({0.5f, 1});
    background->setPosition(topCenter + Vec2(0, kBackgroundOverhang));
    addChild(background);

    display.mContentLayer = Layer::create();
    display.mContentLayer->setPosition(BoardGeometry::cellAreaOrigin(visibleSize));
    addChild(display.mContentLayer);
    display.mElementNode = Node::create();
    display.mContentLayer->addChild(display.mElementNode);

    const Size backgroundSize = background->getContentSize();
    display.mBoardMask = Sprite::createWithSpriteFrameName("board_mask.png");
    // Stretches the mask frame to the background's size: a background 640 wide gives a scale of
    // 20.
    display.mBoardMask->setScale(backgroundSize.width / kMaskFrameSide, backgroundSize.height / kMaskFrameSide);
    display.mBoardMask->setPosition(area.center());
    display.mBoardMask->setOpacity(0);
    display.mElementNode->addChild(display.mBoardMask, kMaskZ);

    Sprite* platform = Sprite::create(scenery.platformFile);
    platform->setAnchorPoint({0.5f, 0});
    // The anchor is the bottom centre, so the platform stands on the top edge of the cell area.
    platform->setPosition(area.pointAt({0.5f, 1}));
    display.mElementNode->addChild(platform, kPlatformZ);
}

void Board::addCells() {
    const Scenery& scenery = *display.looks;
    // The order matters: grid.mElements[index] has to be the cell on squareAt(index), because
    // other loops pair it with grid.mGrid by index. A second call would append another set.
    for (int index = 0; index < grid::kCellCount; ++index) {
        grid.mElements.push_back(makeCell(scenery, MapElement::kEmptyFrame, grid::squareAt(index)));
        display.mElementNode->addChild(grid.mElements.back(), kCellZ);
    }
    // Two columns of grass on each side. These tiles stay out of grid.mElements, so loops over the
    // grid do not meet them.
    for (const int column : {-1, -2, grid::kSide, grid::kSide + 1}) {
        for (int row = 0; row < grid::kSide; ++row) {
            MapElement* tile = makeCell(scenery, scenery.randomGrassFrame(), {column, row});
            tile->setPosition(MapElement::calcPos(column, row));
            // Higher rows get a lower z, so a tile is drawn over the one above it.
            display.mElementNode->addChild(tile, kBorderZ - row);
            display.mBorderGrass.push_back(tile);
        }
    }
}

void Board::showBoardMask(bool show, bool animated) {
    // A fade still under way would undo the newer request.
    display.mBoardMask->stopAllActions();
    const std::uint8_t opacity = show ? 255 : 0;
    if (animated)
        display.mBoardMask->runAction(FadeTo::create(kMaskFadeSeconds, opacity));
    else
        display.mBoardMask->setOpacity(opacity);
}
