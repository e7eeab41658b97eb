/*
 * Reuses the out-of-moves dialog with another layout and no target slots, and redraws the boss
 * progress each time showDialog calls refreshOnShow.
 */
#include "level/EndsBossDialog.h"

#include "engine/base/Strings.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"

#include <algorithm>

using namespace engine;

bool EndsBossDialog::init() {
    return initDialog(kLayoutFile, false);
}

void EndsBossDialog::fillBossProgress(Node* panel, int bossIndex) {
    if (!panel)
        return;
    // The clamp keeps one boss current for any index. Index 2 leaves buttons 1 and 2 alone, marks
    // 3 as current, gives 4 and 5 the later look and sets the bar to 50; index 4 fills it.
    const int current = std::clamp(bossIndex, 0, kBossCount - 1);
    for (int boss = 0; boss < kBossCount; ++boss) {
        auto* button = dynamic_cast<ui::Button*>(panel->findDescendantByName(format("Button_huangadjgjshg%d", boss + 1)));
        if (!button)
            continue;
        // The buttons serve as pictures here, so they take no presses.
        button->setEnabled(false);
        if (boss == current)
            button->loadTextureNormal("ui_common/huangadjgjshg2.png", ui::TextureSource::Frame);
        else if (boss > current)
            button->loadTextureNormal("ui_common/huangadjgjshg3.png", ui::TextureSource::Frame);
    }
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(panel->findDescendantByName("LoadingBar_heisegklajkgsg2")))
        bar->setPercent(static_cast<float>(current * 25));
}

void EndsBossDialog::refreshOnShow(Node* panel) {
    fillBossProgress(panel ? panel->findDescendantByName("Image_huangadjgjshgdi") : nullptr,
                     BossActivityManager::getInstance()->m_bossIndex);
}
