#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Resident.h"
#include "engine/scene/Layer.h"

#include <array>
#include <map>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
class LoadingBar;
class TextWidget;
class Widget;
} // namespace ui
} // namespace engine

/// The heads-up display over every screen outside a level, one for the whole run: the wallet and the energy with its
/// recovery, and the buttons into the other screens. Energy recovers only while it is visible, from a stored stamp,
/// so time spent in a level is caught up on its first visible frame.
class MainViewLayer : public engine::Layer {
public:
    /// Which screen the display stands over; it decides the buttons and counters that show.
    enum MainViewType : int {
        kMapView = 0,
        kLotteryView = 1,
        kGrowView = 2,
        kLoseView = 3,
        kWinView = 4,
        kTreeView = 5,
        kLevelView = 7,
    };

    static constexpr const char* kLayoutFile = "MainUIView/MainUIView.csb";
    static constexpr int kTag = 747474;
    static constexpr int kZOrder = 899;
    static constexpr int kTimeGiftTag = 7654321;
    static constexpr int kColumnSlots = 10;
    /// The gain types that have a counter or an icon (yellow and blue coins, diamonds, energy).
    enum GainType : int { GAIN_YELLOW = 2, GAIN_BLUE = 3, GAIN_DIAMOND = 4, GAIN_ENERGY = 6 };

    static MainViewLayer* create() { return engine::createObject<MainViewLayer>(); }
    static MainViewLayer* getInstance() { return engine::Resident<MainViewLayer>::get(); }
    static inline MainViewLayer* Instance = nullptr;

    bool init() override;
    ~MainViewLayer() override;
    void onEnter() override;
    void update(float dt) override;

    /// Switches the buttons and counters for the screen that came to the front. Inside a level the display is off
    /// the screen; for any other screen it is put on the running scene when it stands nowhere yet.
    void showIn(int mode);
    /// Has the worker read, and the renderer copy ahead, the pictures of the win or lose form that the level let go or
    /// never needed: the energy bar's page and, after a loss, the time gift. The frame that leaves the level for its
    /// results then decodes none of them.
    void readAheadResultsForm(bool won) const;
    /// The mode of the last `showIn`.
    [[nodiscard]] int getViewType() const { return m_viewType; }
    void setBtnDisable() { setBtnEnabled(false); }
    void setBtnEnable() { setBtnEnabled(true); }
    void setCanTouch(bool canTouch);
    void setCanBackToMap(bool canBack);
    [[nodiscard]] bool getCanBackToMap() const;
    void hideadsBtn();
    /// The remove-ads button is there and showing.
    [[nodiscard]] bool isAdsButtonShown() const;
    void destroy() { removeFromParent(); }

    // The two button columns: visible buttons close up in slot order.
    void initBtnIconPos();
    void updateBtnIconPos();
    /// The fold-out panel's toggle.
    void showButtonUI();

    /// The energy step of `update`: recovered points and the countdown.
    void updateRecoveryTime(float dt);

    // Gain effects, by `GainType`; other types are ignored.
    void showAddStuffEffect(int type);
    /// How many gain effects a counter has shown, by the same types.
    [[nodiscard]] int stuffEffectCount(int type) const;
    /// Where the icon of a gain type stands in world coordinates, for rewards that fly to it.
    [[nodiscard]] engine::Vec2 getCounterWorldPosition(int type) const;
    void showAddStuffEffectOnlyZoom(int type);
    void showAddStuffEffectOnlyParticle(int type);
    /// Adds `delta` to the shown number; mode 0 freezes the counter against the wallet, mode 9 releases it.
    void showAddStuffNumIncrease(int type, int delta, int mode);

    // Actions that other screens reuse.
    static void addStoneView(bool autoOpenRecharge);
    void addStoneCallback();
    void addPowerCallback();
    void openBoxCallback();
    void showFiendsCallback();
    void backToMapCallback();
    void showBigGift(engine::Node* sender);

