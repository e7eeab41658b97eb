// The whole-board blast of a bomb reached in the end-of-level bonus.

#include "board/FirePlan.h"

using namespace ElementId;

namespace {

constexpr float kEndAfterLastLanding = 0.5f;

} // namespace

void Board::bigBombTrigger() {
    FirePlan plan;
    plan.target = mGameScene->getFightTarget();
    // The blast's flights make no hero attack: every hero is taken as having attacked already.
    plan.heroFought.fill(true);
    fireBlastPass(plan);
    // The bonus's own later steps find these cells paid.
    for (MapElement* cell : battle.mExplodeList)
        markPaid(cell);
    const float end = plan.resolution + kEndAfterLastLanding;
    requestFightFinish(end, end);
}
