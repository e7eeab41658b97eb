// The test at the end of every turn: a board with a link of three starts the player's turn; one without is repaired
// by swapping cells of its most common colour into three connected squares, under a banner; one that cannot be
// repaired loses the level by dead lock.

#include "board/Board.h"

#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "services/GameSound.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using namespace ElementId;

namespace {

// Decides whether the player can move and, if not, rearranges the board. checkDeadlock is the
// entry, and it leads to remapFinish, at once or scheduled, or to loseForDeadLock. The repair
// finds three connectable squares, takes the colour with the most cells and trades such cells into
// them, moving grid.mElements, grid.mGrid and the pictures together. The chosen three are kept in
// refill.allThreeLinksList, which is edited in place as cells change squares.
constexpr float kSwapSecondsPerCell = 0.1f;
constexpr float kBannerSeconds = 3.8f;
constexpr float kBannerDrop = 280;
constexpr int kBannerTextZ = 8888;
constexpr int kBannerZ = 8887;
constexpr float kBannerScale = 1.5f;
constexpr int kShortestLink = 3;

// The count is a divisor and must be above zero.
size_t drawIndex(size_t count) {
    return static_cast<size_t>(lrand48()) % count;
}

bool isGlowWorm(const MapElement* cell) {
    return cell->m_color == GlowWorm || cell->m_baseColor == GlowWorm;
}

// The animation loops forever, so the timed RemoveSelf is what takes the banner away.
void addBanner(Node* parent, const char* name, int z, float scale) {
    Armature* banner = Armature::create(name);
    banner->play(name, Armature::Loop::Forever);
    banner->setScale(scale);
    banner->setPosition(Director::getInstance()->getVisibleSize().center() - Vec2(0, kBannerDrop));
    banner->runAction(Sequence::create(DelayTime::create(kBannerSeconds), RemoveSelf::create()));
    parent->addChild(banner, z);
}

} // namespace

bool Board::isAllSameColor(int color, const CellList& cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [color](const MapElement* cell) { return isSameColor(color, cell->m_color); });
}

void Board::showResetBoard() {
    addBanner(this, "congzhiziti", kBannerTextZ, 1);
    addBanner(this, "congzhidonghua", kBannerZ, kBannerScale);
}

void Board::repositionFinish(float) {
    mGameScene->remapFinish();
}

void Board::checkDeadlock() {
    // Tested first, so that a won level is neither reshuffled nor lost. The finish is scheduled
    // and runs after this function has returned.
    if (mGameScene->isLevelWon())
        return scheduleOnce(&Board::repositionFinish, 0);
    if (LinkRules::hasLink(model()))
        return mGameScene->remapFinish();
    const std::optional<float> seconds = reshuffleDeadBoard();
    if (!seconds)
        return mGameScene->loseForDeadLock();
    // The wait is the longest travel time of the swaps, so the turn does not start while cells are
    // still on their way.
    scheduleOnce(&Board::repositionFinish, *seconds);
}

