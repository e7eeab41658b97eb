/*
 * Picks the variant of a movement name that fits the game's modes, which the figure overload reads
 * afresh on each call.
 */
#include "level/stage/EnemyMovements.h"

#include "data/CommonData.h"
#include "engine/scene/Armature.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"

namespace {

constexpr int kSeaStyle = 4;

} // namespace

MovementModes MovementModes::current() {
    return {BossActivityManager::getInstance()->m_inBossRush, DungeonsManager::getInstance()->m_inSpringDungeon,
            GD_LEVEL_STYLE};
}

std::string chooseMovement(const std::string& plain, const std::function<bool(const std::string&)>& has,
                           const MovementModes& modes) {
    // The position here sets both the suffix and the priority. In the boss rush on a sea level,
    // "idle_1" is tried first, then "idle_3" if the figure lacks it, and "idle" is left when
    // neither exists.
    const bool wanted[] = {modes.inBossRush, modes.inSpringDungeon, modes.levelStyle == kSeaStyle};
    for (int variant = 1; variant <= 3; ++variant) {
        const std::string name = plain + "_" + std::to_string(variant);
        if (wanted[variant - 1] && has(name))
            return name;
    }
    return plain;
}

std::string chooseMovement(const engine::Armature& figure, const std::string& plain) {
    return chooseMovement(plain, [&figure](const std::string& name) { return figure.hasMovement(name); },
                          MovementModes::current());
}
