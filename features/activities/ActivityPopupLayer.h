#pragma once

#include "engine/scene/LayerColor.h"

#include <string>

namespace engine::ui {
class LoadedLayout;
}

/// The two activity popups that are plain dimmed layers rather than counted popups, the kill-boss list and the red
/// envelope. They tell the screens beneath when they open and close, close on the back key when they are the topmost
/// popup, and the root of their layout takes every touch, so that the display's buttons beneath cannot open a second
/// one that would claim again.
class ActivityPopupLayer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 150};

    bool init() override;
    void onKeyReleased(engine::KeyCode key) override;
    /// Off the tree, with the closing notification; only the first call acts.
    void close();
    /// A popup that goes with its screen is announced closed here.
    ~ActivityPopupLayer() override;

protected:
    /// Announces the popup and plays its opening sound.
    explicit ActivityPopupLayer(int localZOrder);

    /// Loads the layout fitted to the visible area and adds it; its widget "root" takes and swallows every touch.
    /// Null, logged, without a usable layout or root.
    engine::ui::LoadedLayout* loadLayout(const std::string& file);

private:
    bool m_closed = false;
};