std::optional<float> Board::reshuffleDeadBoard() {
    std::vector<CellList> candidates;
    for (MapElement* cell : grid.mElements) {
        // Fills the cell's m_tipsNeighbours, with the would-be middle in front. More than 2
        // entries therefore means a middle and at least two others.
        isMidLinkNode(cell);
        if (cell->m_tipsNeighbours.size() > 2)
            candidates.push_back(cell->m_tipsNeighbours);
    }
    if (candidates.empty())
        return std::nullopt;

    showResetBoard();
    for (size_t number = 0; number < candidates.size(); ++number) {
        log("teplist-------------------------------- %zu", number);
        for (const MapElement* cell : candidates[number])
            log("allThreeLinksList X,Y : %d-%d : %d ", cell->m_x, cell->m_y, cell->m_color);
    }

    // The would-be middle, then two of the cells it reaches.
    CellList rest = candidates[drawIndex(candidates.size())];
    CellList& triple = refill.allThreeLinksList;
    triple = {rest.front()};
    rest.erase(rest.begin());
    // The chosen list had at least three entries, so with the middle taken out the first draw has
    // two or more to pick from and the second at least one.
    for (int drawn = 0; drawn < 2; ++drawn) {
        const size_t pick = drawIndex(rest.size());
        triple.push_back(rest[pick]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    calcElementLeftCount();
    const std::array<int, kColorCount>& counts = refill.mColorCount;
    const int most = *std::max_element(counts.begin(), counts.end());
    if (most < kShortestLink)
        return std::nullopt;
    int target = Purple;
    // The loop does not stop at a match, so when two colours tie on 9 cells the later one is
    // taken.
    for (int color = Purple; color <= Yellow; ++color) {
        if (counts[color - 1] == most)
            target = color;
    }

    float longest = swapColorInto(target, triple);
    // A glow worm keeps its square, so a three holding one of another colour cannot be made; unless the swaps left
    // a link elsewhere, the first three of plain cells are made instead.
    const auto unrepaired = [&] { return !isAllSameColor(target, triple) && !LinkRules::hasLink(model()); };
    for (size_t index = 0; index < grid.mElements.size() && unrepaired(); ++index) {
        MapElement* middle = grid.mElements[index];
        // Worked out again, because the swaps have moved cells and the earlier lists may no longer
        // fit.
        isMidLinkNode(middle);
        CellList plain;
        std::copy_if(middle->m_tipsNeighbours.begin(), middle->m_tipsNeighbours.end(), std::back_inserter(plain),
                     [](const MapElement* cell) { return !isGlowWorm(cell); });
        // If the middle is a glow worm, the filter has dropped it and another cell leads the list,
        // so the square is skipped. The size test comes first and keeps front() off an empty list.
        if (plain.size() <= 2 || plain.front() != middle)
            continue;
        plain.resize(3);
        triple = plain;
        // The first attempt may have moved cells too, so the longer time counts.
        longest = std::max(longest, swapColorInto(target, triple));
    }
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Shuffle.ogg");
    return longest;
}

// Walks the board in index order and trades each fitting cell outside the three for the first
// member of a wrong colour, so three swaps are the most it needs. Returns 0 if nothing moved.
float Board::swapColorInto(int target, CellList& triple) {
    float longest = 0;
    for (int index = 0; index < grid::kCellCount && !isAllSameColor(target, triple); ++index) {
        MapElement* donor = grid.mElements[index];
        if (!isSameColor(target, donor->m_color) || std::find(triple.begin(), triple.end(), donor) != triple.end())
            continue;
        const auto taker = std::find_if(triple.begin(), triple.end(), [target](const MapElement* cell) {
            return !isSameColor(target, cell->m_color) && !isGlowWorm(cell);
        });
        if (taker == triple.end())
            continue;
        MapElement* given = *taker;
        const int donorIndex = index;
        // Taken before exchangeCells, which gives the two cells each other's squares.
        const int givenIndex = grid::indexOf(given->getSquare());
        // A diagonal step counts as one: from (1, 2) to (4, 3) the distance is 3, which gives 0.3
        // seconds.
        const int distance = std::max(std::abs(donor->m_x - given->m_x), std::abs(donor->m_y - given->m_y));
        exchangeCells(donorIndex, givenIndex);
        std::swap(grid.mGrid[donorIndex], grid.mGrid[givenIndex]);
        const float seconds = kSwapSecondsPerCell * static_cast<float>(distance);
        for (MapElement* moving : {donor, given}) {
            // Drops a move left from an earlier swap, which would pull the cell towards a
            // different square.
            moving->stopAllActions();
            moving->runAction(Sequence::create(MoveTo::create(seconds, MapElement::calcPos(moving->m_x, moving->m_y)),
                                               MapElement::getJellyShakeActions(0)));
        }
        longest = std::max(longest, seconds);
        // The donor now stands on that square, so it takes the old cell's place in the list.
        // Otherwise the three would still look unfinished.
        triple.erase(taker);
        triple.push_back(donor);
    }
    return longest;
}
