#pragma once

#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

/// The reward card that shows what was won. Until the lottery's own card exists it shows a prize picture and its
/// amount over a modal black layer, and goes on a tap or the back key, telling whoever added a prize. The skill
/// information card (show type 4, which growth opens) is built whole from its layout, and goes by its buttons or the
/// back key; while it shows it counts as an open popup.
class LotteryView : public engine::LayerColor {
public:
    static constexpr int kTag = 11010;
    static constexpr int kZOrder = 1000;
    /// The values of `setShowType`.
    enum ShowType { kGiftList = 1, kSkillObtained = 2, kHeroObtained = 3, kSkillInfo = 4 };

    static LotteryView* create() { return engine::createObject<LotteryView>(); }
    /// A skill card taken off the screen without `close` (by a screen switch, or once its skill is bought) is
    /// counted down here.
    ~LotteryView() override;
    bool init() override;

    void setShowType(int type) { m_showType = type; }
    [[nodiscard]] int getShowType() const { return m_showType; }
    /// Puts the card on the running scene. For a gift list the data are {amount, picture index}; for the other
    /// types {skill id}.
    void showView(const std::vector<int>& data);
    /// The prize of a boss-rush luck box; `onClose` is called when the card goes.
    void addBossLuckGift(const std::string& picture, std::function<void()> onClose);
    [[nodiscard]] const std::vector<int>& getShownData() const { return m_data; }
    [[nodiscard]] const std::string& getGiftPicture() const { return m_giftPicture; }

    /// Closes the card; only the first call acts.
    void close();

    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchEnded(engine::Touch*) override;
    void onKeyReleased(engine::KeyCode key) override;

    static constexpr const char* kSkillLayout = "LotteryFiend/Lotteryskill.csb";

private:
    /// Fills the skill information card from the player record; false when its layout cannot be used.
    bool showSkillInfo();
    /// The skill card's confirm button: the lottery for a skill not owned yet (not on the back key), else away.
    void confirmSkillInfo(bool byBackKey);

    int m_showType = kGiftList;
    /// The skill card counts itself among the open popups while it shows.
    bool m_countedAsPopup = false;
    std::vector<int> m_data;
    std::string m_giftPicture;
    std::function<void()> m_onClose;
    bool m_closed = false;
};
