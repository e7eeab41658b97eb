#pragma once

#include "engine/core/Node.h"

#include <string>

namespace engine::ui {
class ImageView;
class TextBMFont;
} // namespace engine::ui

/// The level-start target dialog's layout, "TargetDialog.csb": one panel per number of targets, each with a row per
/// target. It knows the layout's names and checks them, so the level scene brings only a complete panel to life.
class TargetDialog {
public:
    static constexpr const char* kLayoutFile = "TargetDialog.csb";
    /// The dialog has panels for one to three targets.
    static constexpr int kMaxRows = 3;

    /// One row of the panel for `count` targets, found by the layout's names.
    struct Row {
        engine::Node* slide = nullptr;
        engine::Node* icon = nullptr;
        engine::ui::TextBMFont* text = nullptr;
        engine::ui::ImageView* result = nullptr;
    };

    /// The panel for that many targets, taken out of a fresh load of the layout and retained by nobody: the caller
    /// adds it. Null, having logged why, for a count outside 1 to 3, or a layout that is missing, invalid, or lacks a
    /// node of the panel.
    [[nodiscard]] static engine::Node* loadPanel(int count);
    /// Row `row` (from 1) of a panel that `loadPanel` gave for `count`; empty pointers otherwise.
    [[nodiscard]] static Row rowOf(engine::Node* panel, int count, int row);

    [[nodiscard]] static std::string panelName(int count);
    [[nodiscard]] static std::string slideName(int row, int count);
    [[nodiscard]] static std::string iconName(int row, int count);
    [[nodiscard]] static std::string textName(int row, int count);
    [[nodiscard]] static std::string resultName(int row, int count);
};
