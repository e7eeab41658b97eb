#pragma once

#include "data/LotteryData.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
namespace ui {
class Button;
class TextWidget;
class Widget;
} // namespace ui
} // namespace engine

/// The key draw: nine closed boxes whose prizes are fixed when the set is laid out, so the player's tap decides only
/// which one comes out. Each tap spends a key; a prize flies to its counter on the heads-up display and is granted on
/// the way, or is first shown on a reward card, or (the real-world jackpot) asks for the winner's contact. When all
/// nine are open a new set is drawn for the player's highest level. The display stays above it in its lottery mode
/// and leads back to the map.
class LotteryScene : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "key_draw/key_draw.csb";
    static constexpr int kBoxCount = 9;
    static constexpr int kFirstBoxTag = 100;
    static constexpr int kFirstPrizeTag = 200;
    static constexpr int kFirstAmountTag = 300;
    static constexpr int kFlyingKeyTag = 1000;
    /// Seconds between the boxes of a wiggle or a lay-out, and between two taps.
    static constexpr float kBoxStagger = 0.06f;
    static constexpr float kTapLockSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.6f;
    static constexpr std::int64_t kWiggleMilliseconds = 9999;

    /// The running count of the coins of a card prize's shower.
    static inline int tagIndex = 0;

    static LotteryScene* create() { return engine::createObject<LotteryScene>(); }
    /// The same in a scene of its own; the game never asks for it.
    static engine::Scene* scene();
    /// Lets the screen switcher make the lottery.
    static void registerScreen();

    LotteryScene();
    ~LotteryScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The set (LotterySceneBoxes.cpp).
    void resetBox();
    void loadRewardData();
    void clickBoxCallback(engine::Node* box);
    /// Grants the prize whose picture is given.
    void saveData(engine::Node* picture);

    // The presentation of a prize (LotteryScenePrizes.cpp).
    void addGift(engine::Node* picture);
    void showGiftView(engine::Node* picture);
    /// A reward card (no object) or the prize-claim form (an object) closed.
    void moveToTerminal(engine::Ref* object);
    static void bringToTop(engine::Node* node);
    static void setJpNull(engine::Node* node);
    void playSound(engine::Node* node) const;
    static void playMoreFlySound(engine::Node* coin);
    [[nodiscard]] static engine::Vec2 calcMidPoint(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

    // Keys.
    void buyKeyCallback();
    void buyManyKeysCallback();
    void buyKeysNotification(engine::Ref* object);
    void clickHelpBtnCallback();
    void UpdateHammer(bool animate);
    [[nodiscard]] bool isHaveMovingBox() const;
    void setMainViewBtnDisable();
    void setMainViewBtnEnable();

    // The panel's entrance and exit and the clouds (LotterySceneMotion.cpp).
    void playMoveBoxEffect(int mode);
    void removeBox();
    void playCloudArmature();

    // For tests and the gallery.
    [[nodiscard]] const std::vector<Box_Base>& getBoxes() const { return m_boxes; }
    [[nodiscard]] int getBoxesLeft() const { return m_boxesLeft; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] engine::Node* getBoxPanel() const { return m_boxPanel; }
    [[nodiscard]] engine::ui::Widget* box(int index) const;
    /// The set to lay out instead of a drawn one, once; for a fixture that must show given prizes.
    void setNextSet(Reward_Data set) { m_nextSet = std::move(set); }

private:
    void findWidgets();
    void showCostArea(bool withKeys);
    void wiggleBoxes();
    /// Where a prize of that picture class flies on the display, in the box panel's space, and the display's effect.
    [[nodiscard]] std::pair<engine::Vec2, int> targetOf(int png) const;
    [[nodiscard]] const Box_Base* boxOfPicture(const engine::Node* picture) const;
    void startCoinShower(int type, const std::string& coin, int amount);
    void flyCardPrizeHome();
    void addBurst(engine::Node* box) const;

    std::int64_t m_lastWiggleMilliseconds = 0;
    engine::Node* m_root = nullptr;
    engine::Node* m_background = nullptr;
    engine::Node* m_boxPanel = nullptr;
    engine::Node* m_costPanel = nullptr;
    engine::ui::Widget* m_buttonKey = nullptr;
    engine::ui::Button* m_buyKey = nullptr;
    engine::ui::Button* m_buyMany = nullptr;
    engine::ui::Button* m_help = nullptr;
    engine::ui::TextWidget* m_keyNumber = nullptr;
    engine::ui::TextWidget* m_costDiamond = nullptr;
    engine::Node* m_gem = nullptr;
    engine::Node* m_keyShadow = nullptr;
    engine::Node* m_key = nullptr;

    /// The prize waiting for its reward card to close, and the counter it then flies to.
    engine::RefPtr<engine::Node> m_cardPrize;
    engine::Vec2 m_cardPrizeTarget;

    int m_level = 0;
    int m_price = 0;
    std::vector<Box_Base> m_boxes;
    std::array<bool, kBoxCount> m_granted{};
    std::optional<Reward_Data> m_nextSet;

    bool m_refresh = false;
    bool m_busy = false;
    bool m_bigCard = false;
    bool m_tapLock = false;
    int m_boxesLeft = kBoxCount;
    int m_lastTappedBox = -1;
    /// Raised and lowered by the screen's own touch handlers, which hear nothing: it stays 0 but is still asked.
    int m_touchCount = 0;
};
