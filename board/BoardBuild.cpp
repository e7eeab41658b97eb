// From a level's layout to the cells on the board.

#include "board/Board.h"

#include "engine/core/Actions.h"

using namespace engine;

namespace {

constexpr float kOpeningDropSeconds = 0.1f;
constexpr float kSkillCycleTurnSeconds = 10;

/// Hands out a side list one entry at a time, and `fallback` once it has run out.
class SideList {
public:
    SideList(const std::vector<int>& entries, int fallback) : m_entries(entries), m_fallback(fallback) {}

    [[nodiscard]] int taken() const { return static_cast<int>(m_taken); }
    int take() {
        const size_t index = m_taken++;
        return index < m_entries.size() ? m_entries[index] : m_fallback;
    }

private:
    const std::vector<int>& m_entries;
    int m_fallback;
    size_t m_taken = 0;
};

Sprite* makeSkillCycle(Vec2 position) {
    Sprite* ring = Sprite::createWithSpriteFrameName("skill_cycle.png");
    ring->setPosition(position);
    ring->runAction(RepeatForever::create(RotateBy::create(kSkillCycleTurnSeconds, 360)));
    ring->setVisible(false);
    return ring;
}

} // namespace

void Board::build(const BoardLayout& layout) {
    // One at a time, because each draw counts the cells before it.
    for (const int code : layout.cells)
        mGrid.push_back(GridCode::kindOf(code) == GridCode::AnyColor ? GridCode::wrapOf(code) + calcIDWith99() : code);

    mGridW.assign(layout.horizontalEdges.begin(), layout.horizontalEdges.end());
    mGridH.assign(layout.verticalEdges.begin(), layout.verticalEdges.end());
    initBranchs();

    mGridSkill = layout.skillTypes;
    for (const BoardLayout::Spawner& spawner : layout.spawners) {
        mSpawnerRange.push_back(spawner.range);
        mSpawnerType.push_back(spawner.type);
        mSpawnerTable.push_back(spawner.table);
    }
    mLanternsFirst = layout.glowWormColors;
}

void Board::loadmapconfig() {
    SideList skillTypes(mGridSkill, SkillType::Area);
    SideList spawnerTypes(mSpawnerType, 0);
    SideList glowColors(mLanternsFirst, ElementId::Purple);

    for (size_t index = 0; index < mGrid.size(); ++index) {
        MapElement* cell = mElements[index];
        const int kind = GridCode::kindOf(mGrid[index]);
        if (ElementId::isSkill(kind)) {
            cell->m_skillType = skillTypes.take();
        } else if (kind == ElementId::Octopus) {
            cell->m_spawnerIndex = spawnerTypes.taken();
            cell->m_spawnerType = spawnerTypes.take();
        } else if (kind == ElementId::GlowWorm) {
            cell->m_glowColor = glowColors.take();
        }
        cell->setLocation(mGrid[index]);
        mGrid[index] = cell->m_color;

        mSkillCycles.push_back(makeSkillCycle(cell->getPosition()));
        mElementNode->addChild(mSkillCycles.back(), kSkillCycleZ);

        if (cell->isCanDropdown()) {
            cell->setPositionY(cell->getPositionY() + grid::kCellPitch);
            cell->runAction(MoveBy::create(kOpeningDropSeconds, {0, -grid::kCellPitch}));
        }
    }
}
