#pragma once

#include "engine/core/Node.h"

/// For a popup that its opener lays in a screen's own tree, beneath the heads-up display (the coin top-up in hero
/// growth, the lottery's rules and prize form): it is drawn above the display, and hears touches before it, through
/// the global z order, so the display's counters and buttons neither stay bright over it nor take its taps. A popup
/// opened over it (the diamond shop, a guide step) takes the front until that one closes. It rides on the popup as a
/// child that draws nothing, and works while the popup is on screen.
class AboveDisplay : public engine::Node {
public:
    /// The display and every screen are drawn at global z 0.
    static constexpr float kGlobalZ = 1;

    static void lift(engine::Node* popup);

    void onEnter() override;
    void onExit() override;

private:
    int m_popupsAbove = 0;
};
