// The panel of the results screen that only the boss rush and the dungeons use.

#include "menus/results/FinishScene.h"

#include "engine/ui/Widgets.h"
#include "features/PlayMode.h"
#include "level/EndsBossDialog.h"

using namespace engine;

void FinishScene::updateBossLayerWin() {
    if (!mBossLayer)
        return;
    if (currentPlayMode() != PlayMode::BossRush && !mHasDungeonReward) {
        mBossLayer->setVisible(false);
        return;
    }
    // Until the rush's luck boxes come, its way on is the panel's done button.
    EndsBossDialog::fillBossProgress(mBossLayer, BossActivityManager::getInstance()->m_bossIndex);
    if (auto* next = dynamic_cast<ui::Button*>(mBossLayer->findDescendantByName("Button_anniulkdal"))) {
        next->setVisible(true);
        next->addClickEventListener([this](ui::Widget*) { done(); });
    }
}

void FinishScene::updateBossLayerFail() {
    if (!mBossLayer)
        return;
    if (currentPlayMode() != PlayMode::BossRush) {
        mBossLayer->setVisible(false);
        return;
    }
    for (Node* row : {mKeyRow, mDiamondRow, mYellowRow, mBlueRow}) {
        if (row)
            row->setVisible(false);
    }
    EndsBossDialog::fillBossProgress(mBossLayer, BossActivityManager::getInstance()->m_bossIndex);
    if (Node* caption = findIn("Image_shibaijiemianyishoujiziti"))
        caption->setVisible(false);
    if (auto* back = dynamic_cast<ui::Button*>(mBossLayer->findDescendantByName("Button_anniulkdal_12"))) {
        back->setVisible(true);
        back->addClickEventListener([this](ui::Widget*) { leave(true); });
    }
}
