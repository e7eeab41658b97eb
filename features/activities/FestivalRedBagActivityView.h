#pragma once

#include "features/activities/ActivityPopupLayer.h"

namespace engine::ui {
class Button;
class ImageView;
} // namespace engine::ui

/// The daily red envelope: the activity's one reward row and a claim button, usable once per server day while the
/// activity is open. Whether it is usable is decided when the popup opens and asked again at the tap, so that a popup
/// left open past a claim or past the activity's end grants nothing. It closes itself two seconds after a claim.
class FestivalRedBagActivityView : public ActivityPopupLayer {
public:
    static constexpr int kActivity = 3;
    static constexpr int kZOrder = 906;
    static constexpr const char* kLayoutFile = "confirm/red_envelope.csb";
    static constexpr float kCloseDelay = 2.0f;

    static FestivalRedBagActivityView* create() { return engine::createObject<FestivalRedBagActivityView>(); }
    bool init() override;
    ~FestivalRedBagActivityView() override;

    void clickGetBtnCallback();
    void clickCloseBtnCallback();

    /// The activity is open, has its row, and more than a day has passed since the midnight that the last claim
    /// stored.
    [[nodiscard]] static bool isClaimable();

    [[nodiscard]] engine::ui::Button* getClaimButton() const { return m_claim; }

private:
    friend class engine::Creation;
    FestivalRedBagActivityView() : ActivityPopupLayer(kZOrder) {}

    void setClaimable(bool claimable);

    engine::ui::Button* m_claim = nullptr;
    engine::ui::Button* m_caption = nullptr;
    engine::ui::ImageView* m_envelope = nullptr;
};
