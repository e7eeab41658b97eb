#pragma once

#include "data/Notifications.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace engine::ui {
class LoadedLayout;
}

/// What every popup shares: the dimmed backdrop, the open and close sounds, the back key as its close button, the two
/// notifications and the count of open popups in `GlobalData`'s `map.m_openPopupCount`. The base takes no touches
/// itself: the root panel of the popup's layout does, so what lies beneath hears none (`loadPopupLayout`).
class BaseViewLayer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 200};

    /// Counts the popup open once it has its backdrop and back key.
    bool init() override;
    /// Over the running scene, with the open sound.
    virtual void show();
    /// Close sound, off the tree, then the closed notification and the count down. Only the first call acts.
    virtual void closeCallback();
    void onKeyReleased(engine::KeyCode key) override;

    /// A popup that goes without `closeCallback` (with its screen, or a failed `init` of its own) is counted down and
    /// announced closed here.
    ~BaseViewLayer() override;

    /// One press of the back key acts on the topmost screen alone. Every popup and screen that acts on it, counted
    /// popup or not, asks here just before it would; the keys are heard topmost first, and only the first to ask in
    /// a frame is told yes. A modal view that ignores the key asks too, so that nothing beneath it hears it.
    static bool takeBackKey();

    /// Open and not closed yet: going now, it announces its closing itself.
    [[nodiscard]] bool isCounted() const { return m_counted; }

protected:
    BaseViewLayer() = default;

    /// Loads the layout fitted to the visible area and adds it. It needs a widget "root" at its top; one that is not
    /// touch-enabled would let touches through to the screen beneath, so it is logged and switched on. Null, with a log
    /// line, for a missing or invalid layout or one without "root".
    engine::ui::LoadedLayout* loadPopupLayout(const std::string& file);

private:
    void countDown();

    bool m_counted = false;
};
