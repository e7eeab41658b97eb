#pragma once

namespace engine {
class Node;
}

/// For a popup that its opener lays in a screen's own tree, beneath the heads-up display (the coin top-up in hero
/// growth, the lottery's rules and prize form): it is drawn above the display, and hears touches before it, through
/// the global z order, so the display's counters and buttons neither stay bright over it nor take its taps. A popup
/// opened over it (the diamond shop, a guide step) takes the front until that one closes.
class AboveDisplay {
public:
    /// The display and every screen are drawn at global z 0.
    static constexpr float kGlobalZ = 1;

    AboveDisplay() = default;
    AboveDisplay(const AboveDisplay&) = delete;
    AboveDisplay& operator=(const AboveDisplay&) = delete;
    ~AboveDisplay();

    /// When the popup comes on screen; it hears the popups that open and close after it until `detach`.
    void attach(engine::Node* popup);
    /// When it leaves the screen.
    void detach();

private:
    engine::Node* m_popup = nullptr;
    int m_popupsAbove = 0;
};
