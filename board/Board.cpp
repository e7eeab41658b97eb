/*
 * Sets a board up and looks up its cells by square. Setup stores the owner and scenery first, then
 * the cage reward and blast offsets, and only then adds nodes, opens touch input and starts the
 * swamp timer.
 */
#include "board/Board.h"

#include "data/CommonData.h"

using namespace engine;

namespace {

constexpr float kSwampBubbleSeconds = 7.5f;

int boxRewardOfLevel(int level) {
    // Both limits are exclusive: level 20 still gives 15, 21 gives 30, and 61 is the first to give
    // 50.
    return level > 60 ? 50 : level > 20 ? 30 : 15;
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
    // Must run upwards, so that each ring copies one already complete; the sizes become 4, 8, 12,
    // 20, 24 and 36.
    for (size_t ring = 1; ring < rings.size(); ++ring)
        rings[ring].insert(rings[ring].begin(), rings[ring - 1].begin(), rings[ring - 1].end());
    return rings;
}

} // namespace

Board::~Board() {
    // An action or a callback may hold a cell for longer than the board lives.
    for (MapElement* cell : grid.mElements)
        cell->CleanAllArray();
}

bool Board::init(BoardOwner& owner, BoardStyle style) {
    mGameScene = &owner;
    display.style = style;
    display.looks = &Scenery::of(style);
    const int levelBoxReward = mGameScene->getBoxReward();
    // An owner's reward of zero or less falls back to the level's.
    battle.mBoxReward = levelBoxReward > 0 ? levelBoxReward : boxRewardOfLevel(GD_CURRENTLEVEL_ID);
    battle.mNeighbourRings = makeNeighbourRings();
    setTag(kTag);

    addAnimations();
    addScenery();
    addCells();
    listenToTouches(true);
    schedule(&Board::showSwampAnimation, kSwampBubbleSeconds);
    return true;
}

MapElement* Board::elementAt(GridPos square) const {
    return grid::contains(square) ? grid.mElements[grid::indexOf(square)] : nullptr;
}
