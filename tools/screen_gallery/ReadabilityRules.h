#pragma once

// The rules of the readability check, shared by its files.

#include "tools/screen_gallery/Canvas.h"
#include "tools/screen_gallery/Readability.h"
#include "tools/screen_gallery/SceneSurvey.h"
#include "tools/screen_gallery/ScreenTable.h"

inline constexpr engine::Rect kScreen{0, 0, Canvas::kScreenWidth, Canvas::kScreenHeight};
/// Text from this line height on reads as large.
inline constexpr float kLargeTextHeight = 24;
inline constexpr double kSmallTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3;
inline constexpr float kMinTouchSide = 72;
inline constexpr float kMaxPlainBoxSide = 64;

struct CheckContext {
    const SceneSurvey& survey;
    const ScreenFacts& facts;
    const ScreenTable& table;
    Canvas& canvas;
    /// The frame, and the frame without any text.
    engine::Image frame;
    engine::Image background;
    /// The survey entry of the topmost popup, its panel's and the last order drawn inside it; -1 for none.
    int popup = -1;
    int panel = -1;
    int popupLastOrder = -1;
    /// What is drawn before the last picture that hides the whole screen is out of sight.
    int sightOrder = 0;
    std::vector<Finding> findings = {};

    /// Keeps the first finding of each key.
    void add(const std::string& rule, const std::string& path, const std::string& measured);
    /// Out of sight is out of scope. With a popup up, the screen beneath is another gallery screen's: only the popup
    /// and what draws above it count.
    [[nodiscard]] bool inScope(int index) const;
};

void checkPopup(CheckContext& context, engine::Node* scene);
void checkTexts(CheckContext& context);
void checkButtons(CheckContext& context);
/// Pictures whose art is missing, drawn as the placeholder that spells their name.
void checkMissingPictures(CheckContext& context);

double relativeLuminance(engine::Color3B color);
std::string hexOf(engine::Color3B color);
bool isFullScreen(const engine::Rect& area);
