// From a level's layout to the cells on the board.

#include "board/Board.h"

#include "board/LinkRules.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kOpeningDropSeconds = 0.1f;
constexpr float kSkillCycleTurnSeconds = 10;
/// Openings drawn again at most, when the colours left to chance give no link.
constexpr int kOpeningDraws = 50;

// The ring turns from the start but stays hidden until something shows it. The caller has to add
// it to a node.
Sprite* makeSkillCycle(Vec2 position) {
    Sprite* ring = Sprite::createWithSpriteFrameName("skill_cycle.png");
    ring->setPosition(position);
    ring->runAction(RepeatForever::create(RotateBy::create(kSkillCycleTurnSeconds, 360)));
    ring->setVisible(false);
    return ring;
}

} // namespace

void Board::drawOpeningColors(const BoardLayout& layout) {
    grid.mGrid.clear();
    // One at a time, because each draw counts the cells before it.
    for (const int code : layout.cells) {
        // The wrapping survives the draw: 199 with Green drawn becomes 103. Codes other than
        // AnyColor pass unchanged.
        grid.mGrid.push_back(GridCode::kindOf(code) == GridCode::AnyColor ? GridCode::wrapOf(code) + calcIDWith99()
                                                                          : code);
    }
}

void Board::build(const BoardLayout& layout) {
    // A level must never be lost before its first move: an opening without a link draws its chance colours again,
    // before anything of the board is shown.
    const bool drawsColors = std::any_of(layout.cells.begin(), layout.cells.end(),
                                         [](int code) { return GridCode::kindOf(code) == GridCode::AnyColor; });
    // Keeps the walls and the other settings of the level, so the link test sees the real board;
    // only its cells are replaced on each attempt.
    BoardLayout drawn = layout;
    for (int attempt = 0;; ++attempt) {
        drawOpeningColors(layout);
        std::copy(grid.mGrid.begin(), grid.mGrid.end(), drawn.cells.begin());
        // A layout without chance colours would come out the same every time, so it is taken at
        // once, with or without a link.
        if (!drawsColors || !LinkRules::possibleLinks(BoardModel::fromLayout(drawn)).empty())
            break;
        // Reached after the first opening and fifty redraws. The last one drawn is kept, and the
        // build goes on.
        if (attempt == kOpeningDraws) {
            log("Board: no opening with a link in %d draws", kOpeningDraws);
            break;
        }
    }

    grid.mGridW.assign(layout.horizontalEdges.begin(), layout.horizontalEdges.end());
    grid.mGridH.assign(layout.verticalEdges.begin(), layout.verticalEdges.end());
    initBranchs();

    grid.mGridSkill = layout.skillTypes;
    // The three lists run in step, so one index names one spawner in each. They are appended to,
    // not replaced, and so must be empty beforehand.
    for (const BoardLayout::Spawner& spawner : layout.spawners) {
        creatures.mSpawnerRange.push_back(spawner.range);
        creatures.mSpawnerType.push_back(spawner.type);
        creatures.mSpawnerTable.push_back(spawner.table);
    }
    grid.mLanternsFirst = layout.glowWormColors;
}

// Needs the lists that build fills, so it runs after it.
void Board::loadmapconfig() {
    // Worked out before the loop, because the loop overwrites the grid codes this is read from.
    const auto sideEntries = sideEntriesOf(grid.mGrid, grid.mGridSkill, creatures.mSpawnerType, grid.mLanternsFirst);
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        MapElement* cell = grid.mElements[index];
        const int kind = GridCode::kindOf(grid.mGrid[index]);
        const SideEntry& entry = sideEntries[index];
        // The kind is taken without its wrapping, so a skill element under a cover, such as 210,
        // gets its type as well. These fields are set before setLocation runs.
        if (ElementId::isSkill(kind)) {
            cell->m_skillType = entry.skillType;
        } else if (kind == ElementId::Octopus) {
            cell->m_spawnerIndex = entry.spawnerIndex;
            cell->m_spawnerType = entry.spawnerType;
        } else if (kind == ElementId::GlowWorm) {
            cell->m_glowColor = entry.glowColor;
        }
        cell->setLocation(grid.mGrid[index]);
        // From here on the grid holds the element's current id instead of the level's code.
        grid.mGrid[index] = cell->m_color;

        display.mSkillCycles.push_back(makeSkillCycle(cell->getPosition()));
        display.mElementNode->addChild(display.mSkillCycles.back(), kSkillCycleZ);

        if (cell->isCanDropdown()) {
            // Raised by one cell and moved down by the same amount, so the cell ends where it
            // started. The ring above took its position before this and stays on the resting
            // place.
            cell->setPositionY(cell->getPositionY() + grid::kCellPitch);
            cell->runAction(MoveBy::create(kOpeningDropSeconds, {0, -grid::kCellPitch}));
        }
    }
}
