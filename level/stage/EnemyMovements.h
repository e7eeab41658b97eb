#pragma once

#include <functional>
#include <string>

namespace engine {
class Armature;
} // namespace engine

/// The modes that give a figure its own set of movements.
struct MovementModes {
    bool inBossRush = false;
    bool inSpringDungeon = false;
    int levelStyle = 0;

    /// As the game stands now.
    [[nodiscard]] static MovementModes current();
};

/// The movement that plays for `plain` ("idle", "beaten", "fight"): "_1" in the boss rush, "_2" in the spring dungeon,
/// "_3" on sea levels, asked in that order and each only where `has` says the figure has it; else `plain`.
[[nodiscard]] std::string chooseMovement(const std::string& plain, const std::function<bool(const std::string&)>& has,
                                         const MovementModes& modes);
/// The same for a figure, in the modes of now.
[[nodiscard]] std::string chooseMovement(const engine::Armature& figure, const std::string& plain);
