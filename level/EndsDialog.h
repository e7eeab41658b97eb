#pragma once

#include "engine/ui/Widget.h"
#include "services/BaseViewLayer.h"

#include <array>
#include <cstdint>
#include <string>

class GameScene;

namespace engine {
class Sprite;
namespace ui {
class Button;
class TextWidget;
} // namespace ui
} // namespace engine

/// The offer of a lost level: out of moves it shows the targets still open and sells five more moves; on a board
/// without a link it only lets the player end the level. The level makes it once, hidden, and shows it each time the
/// player runs out of moves, so like the pause dialog it stands on the popup base for its layout alone and is not
/// counted among the open popups.
///
/// While it shows, every listener of the level is paused but its own: the dimmed level beneath must not hear the
/// buttons' touches.
class EndsDialog : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "EndDialog.csb";
    static constexpr std::uint8_t kOpacity = 150;
    static constexpr int kPanelTag = 10001;
    static constexpr int kSlotCount = 3;
    /// Plain bool: set by the first purchase of moves, never cleared.
    static constexpr const char* kFirstBuyKey = "BUY_STEPS_FIRST";
    static constexpr const char* kStoreItem = "SDK_ID_ADD_MOVES";
    static constexpr const char* kStorePriceText = "4";

    /// Null, having logged why, when the layout is missing, invalid or lacks a widget the dialog needs.
    static EndsDialog* create() { return engine::createObject<EndsDialog>(); }
    /// Has the loader thread decode the pictures of the dialog made from `layoutFile` and of its sheet, so that the
    /// level's frame that makes it, early in every level, need not.
    static void readAhead(const char* layoutFile);
    bool init() override;

    void setGameScene(GameScene* level) { mGameScene = level; }

    /// Slot 1 to 3 takes that sprite frame as its icon; slots 2 and 3 also show. Other slots only lay them out.
    void setTarget(int slot, const std::string& frame);
    /// The count shows max(0, remaining); a reached target shows its check mark instead.
    void setResult(int slot, int remaining, bool reached);
    void resetTargetPos();
    /// 0 out of moves; anything else a dead board.
    void setType(int type);
    void showDialog(bool show);
    [[nodiscard]] bool isShowing() const { return mIsShowing; }
    [[nodiscard]] int type() const { return mEndType; }

    void addStepEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void addMoves(engine::Ref* sender);
    void endGameEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    /// Takes the store's moves, but only while showing out of moves: a result for another dialog, or one that came
    /// after the level ended, waits for the next offer of moves the player sees (see docs/player-data.md).
    void update(float dt) override;

    /// In edition 0 the moves cost diamonds once; every later purchase goes through the store.
    [[nodiscard]] static bool buysThroughStore();
    /// The diamonds a purchase takes; 0 when it goes through the store.
    [[nodiscard]] static int diamondPrice();

    /// What a test reads of a slot.
    [[nodiscard]] engine::Sprite* slotIcon(int slot) const;
    [[nodiscard]] engine::Sprite* slotCheck(int slot) const;
    [[nodiscard]] engine::ui::TextWidget* slotLabel(int slot) const;

protected:
    /// Builds the dialog from `file`. Without `withTargets` the target slots and "almost3_1" are not looked for.
    bool initDialog(const char* file, bool withTargets);
    /// Run on every show, before the pop-in.
    virtual void refreshOnShow(engine::Node* /*panel*/) {}

    GameScene* mGameScene = nullptr;
    engine::Node* mPanel = nullptr;

private:
    void setLevelListenersPaused(bool paused);
    [[nodiscard]] static bool isValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

    int mEndType = 0;
    bool mIsShowing = false;
    bool mIsBusy = false;
    std::string mBuyItem;
    bool mHasTargets = false;

    engine::ui::Button* mAddButton = nullptr;
    engine::ui::Button* mEndButton2 = nullptr;
    engine::Node* mCostBg = nullptr;
    engine::Node* mDeadLock = nullptr;
    engine::Node* mOutOfMoves = nullptr;
    engine::Node* mAlmost = nullptr;
    engine::ui::TextWidget* mStorePrice = nullptr;
    engine::Node* mStorePriceImage = nullptr;
    engine::ui::TextWidget* mDiamondPrice = nullptr;
    std::array<engine::Sprite*, kSlotCount> mIcons{};
    std::array<engine::Sprite*, kSlotCount> mChecks{};
    std::array<engine::ui::TextWidget*, kSlotCount> mLabels{};
};
