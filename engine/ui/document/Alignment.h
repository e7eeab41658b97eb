#pragma once

#include <optional>

namespace engine {
class JsonValue;
class Node;
} // namespace engine

namespace engine::ui {

/// Ties a node's place and size to the size of its parent. What it leaves unsaid stays as it is.
struct Alignment {
    struct Axis {
        /// Gaps to the parent's left or bottom edge and to its right or top edge; both together stretch the node.
        std::optional<float> low;
        std::optional<float> high;
        std::optional<float> percentPosition;
        std::optional<float> percentSize;
    };

    static Alignment read(const JsonValue& value);
    void apply(Node& node) const;

    Axis x;
    Axis y;
};

} // namespace engine::ui
