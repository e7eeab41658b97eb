#pragma once

#include "engine/core/Actions.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"

/// Stand-ins for the parts of a turn that are not built yet: the fight that resolves a released link and the win
/// show. The states call them where the real steps will go.
namespace TurnStandIns {

/// How long the stand-in fight lasts before the turn goes on.
constexpr float kFightStandInSeconds = 0.5f;
constexpr int kFightStandInTag = 0x5f17;

/// The fight: linked elements fly to the heroes and on to the enemy, then `EVENT_FIGHTOVER` or `EVENT_BOSSKILLED`.
/// Until it is built, the booking of the released link stands for the whole fight: nothing more is taken or paid,
/// and after a short pause the level goes on to the refill.
inline void enterFight(GameScene& game) {
    if (game.getActionByTag(kFightStandInTag))
        return;
    engine::Action* pause =
        engine::delayedCall(kFightStandInSeconds, [&game] { game.fsm().processEvent(EVENT_FIGHTOVER); });
    pause->setTag(kFightStandInTag);
    game.runAction(pause);
}
inline void updateFight(GameScene&, float) {}
/// Fireworks, the end bonus and, after it, the results.
inline void showWin(GameScene&) {}
/// The out-of-moves dialog.
inline void showEndDialog(GameScene&) {}

} // namespace TurnStandIns