    // Button actions.
    void clickBtnShopCallback();
    void setttingCallback();
    void showAnnounceView();
    void showSevenDayView();
    void clickBtnchaozhilibao();
    void addAchieveCallback();
    void clickBtnBagCallback();
    void clickBtnLevelOpenActivityCallback();
    void clickBtnFirstRechargeDiamond();
    void clickBtnKillBossCallback();
    void clickBtnRedBagCallback();
    void showSpringMap();
    void clickBtnBigTreeCallback();
    void clickBtnBossActivityCallback();
    void clickBtnxiaohuoban();
    void clickBtnMenuTurnCallback();

    [[nodiscard]] static bool isInMapMode() { return s_inMapMode; }
    /// Null when the layout lacks it.
    [[nodiscard]] engine::ui::Widget* widget(const std::string& name) const;
    [[nodiscard]] engine::ui::Button* getAdsButton() const { return m_adsButton; }
    [[nodiscard]] engine::ui::Button* getVideoButton() const { return m_videoButton; }
    [[nodiscard]] bool isRefreshing(int type) const;

    // Read by the guide and by the screens whose rewards fly to the display.
    engine::ui::Button* Button_show_fiends = nullptr;
    engine::ui::Button* Button_open_box = nullptr;
    engine::ui::Button* Button_show = nullptr;
    engine::ui::Button* Button_bossrukou = nullptr;
    engine::ui::Button* Button_youxifuben = nullptr;
    engine::ui::Button* Button_add_power = nullptr;
    engine::ui::Button* Button_add_stone = nullptr;
    engine::ui::Widget* Image_sprite_yellow = nullptr;
    engine::ui::Widget* Image_sprite_blue = nullptr;

private:
    /// The places `init` saved, to which `showIn` returns.
    struct SavedPlaces {
        engine::Vec2 openBox;
        engine::Vec2 showFiends;
        engine::Vec2 showFiendsLost;
        engine::Vec2 openBoxLost;
        engine::Vec2 bossEntry;
    };

    using Column = std::array<engine::ui::Widget*, kColumnSlots>;

    bool findWidgets(engine::Node* root);
    void makeCodeButtons();
    void bindActions();
    void moveCoinLabels();
    void startAnimations();
    void refreshAchievements() const;
    void setBtnEnabled(bool enabled);
    void showInMap();
    void showTimeGift();
    [[nodiscard]] bool showsTimeGift() const;
    void readAheadTimeGift() const;
    static void readAheadEnergyBar();
    void runLaunchPopups();
    void updateActivityButtons();
    void updateEnergy();
    void updateCounters();
    void showWidget(const char* name, bool visible) const;
    [[nodiscard]] engine::ui::Widget* iconOf(int type) const;
    [[nodiscard]] engine::ui::TextWidget* counterOf(int type) const;
    /// Opens the view of a side feature through the maker registered under its class name; while there is none,
    /// logs that the action waits for it.
    static void openSideView(const char* action, const char* view);

    static inline bool s_inMapMode = false;
    static inline Column s_activityColumn{};
    static inline Column s_featureColumn{};
    static inline std::array<float, kColumnSlots> s_activityColumnY{};
    static inline std::array<float, kColumnSlots> s_featureColumnY{};

    SavedPlaces m_places;
    std::array<bool, 7> m_refresh{true, true, true, true, true, true, true};
    std::array<int, 7> m_stuffEffects{};
    int m_viewType = kMapView;
    engine::Node* m_root = nullptr;
    /// Every widget of the layout's table that was found, by name.
    std::map<std::string, engine::ui::Widget*> m_widgets;
    engine::ui::Widget* m_panel = nullptr;
    engine::ui::Widget* m_showAdd = nullptr;
    engine::ui::Button* m_backToMap = nullptr;
    engine::ui::Button* m_shop = nullptr;
    engine::ui::Button* m_videoButton = nullptr;
    engine::ui::Button* m_adsButton = nullptr;
    engine::ui::LoadingBar* m_energyBar = nullptr;
    engine::ui::TextWidget* m_energyText = nullptr;
    engine::ui::TextWidget* m_remainTime = nullptr;
};
