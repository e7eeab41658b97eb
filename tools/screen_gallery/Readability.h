#pragma once

#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}
class Canvas;
class SceneSurvey;
struct ScreenTable;

/// One way a screen fails to read: which screen, which rule, which widget, and what was measured.
struct Finding {
    std::string screen;
    /// One of the rule names in docs/screens.md: contrast, cut, overlap, covered, button-shape, touch-area,
    /// popup-panel, popup-dim, popup-above, plain-box, straddle, missing, reached.
    std::string rule;
    std::string path;
    std::string measured;

    /// What a baseline or an exception names; the figure is left out, so that it may move.
    [[nodiscard]] std::string key() const { return screen + ' ' + rule + ' ' + path; }
    [[nodiscard]] std::string line() const { return key() + ": " + measured; }
};

/// What the check needs to know of a screen beyond its scene graph.
struct ScreenFacts {
    std::string screen;
    /// The names or classes of the popups it shows; popups of the popup base count without being named.
    std::vector<std::string> popups;
};

/// The readability rules over the frame the scene draws now, surveyed as `survey` and drawn as `frame` on `canvas`.
/// Draws parts of the frame as often as the rules need, and leaves the scene as it was. `table` supplies the declared
/// decorations, backdrops and panels.
std::vector<Finding> checkReadability(engine::Node* scene, const SceneSurvey& survey, const engine::Image& frame,
                                      Canvas& canvas, const ScreenFacts& facts, const ScreenTable& table);
/// The same, surveying and drawing the frame itself.
std::vector<Finding> checkReadability(engine::Node* scene, const ScreenFacts& facts, const ScreenTable& table);

/// The WCAG contrast ratio of two colours, 1 to 21.
double contrastRatio(engine::Color3B a, engine::Color3B b);
