#pragma once

#include "level/EndsDialog.h"

/// The out-of-moves offer of the boss rush: the same offer without target slots, with the rush's progress through
/// its five bosses instead, refreshed on every show.
class EndsBossDialog : public EndsDialog {
public:
    static constexpr const char* kLayoutFile = "EndDialog2.csb";
    static constexpr int kBossCount = 5;

    static EndsBossDialog* create() { return engine::createObject<EndsBossDialog>(); }
    bool init() override;

    /// The rush's progress on a panel holding "Button_huangadjgjshg1" to "5" and "LoadingBar_heisegklajkgsg2": the
    /// bosses already beaten keep their look, the current one and those beyond take theirs, and the bar shows a
    /// quarter a beaten boss. Missing widgets are skipped. The results screen shows the same panel.
    static void fillBossProgress(engine::Node* panel, int bossIndex);

protected:
    void refreshOnShow(engine::Node* panel) override;
};
