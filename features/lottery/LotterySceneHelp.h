#pragma once

#include "engine/scene/LayerColor.h"

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

/// The lottery's rules page: a dimmed layer over the whole screen that takes every touch, with the rules from the
/// guide's configuration in a scrolling text, so the rules change without a new program.
class LotterySceneHelp : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "key_draw/The rules.csb";
    enum HelpViewType { kLotteryRules = 0, kFirstActivity = 1 };

    /// The page of that type; null when its layout cannot be used.
    static LotterySceneHelp* create(HelpViewType type);
    static inline HelpViewType m_type = kLotteryRules;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    void clickOKBtnCallback();

    [[nodiscard]] engine::ui::Button* getOkButton() const { return m_ok; }
    [[nodiscard]] engine::Node* getText() const { return m_text; }

private:
    engine::ui::Button* m_ok = nullptr;
    engine::ui::Widget* m_textArea = nullptr;
    engine::Node* m_text = nullptr;
};
