// The panel of the results screen that only the boss rush and the dungeons use; its state and work are the panel's
// own (FinishSceneBossPanel).

#include "menus/results/FinishScene.h"

#include "menus/results/FinishSceneBossPanel.h"

void FinishScene::updateBossLayerWin() {
    if (FinishSceneBossPanel* panel = FinishSceneBossPanel::of(this))
        panel->updateBossLayerWin();
}

void FinishScene::updateBossLayerFail() {
    if (FinishSceneBossPanel* panel = FinishSceneBossPanel::of(this))
        panel->updateBossLayerFail();
}
