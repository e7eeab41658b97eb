#pragma once

#include "engine/ui/document/LoadedLayout.h"
#include "engine/ui/document/NodeKinds.h"

namespace engine::ui {

/// A layout file (docs/layout-format.md), read and checked. The loader and the checking tool both go through it.
class LayoutDocument {
public:
    struct NodeRecipe {
        std::string_view type;
        std::string name;
        NodeKind::Factory factory;
        std::vector<NodeKind::Setter> setters;
        std::optional<Alignment> alignment;
        std::vector<NodeRecipe> children;
    };

    explicit LayoutDocument(std::string_view text);

    [[nodiscard]] const std::vector<std::string>& getProblems() const { return m_problems; }
    [[nodiscard]] const std::vector<NodeRecipe>& getNodes() const { return m_nodes; }

    /// Null when the document has problems.
    [[nodiscard]] LoadedLayout* build() const;

private:
    static void buildChildren(const std::vector<NodeRecipe>& recipes, Node& parent, LoadedLayout& top);

    Size m_size;
    std::vector<std::string> m_sheets;
    std::vector<NodeRecipe> m_nodes;
    std::vector<std::string> m_problems;
};

} // namespace engine::ui
