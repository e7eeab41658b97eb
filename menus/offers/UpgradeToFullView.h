#pragma once

#include "menus/offers/SkillUpgradeOffer.h"

/// Sells one skill's rise straight to level 20 ("SDK_ID_MAX_LEVEL"), showing the hero at its first and its last
/// stage. The purchase raises the record's level-20 flag; whoever opened the offer watches that flag and closes or
/// refreshes it, so the offer itself stays until it is closed.
class UpgradeToFullView : public SkillUpgradeOffer {
public:
    static constexpr const char* kLayoutFile = "grow/A_key_full_level.csb";
    static constexpr const char* kSheet = "grow/Plist1.plist";
    static constexpr int kTag = 11011;
    static constexpr int kTollType = 5;

    /// Null, logged, when its layout cannot be used.
    static UpgradeToFullView* create() { return engine::createObject<UpgradeToFullView>(); }
    bool init() override;
    ~UpgradeToFullView() override;

    void onKeyReleased(engine::KeyCode key) override;
    /// The buy button stays off while the purchase runs, and for good once it is granted.
    void clickUpgradeBtnCallback(engine::Node* sender) override;
    void update(float dt) override;

protected:
    void updateLayerInfo() override;
};
