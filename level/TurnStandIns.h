#pragma once

class GameScene;

/// Stand-ins for the parts of a turn that are not built yet: the win show and the out-of-moves dialog. Each does
/// nothing, so a level that reaches one of them stays in that state; the states call them where the real steps will
/// go.
namespace TurnStandIns {

/// Fireworks, the end bonus and, after it, the results.
inline void showWin(GameScene&) {}
/// The out-of-moves dialog.
inline void showEndDialog(GameScene&) {}

} // namespace TurnStandIns
