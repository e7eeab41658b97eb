#pragma once

#include "engine/scene/LayerColor.h"

/// The rules of the boss rush: a page with a close and an OK button over the pre-level popup, which opens it from
/// its help button and once by itself at the first rush. Nothing beneath it hears a touch while it shows.
class BossActivityHelpView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "LevelInfoView/Layer.csb";
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 150};
    static constexpr const char* kAutoOpenKey = "AutoOpenBossActivityHelpView";

    static BossActivityHelpView* create();
    /// Lets the pre-level popup open it by name; the page goes over the popup.
    static void registerView();
    ~BossActivityHelpView() override;

    bool init() override;
    /// Silent the first time, when it opens by itself over a popup that has just played its own sound.
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    void clickCloseBtnCallback();
    void clickOKBtnCallback();

private:
    friend class engine::Creation;
    BossActivityHelpView() = default;
};
