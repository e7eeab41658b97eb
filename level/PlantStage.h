#pragma once

#include "engine/scene/Layer.h"
#include "level/EnemyData.h"

#include <vector>

/// Stand-in for the battle stage above the board, until the stage and its enemies are built: it keeps the level's
/// enemies and answers that none faces the heroes, so a fight has nobody to hit. The level calls it as it will call
/// the real stage.
class PlantStage : public engine::Layer {
public:
    static PlantStage* create() { return engine::createObject<PlantStage>(); }

    void makeSubstyle(int substyle) { m_substyle = substyle; }
    void initEnemys(const std::vector<EnemyData>& enemies) { m_enemies = enemies; }
    void openStage() { m_opened = true; }
    void gotoNextEnemy(int number) { m_nextEnemy = number; }
    void enterWinState() {}
    /// Whether an enemy faces the heroes; the stand-in brings none in.
    [[nodiscard]] bool hasCurEnemy() const { return false; }

    [[nodiscard]] bool isOpened() const { return m_opened; }
    [[nodiscard]] const std::vector<EnemyData>& enemies() const { return m_enemies; }

private:
    std::vector<EnemyData> m_enemies;
    int m_substyle = 0;
    int m_nextEnemy = 0;
    bool m_opened = false;
};
