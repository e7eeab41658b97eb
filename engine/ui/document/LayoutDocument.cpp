/*
 * Reads a layout text into a tree of recipes and builds nodes from them. The constructor reads on
 * past a bad value, so one pass can gather many problems, and build makes nothing unless there are
 * none. A recipe keeps its factory and setters after the JSON document is gone, so these must not
 * refer to it. The same document can be built repeatedly.
 */
#include "engine/ui/document/LayoutDocument.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "engine/ui/document/LayoutValues.h"

namespace engine::ui {
namespace {

using NodeRecipe = LayoutDocument::NodeRecipe;

std::vector<NodeRecipe> readChildren(const JsonValue& parent, std::string_view parentType);

const NodeKind* readKind(const JsonValue& type) {
    const std::string name = type.as<std::string>().value_or("");
    for (const NodeKind& kind : nodeKinds()) {
        if (kind.type == name)
            return &kind;
    }
    type.reject(type.exists() ? "is not a known type" : "is missing");
    return nullptr;
}

NodeRecipe readNode(const JsonValue& value, const NodeKind& kind) {
    NodeRecipe recipe;
    // This view points at the kind's own text, which must outlive the recipe.
    recipe.type = kind.type;
    recipe.name = value["name"].valueOr<std::string>("");
    if (recipe.name.find('/') != recipe.name.npos)
        value["name"].reject("must not contain '/', which separates the names of a path");
    recipe.factory = kind.readFactory(value);

    std::vector<std::string_view> known{"type", "name", "align", "children"};
    for (const NodeKind::Property& property : kind.properties) {
        // A property without a reader still counts as known, but adds no setter. Setters run in
        // the order of the kind's table, not of the file.
        known.push_back(property.name);
        if (const JsonValue member = value[property.name]; member.exists() && property.read)
            recipe.setters.push_back(property.read(member));
    }
    checkMembers(value, known);

    if (value["align"].exists())
        recipe.alignment = Alignment::read(value["align"]);
    if (value["children"].exists())
        recipe.children = readChildren(value, kind.type);
    return recipe;
}

std::vector<NodeRecipe> readChildren(const JsonValue& parent, std::string_view parentType) {
    std::vector<NodeRecipe> recipes;
    for (const JsonValue& child : parent["children"].requireItems()) {
        // Without a kind nothing tells which members to expect, so the child and all below it go
        // unread.
        const NodeKind* kind = readKind(child["type"]);
        if (!kind)
            continue;
        // buildChildren casts the nodes of a PageView to Layout unchecked and relies on this rule.
        if (parentType == "PageView" && kind->type != "Panel")
            child.reject("must be a Panel to be a page");
        recipes.push_back(readNode(child, *kind));
    }
    return recipes;
}

// A plain node does not pass its tint on by itself, so one in the middle of the tree would cut its
// children off.
void passTintDown(Node& node) {
    node.setCascadeColorEnabled(true);
    node.setCascadeOpacityEnabled(true);
}

} // namespace

LayoutDocument::LayoutDocument(std::string_view text) {
    const JsonDocument json(text);
    if (json.isParsed()) {
        checkMembers(json.root(), {"size", "sheets", "children"});
        m_size = readValue<Size>(json["size"]);
        m_sheets = json["sheets"].valueOr<std::vector<std::string>>({});
        m_nodes = readChildren(json.root(), {});
    }
    // Copied last, because the readers above add problems to the JSON document as they go.
    m_problems = json.problems();
}

LoadedLayout* LayoutDocument::build() const {
    if (!m_problems.empty())
        return nullptr;
    // Sheets come first, so that their frames are loaded before factories and setters ask for
    // pictures.
    for (const std::string& sheet : m_sheets)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LoadedLayout* top = LoadedLayout::create();
    passTintDown(*top);
    buildChildren(m_nodes, *top, *top);
    top->fitTo(m_size);
    return top;
}

void LayoutDocument::buildChildren(const std::vector<NodeRecipe>& recipes, Node& parent, LoadedLayout& top) {
    for (const NodeRecipe& recipe : recipes) {
        Node* node = recipe.factory();
        node->setName(recipe.name);
        passTintDown(*node);
        // The node has no parent yet, so a setter cannot depend on one.
        for (const NodeKind::Setter& setter : recipe.setters)
            setter(*node);
        if (auto* pageView = dynamic_cast<PageView*>(&parent))
            pageView->addPage(static_cast<Layout*>(node));
        else
            parent.addChild(node);
        // Noted before the children are built, so that parents stand ahead of their descendants in
        // the list and have their size when those are aligned.
        if (recipe.alignment)
            top.m_aligned.push_back({node, *recipe.alignment});
        buildChildren(recipe.children, *node, top);
    }
}

} // namespace engine::ui
