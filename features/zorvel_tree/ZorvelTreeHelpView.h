#pragma once

#include "engine/scene/LayerColor.h"

/// How the zorvel tree works, in words and pictures that come wholly from its layout. The tree screen opens it
/// from its help button, and by itself the first time it is ever opened.
class ZorvelTreeHelpView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "Zorvel_trees/evolution.csb";
    static constexpr const char* kSheet = "Zorvel_trees/Plist_evolution.plist";
    static constexpr const char* kTexture = "Zorvel_trees/Plist_evolution.png";
    /// The plain stored flag that the screen's own first opening sets.
    static constexpr const char* kShownKey = "AutoOpenZorvelHelpView";

    static ZorvelTreeHelpView* create() { return engine::createObject<ZorvelTreeHelpView>(); }

    ZorvelTreeHelpView();
    ~ZorvelTreeHelpView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

    void clickCloseBtnCallback();

private:
    void close();

    /// The opening of the screen's first visit is silent; it is told by the flag not yet being set when made.
    bool m_openedByHand = false;
};
