#pragma once

#include "engine/scene/LayerColor.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class LoadedLayout;
}

/// The side features' popups that stand outside the popup base: a black layer over the whole screen that takes every
/// touch, with its layout centred on it. It says "shown" when it enters the scene and "closed" when it leaves it, so
/// the screens beneath pause for exactly as long as it stands, however it goes (a close button, the back key, a
/// claim's own timer, or a screen switch that clears the scene). It is no counted popup of `GlobalData`.
class DimmedPopup : public engine::LayerColor {
public:
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

    /// Off the scene; the closed notification comes with it.
    void close();

protected:
    DimmedPopup() = default;

    /// Black at that opacity, swallowing touches and hearing keys.
    bool initPopup(std::uint8_t opacity);
    /// Loads the layout over the visible area, centred, and adds it. Its root takes the touches meant for what lies
    /// beneath, as a popup's must. Null, logged, when it cannot be used.
    engine::ui::LoadedLayout* addPopupLayout(const std::string& file);

private:
    bool m_shown = false;
};
