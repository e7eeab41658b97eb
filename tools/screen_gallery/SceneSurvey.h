#pragma once

#include "engine/render/DrawList.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// What one node draws itself, in world coordinates, and where it stands in the frame's drawing order.
struct DrawnNode {
    const engine::Node* node = nullptr;
    /// From the scene down: each node's name, or its class where it has none, and `[n]` for the n-th namesake.
    std::string path;
    /// Index of the nearest drawn ancestor in the survey, or -1.
    int parent = -1;
    /// Later draws over earlier.
    int order = 0;

    /// The characters of its text, its pictures and its plain-colour boxes. A picture of one colour counts as a box.
    std::vector<engine::Quad> glyphs;
    std::vector<engine::Quad> pictures;
    std::vector<engine::Quad> boxes;

    /// The text, its font's line height on screen and the lines its box had no room for.
    std::string text;
    float lineHeight = 0;
    int linesLeftOut = 0;

    /// Where the panels that clip it let it show; the whole plane when none does.
    engine::Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
    /// Set for a widget that takes touches now: where a touch reaches it, within its clips.
    bool touchable = false;
    engine::Rect touchArea;
    /// A `Button` or `CheckBox`: the kinds the player reads as buttons.
    bool isButton = false;
    /// Clips its children to its box.
    bool clips = false;

    [[nodiscard]] bool hasText() const { return !glyphs.empty(); }
    [[nodiscard]] engine::Rect textBounds() const { return boundsOf(glyphs); }
    [[nodiscard]] engine::Rect pictureBounds() const;
    /// Everything it draws.
    [[nodiscard]] engine::Rect bounds() const;

    static engine::Rect boundsOf(const std::vector<engine::Quad>& quads);
    static engine::Rect boundsOf(const engine::Quad& quad);
};

/// The scene graph of one frame as the check reads it: every visible node that draws, in drawing order, and the frame's
/// own draw list. Made without advancing the game; it shows and hides nodes on the way and leaves them as they were.
class SceneSurvey {
public:
    explicit SceneSurvey(engine::Node* root);

    [[nodiscard]] const std::vector<DrawnNode>& nodes() const { return m_nodes; }
    /// The frame's draw list, as the director draws it.
    [[nodiscard]] const engine::DrawList& frame() const { return m_frame; }
    /// The frame without any text.
    [[nodiscard]] engine::DrawList frameWithoutText() const;
    /// Whether `node` lies in the subtree of survey entry `ancestor` (itself included).
    [[nodiscard]] bool isWithin(int node, int ancestor) const;
    /// The index of the entry drawn for that node, or -1.
    [[nodiscard]] int indexOf(const engine::Node* node) const;
    /// The entries whose path ends with `name`, at a slash or whole.
    [[nodiscard]] std::vector<int> named(const std::string& name) const;

private:
    struct Walk;

    std::vector<DrawnNode> m_nodes;
    engine::DrawList m_frame;
};

/// A grid of `side` × `side` pixels (2 or more) spread over the part of its texture that a picture quad shows, its
/// edges included.
std::vector<engine::Color4B> samplesOf(const engine::Quad& quad, int side);
/// Whether a path ends with `name` at a slash, or is it.
bool pathEndsWith(const std::string& path, const std::string& name);
/// The class of a node without namespaces, as the survey names unnamed nodes.
std::string classNameOf(const engine::Node& node);
