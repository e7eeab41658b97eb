// Where the heroes' skills may land and what the enemies and octopuses aim at, rebuilt whenever the board settles.

#include "board/Board.h"

#include "data/CommonData.h"

#include <algorithm>

using namespace ElementId;

bool Board::isGoalElement(const MapElement* cell) {
    // Target kinds 2 to 6 are the colours 1 to 5, and 9 the bombs.
    constexpr int kFirstColorTarget = 2;
    constexpr int kBombTarget = 9;
    for (const int target : {GD_TARGETID_1, GD_TARGETID_2, GD_TARGETID_3}) {
        const bool colorTarget = target >= kFirstColorTarget && target < kFirstColorTarget + kColorCount;
        if ((colorTarget && cell->m_color == target - kFirstColorTarget + Purple) ||
            (target == kBombTarget && cell->m_color == Bomb))
            return true;
    }
    return false;
}

void Board::updateAIData() {
    Creatures& lists = creatures;
    lists.mSkillCandidates.clear();
    // The newly dropped plain cells of the highest row that has any.
    for (int row = grid::kSide - 1; row >= 0 && lists.mSkillCandidates.empty(); --row) {
        for (int column = 0; column < grid::kSide; ++column) {
            MapElement* cell = elementAt({column, row});
            if (cell && cell->m_isFirstDrop && isColor(cell->m_color))
                lists.mSkillCandidates.push_back(cell);
        }
    }

    lists.mGoalTargets.clear();
    lists.mPlainTargets.clear();
    for (MapElement* cell : grid.mElements) {
        const bool wanted = isGoalElement(cell) || (cell->m_color >= Bomb && cell->m_color <= YellowSkill);
        if (wanted && !cell->m_isJustBorn && !contains(lists.mSkillCandidates, cell) &&
            !contains(lists.mTargetedCells, cell))
            lists.mGoalTargets.push_back(cell);
    }
    for (MapElement* cell : grid.mElements) {
        if (isColor(cell->m_color) && !contains(lists.mSkillCandidates, cell) && !contains(lists.mGoalTargets, cell) &&
            !contains(lists.mTargetedCells, cell))
            lists.mPlainTargets.push_back(cell);
    }
}
