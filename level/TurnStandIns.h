#pragma once

class GameScene;

/// Stand-ins for the parts of a turn that are not built yet: the refill after the fight. Each does nothing, so a level
/// that reaches one of them stays in that state; the states call them where the real steps will go.
namespace TurnStandIns {

/// The refill and the enemies' turn, then `EVENT_INPUT`.
inline void enterRemap(GameScene&) {}
inline void updateRemap(GameScene&, float) {}

} // namespace TurnStandIns
