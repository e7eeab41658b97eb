#pragma once

#include "services/BaseViewLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace engine

/// The reward card: one prize, one skill won or one skill to look at (and buy). The lottery shows its card prizes on
/// it, the boss rush its luck prize, hero growth and the peach activity a skill's information. Each caller makes a
/// card, sets its show type and calls `showView`; closing it tells the lottery to go on, or calls back the boss
/// rush's results.
class LotteryView : public BaseViewLayer {
public:
    static constexpr int kTag = 11010;
    static constexpr int kZOrder = 1000;
    /// The values of `setShowType`.
    enum ShowType { kGiftList = 1, kSkillObtained = 2, kHeroObtained = 3, kSkillInfo = 4 };
    static constexpr const char* kGiftLayout = "LotteryView/LotteryView.csb";
    static constexpr const char* kSkillLayout = "LotteryFiend/Lotteryskill.csb";
    static constexpr const char* kHeroLayout = "LotteryFiend/LotteryFiend.csb";
    static constexpr const char* kLevelArmature = "LotteryFiend/skill_level_3/skill_level_3.ExportJson";

    static LotteryView* create() { return engine::createObject<LotteryView>(); }
    LotteryView();
    ~LotteryView() override;

    void setShowType(int type) { m_showType = type; }
    [[nodiscard]] int getShowType() const { return m_showType; }
    /// Builds the card and puts it on the running scene. For a gift list the data are {amount, picture index into
    /// `gift_pic`}; for the other types {skill id}. A skill card of a hero still locked becomes the hero card.
    void showView(const std::vector<int>& data);
    /// After `showView` of a gift list: the boss rush's luck prize; `onClose` grants it when the card goes.
    void addBossLuckGift(const std::string& picture, std::function<void()> onClose);
    [[nodiscard]] const std::vector<int>& getShownData() const { return m_data; }
    [[nodiscard]] const std::string& getGiftPicture() const { return m_giftPicture; }

    /// The confirm button and the back key.
    void closeCallback() override;
    /// The close button.
    void close();
    void onKeyReleased(engine::KeyCode key) override;
    void clickBuySkillBtnCallback(engine::ui::Widget* button);
    void share();

    /// The big element of a skill type for a hero, as the cards draw it, e.g. "LotteryFiend/aelement9_c.png".
    [[nodiscard]] static std::string skillElementPicture(int skillType, int hero);

    [[nodiscard]] engine::Node* getPanel() const { return m_panel; }
    [[nodiscard]] engine::ui::Button* getConfirmButton() const { return m_great; }
    [[nodiscard]] engine::ui::Button* getBuyButton() const { return m_buy; }

private:
    void fillGiftList();
    /// The skill and hero panels share their widgets; the hero panel shows the walking hero instead of the level.
    void fillSkillPanel(int level, bool heroPanel);
    void fillSkillInfo();
    void addLevelEffect(int rank, int hero);
    /// Skill 0 when the data hold none.
    [[nodiscard]] int skill() const;

    /// The boss rush's results, while the card shows its luck prize.
    std::function<void()> m_onOwnerClose;
    int m_showType = kGiftList;
    engine::Node* m_root = nullptr;
    engine::Node* m_panel = nullptr;
    engine::ui::Button* m_great = nullptr;
    engine::ui::Button* m_share = nullptr;
    engine::ui::Button* m_buy = nullptr;
    std::vector<int> m_data;
    std::string m_giftPicture;
    bool m_backKey = false;
};
