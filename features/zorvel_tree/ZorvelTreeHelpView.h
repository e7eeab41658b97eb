#pragma once

#include "features/zorvel_tree/ZorvelTreePopup.h"

/// How the zorvel tree works, in words and pictures that come wholly from its layout. The tree screen opens it
/// from its help button, and by itself the first time it is ever opened.
class ZorvelTreeHelpView : public ZorvelTreePopup {
public:
    static constexpr const char* kLayoutFile = "Zorvel_trees/evolution.csb";
    /// The plain stored flag that the screen's own first opening sets.
    static constexpr const char* kShownKey = "AutoOpenZorvelHelpView";

    static ZorvelTreeHelpView* create() { return engine::createObject<ZorvelTreeHelpView>(); }

    ZorvelTreeHelpView();
    bool init() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

    void clickCloseBtnCallback() { close(); }

protected:
    [[nodiscard]] bool playsOpenSound() const override { return m_openedByHand; }

private:
    /// The opening of the screen's first visit is silent; it is told by the flag not yet being set when made.
    bool m_openedByHand = false;
};
