#pragma once

#include "menus/offers/SkillUpgradeOffer.h"

/// Sells one skill's rise by one level ("SDK_ID_ADD_LEVEL"). The grant sets the fail hints' level-up flag, which the
/// offer polls each frame: it celebrates and closes itself 2 s later. The back key does not close it, nor reach what
/// lies beneath.
class UpgradeToNextView : public SkillUpgradeOffer {
public:
    static constexpr const char* kLayoutFile = "grow/A_key_one_level.csb";
    static constexpr int kTag = 11014;
    static constexpr int kTollType = 4;
    static constexpr float kCloseSeconds = 2;

    /// Null, logged, when its layout cannot be used.
    static UpgradeToNextView* create() { return engine::createObject<UpgradeToNextView>(); }
    bool init() override;

    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;
    /// The buy button stays off while the purchase runs, and for good once it is granted: a second purchase would
    /// be a second level. A purchase that is refused gives the button back.
    void clickUpgradeBtnCallback(engine::Node* sender) override;

protected:
    void updateLayerInfo() override;

private:
    bool m_celebrating = false;
};
