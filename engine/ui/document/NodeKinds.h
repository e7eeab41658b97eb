#pragma once

#include "engine/base/Json.h"
#include "engine/core/Node.h"

#include <functional>

namespace engine::ui {

/// One "type" of a layout document. Reading checks the JSON and returns the work to do later, so a document can be
/// checked without making a node or loading a picture.
struct NodeKind {
    using Factory = std::function<Node*()>;
    using Setter = std::function<void(Node&)>;

    struct Property {
        std::string_view name;
        /// Empty for a member that `readFactory` reads.
        std::function<Setter(const JsonValue& member)> read;
    };

    std::string_view type;
    std::function<Factory(const JsonValue& node)> readFactory;
    /// In the order they are applied.
    std::vector<Property> properties;
};

/// The schema that docs/layout-format.md describes.
const std::vector<NodeKind>& nodeKinds();

} // namespace engine::ui
