#pragma once

#include "engine/scene/LayerColor.h"

#include <string>

namespace engine::ui {
class Widget;
}

/// What the tree screen's popups share: their own sheet for as long as they live, the dimmed layer that takes every
/// touch, the pop-in of their panel, the sounds, the back key as their close button, and the notifications that
/// hold the tree screen's input while they stand (and, for the counted ones, the other screens' too), sent however
/// the popup goes, also with the screen.
class ZorvelTreePopup : public engine::LayerColor {
public:
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key) override;

protected:
    /// `counted` popups also post the popup notifications that the map and the display hear.
    ZorvelTreePopup(std::string sheet, std::string texture, bool counted);
    ~ZorvelTreePopup() override;

    /// Shows the layout over the whole screen, centred, and pops in its panel: the panel, or null (with a log line)
    /// when the layout or its panel cannot be used.
    engine::ui::Widget* loadPopup(const char* file, const char* panel);
    /// The back key does what a close button does.
    virtual void close() { removeFromParent(); }
    /// Whether entering plays the opening sound.
    [[nodiscard]] virtual bool playsOpenSound() const { return true; }

private:
    std::string m_sheet;
    std::string m_texture;
    bool m_counted;
};
