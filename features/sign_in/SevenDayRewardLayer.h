#pragma once

#include "data/RecordTypes.h"
#include "features/sign_in/SevenDayRewardManager.h"
#include "services/BaseViewLayer.h"

#include <vector>

namespace engine::ui {
class Button;
class ImageView;
class Widget;
} // namespace engine::ui

/// The seven-day sign-in popup: seven day slots, of which the next one in sequence can be claimed once per calendar
/// day. Its rewards are the rows of the sign-in activity, days 1 to 7, which need no opening by the server; its
/// progress is kept by `SevenDayRewardManager`.
class SevenDayRewardLayer : public BaseViewLayer {
public:
    static constexpr int kActivity = SevenDayRewardManager::kActivity;
    static constexpr int kZOrder = 908;
    static constexpr const char* kLayoutFile = "achievement/seven_days.csb";
    static constexpr const char* kSheet = "achievement/Plist.plist";

    static SevenDayRewardLayer* create() { return engine::createObject<SevenDayRewardLayer>(); }
    /// The popup on screen, made on first use and forgotten when it goes.
    static SevenDayRewardLayer* getInstance();
    static inline SevenDayRewardLayer* Instance = nullptr;
    ~SevenDayRewardLayer() override;

    bool init() override;
    /// Refreshes the claim button and the seven slots.
    void reloadData();
    /// Draws the slot whose tag is its day.
    void setRewardBarInfo(engine::ui::ImageView* slot);
    /// The claim of today's day, granted when its items have flown up.
    void getReward();

    /// Every reward of every row, in row order: day d of 1 to 6 shows entry d - 1, day 7 entries 6 and 7.
    [[nodiscard]] const std::vector<RewardProp>& getRewardList() const { return m_rewards; }
    [[nodiscard]] engine::ui::Button* getClaimButton() const { return m_get; }
    [[nodiscard]] engine::ui::ImageView* slotOf(int day) const;

private:
    friend class engine::Creation;
    SevenDayRewardLayer();

    /// The reward shown at `entry` of the list, or none beyond its end.
    [[nodiscard]] const RewardProp* entry(int index) const;

    std::vector<RewardProp> m_rewards;
    engine::ui::ImageView* m_bg = nullptr;
    engine::ui::Button* m_get = nullptr;
    engine::ui::Widget* m_getCaption = nullptr;
    engine::ui::Widget* m_bar = nullptr;
    bool m_canGetToday = false;
    /// From a claim's tap until its grant.
    bool m_claiming = false;
};
