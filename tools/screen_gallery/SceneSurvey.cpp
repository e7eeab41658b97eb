/*
 * Records what a scene draws, node by node, for the readability rules to judge. The constructor
 * draws the whole tree once into m_frame, then a recursive walk adds one entry to m_nodes per
 * visible node, parents before their children, and replays that node alone to sort its quads into
 * pictures, boxes and glyphs. An entry's index is its place in that walk, while its order is its
 * place in the drawing; the two differ, and parent links use the index. The queries at the end
 * read these stored results, so a survey shows the scene as it stood at construction.
 */
#include "tools/screen_gallery/SceneSurvey.h"

#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextWidget.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

using namespace engine;

namespace {

// A quad's placement maps this square onto the area it covers.
constexpr Rect kUnit{0, 0, 1, 1};

// A rectangle without width and height counts as nothing, so a union can start from a default one
// without being stretched to the origin. One that is flat on a single side still counts.
Rect unite(const Rect& a, const Rect& b) {
    if (a.size.width <= 0 && a.size.height <= 0)
        return b;
    if (b.size.width <= 0 && b.size.height <= 0)
        return a;
    const Vec2 low(std::min(a.getMinX(), b.getMinX()), std::min(a.getMinY(), b.getMinY()));
    const Vec2 high(std::max(a.getMaxX(), b.getMaxX()), std::max(a.getMaxY(), b.getMaxY()));
    return {low, {high.x - low.x, high.y - low.y}};
}

/// The colour of a picture's part on show, when that part is one colour.
std::optional<Color4B> plainColorOf(const Quad& quad) {
    // Needs a textured quad, since the samples are read through its texture. A grid of 16 by 16
    // points stands for the whole part.
    const std::vector<Color4B> samples = samplesOf(quad, 16);
    const Color4B first = samples.front();
    // The tolerance is measured from the first sample: a red of 100 there lets 97 to 103 pass.
    const bool plain = std::all_of(samples.begin(), samples.end(), [first](Color4B pixel) {
        return std::abs(pixel.r - first.r) <= 3 && std::abs(pixel.g - first.g) <= 3 &&
               std::abs(pixel.b - first.b) <= 3 && std::abs(pixel.a - first.a) <= 3;
    });
    return plain ? std::optional(first) : std::nullopt;
}

/// A picture reads as a plain box when all of it that shows is one colour. The pieces of a nine-slice picture share
/// its texture, so a panel whose middle is plain is still a picture with its edge.
std::set<const Texture2D*> plainTextures(const std::vector<Quad>& quads, size_t count) {
    std::map<const Texture2D*, std::optional<Color4B>> colors;
    for (size_t index = 0; index < count; ++index) {
        const Quad& quad = quads[index];
        if (!quad.texture)
            continue;
        // An empty colour means this piece is not plain. Once stored for a texture it stays,
        // because a later plain piece fails the test below and resets it again; so the order of
        // the pieces does not matter. Two plain pieces of different colours also make the texture
        // a picture.
        const std::optional<Color4B> color = plainColorOf(quad);
        const auto known = colors.find(quad.texture);
        if (known == colors.end())
            colors.emplace(quad.texture, color);
        else if (!color || !known->second || *color != *known->second)
            known->second.reset();
    }
    std::set<const Texture2D*> plain;
    for (const auto& [texture, color] : colors) {
        if (color)
            plain.insert(texture);
    }
    return plain;
}

/// The node's own text, where it is a kind that has one.
const TextLayout* textLayoutOf(const Node& node, std::string& text) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        text = label->getString();
        return &label->getTextLayout();
    }
    const ui::Caption* caption = nullptr;
    if (const auto* widget = dynamic_cast<const ui::TextWidget*>(&node))
        caption = &widget->getCaption();
    else if (const auto* field = dynamic_cast<const ui::TextField*>(&node))
        caption = &field->getCaption();
    else if (const auto* button = dynamic_cast<const ui::Button*>(&node))
        caption = &button->getTitle();
    if (!caption)
        return nullptr;
    text = caption->getText();
    return &caption->getTextLayout();
}

// The length of a transform's axis is its scale along that axis, whatever the rotation.
float lengthOf(Vec2 axis) {
    return std::sqrt(axis.x * axis.x + axis.y * axis.y);
}

} // namespace

// A rotated quad gets the upright box around it, which is larger than the quad itself.
Rect DrawnNode::boundsOf(const Quad& quad) {
    return quad.placement.boundsOf(kUnit);
}

Rect DrawnNode::boundsOf(const std::vector<Quad>& quads) {
    Rect bounds;
    for (const Quad& quad : quads)
        bounds = unite(bounds, boundsOf(quad));
    return bounds;
}

// Not cut to the entry's clip; callers that want what shows intersect it themselves.
Rect DrawnNode::pictureBounds() const {
    return unite(boundsOf(pictures), boundsOf(boxes));
}

Rect DrawnNode::bounds() const {
    return unite(pictureBounds(), textBounds());
}

// `side` must be at least 2, because the steps are divided by side - 1.
std::vector<Color4B> samplesOf(const Quad& quad, int side) {
    // From edge to edge, so that a thin frame round a plain middle is seen.
    std::vector<Color4B> samples;
    const Image& image = quad.texture->getImage();
    const Rect& area = quad.source;
    const auto at = [side](float start, float length, int index) {
        // With 16 samples over 31 pixels from 10, index 0 gives 10, index 1 gives 12 and index 15
        // gives 40, the last pixel inside. Without the minus one on the length the last sample
        // would land outside the part.
        return static_cast<int>(start + std::max(length - 1, 0.0f) * static_cast<float>(index) / (side - 1) + 0.5f);
    };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            samples.push_back(
                image.getPixel(at(area.origin.x, area.size.width, column), at(area.origin.y, area.size.height, row)));
        }
    }
    return samples;
}

std::string classNameOf(const Node& node) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 && name ? name.get() : typeid(node).name();
    const size_t colon = text.rfind("::");
    // Drops the namespaces: engine::ui::Button becomes Button.
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Matches whole path steps: "Shop/Buy" ends with "Buy", "Shop/QuickBuy" does not. The size test
// comes first so that the index of the slash cannot wrap below zero.
bool pathEndsWith(const std::string& path, const std::string& name) {
    return path == name ||
           (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
            path[path.size() - name.size() - 1] == '/');
}

struct SceneSurvey::Walk {
    SceneSurvey& survey;
    int sequence = 0;
    /// Global z and tree sequence of each entry's own drawing.
    std::vector<std::pair<float, int>> drawnAt;

    void visit(Node* node, const Transform& parentToWorld, Color4B inherited, float z, int parent, Rect clip,
               const std::string& path) {
        // A hidden node gets no entry, and neither does anything beneath it.
        if (!node->isVisible())
            return;
        // The replay in takeOwnDrawing starts from the parent's state, so it needs the z from
        // before this node's own takes over.
        const float outerZ = z;
        if (node->getGlobalZOrder() != 0)
            z = node->getGlobalZOrder();
        const Transform toWorld = parentToWorld * node->getNodeToParentTransform();
        const Color4B displayed = Color4B(node->getColor(), node->getOpacity()) * inherited;
        // A node that does not cascade passes on white or full opacity, which also stops what its
        // ancestors handed down.
        const Color4B passedDown{node->isCascadeColorEnabled() ? displayed.rgb() : colors::White,
                                 node->isCascadeOpacityEnabled() ? displayed.a : std::uint8_t{255}};

        const int index = static_cast<int>(survey.m_nodes.size());
        // This reference is good until the first child is visited: the recursion appends to
        // m_nodes and may move the entries. Later steps go by index.
        DrawnNode& entry = survey.m_nodes.emplace_back();
        entry.node = node;
        entry.path = path;
        entry.parent = parent;
        // The clip of the ancestors; the node's own clip binds its children alone.
        entry.clip = clip;
        // Keeps drawnAt in step with m_nodes; the sequence is filled in once the children below
        // the node have been walked.
        drawnAt.emplace_back(z, 0);
        const Rect box = toWorld.boundsOf({{}, node->getContentSize()});
        Rect childClip = clip;
        if (const auto* widget = dynamic_cast<const ui::Widget*>(node)) {
            entry.touchable = widget->isTouchEnabled() && widget->isInteractive();
            entry.touchArea = toWorld.boundsOf(widget->getTouchBox()).intersection(clip);
            entry.isButton = dynamic_cast<const ui::Button*>(node) || dynamic_cast<const ui::CheckBox*>(node);
            entry.clips = widget->isClippingEnabled();
        } else if (const auto* clipping = dynamic_cast<const ClippingNode*>(node)) {
            // An inverted stencil cuts holes, which no rectangle describes; those are left alone.
            const Node* stencil = clipping->getStencil();
            entry.clips = !stencil;
        }
        if (entry.clips)
            childClip = clip.intersection(box);

        // The loops below rely on the children running by ascending local z. The copy keeps their
        // indices in step with childPaths during the recursion.
        const Node::Children children = node->getChildren();
        std::map<std::string, int> namesakes;
        std::vector<std::string> childPaths;
        for (const RefPtr<Node>& child : children) {
            const std::string name = child->getName().empty() ? classNameOf(*child) : child->getName();
            // Three unnamed labels become Label, Label[1] and Label[2]. Reordering them shifts the
            // numbers, and with them the keys of findings that name these paths.
            const int seen = namesakes[name]++;
            childPaths.push_back(path + (path.empty() ? "" : "/") + name +
                                 (seen ? "[" + std::to_string(seen) + "]" : ""));
        }
        size_t next = 0;
        for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next)
            visit(children[next].get(), toWorld, passedDown, z, index, childClip, childPaths[next]);
        // Taken between the children with negative local z and the rest, as that is when the node
        // itself is drawn. With one child on either side, the lower child gets 0, the node 1 and
        // the upper child 2.
        drawnAt[index].second = sequence++;
        takeOwnDrawing(index, parentToWorld, inherited, outerZ, toWorld);
        for (; next < children.size(); ++next)
            visit(children[next].get(), toWorld, passedDown, z, index, childClip, childPaths[next]);
    }

    /// Draws the node alone, its children hidden for the moment, and sorts what it drew.
    void takeOwnDrawing(int entryIndex, const Transform& parentToWorld, Color4B inherited, float z,
                        const Transform& toWorld) {
        Node* node = const_cast<Node*>(survey.m_nodes[entryIndex].node);
        // Remembers each child's state, since some may be hidden already. They must be restored
        // before the walk goes on, or it would skip them as invisible.
        std::vector<std::pair<Node*, bool>> hidden;
        for (const RefPtr<Node>& child : node->getChildren()) {
            hidden.emplace_back(child.get(), child->isVisible());
            child->setVisible(false);
        }
        DrawList list;
        list.setGlobalZ(z);
        node->visit(list, parentToWorld, inherited);
        for (const auto& [child, visible] : hidden)
            child->setVisible(visible);

        DrawnNode& entry = survey.m_nodes[entryIndex];
        std::vector<Quad> quads = list.getQuads();
        const auto textured = std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.texture; });
        size_t glyphCount = 0;
        if (const TextLayout* layout = textLayoutOf(*node, entry.text)) {
            // A button draws its title last; a text draws nothing else.
            glyphCount = dynamic_cast<const ui::Button*>(node)
                             ? std::min<size_t>(layout->glyphs.size(), static_cast<size_t>(textured))
                             : static_cast<size_t>(textured);
            // In screen pixels: a line of 20 in a node scaled by 1.5 counts as 30.
            entry.lineHeight = layout->lineHeight * lengthOf(toWorld.yAxis);
            entry.linesLeftOut = layout->linesLeftOut;
        }
        // The glyphs come last: what comes before them is the node's pictures and boxes.
        size_t firstGlyph = quads.size();
        // Counts back over textured quads and passes over plain ones, which end up among the boxes
        // wherever they stand. With no glyphs to find, firstGlyph stays at the end and no quad is
        // taken for text.
        for (size_t index = quads.size(), left = glyphCount; index > 0 && left > 0; --index) {
            if (quads[index - 1].texture) {
                firstGlyph = index - 1;
                --left;
            }
        }
        // Stops short of the glyphs, so that their textures have no say in what is plain.
        const std::set<const Texture2D*> plain = plainTextures(quads, firstGlyph);
        for (size_t index = 0; index < quads.size(); ++index) {
            const Quad& quad = quads[index];
            const bool glyph = quad.texture && index >= firstGlyph;
            const Rect area = DrawnNode::boundsOf(quad);
            // Nine-slice pictures leave empty corners where they are small.
            if (area.size.width < 0.5f || area.size.height < 0.5f)
                continue;
            if (glyph)
                entry.glyphs.push_back(quad);
            else if (!quad.texture || plain.count(quad.texture))
                entry.boxes.push_back(quad);
            else
                entry.pictures.push_back(quad);
        }
        // Text of which nothing was drawn is dropped, so the rules do not judge it.
        if (entry.glyphs.empty())
            entry.text.clear();
    }
};

SceneSurvey::SceneSurvey(Node* root) {
    // No root leaves an empty survey.
    if (!root)
        return;
    root->visit(m_frame, {}, colors::White);
    Walk walk{*this, 0, {}};
    walk.visit(root, {}, colors::White, 0, -1, DrawnNode{}.clip, "");
    // The draw list runs by global z, then in tree order.
    std::vector<int> ranks(m_nodes.size());
    for (size_t index = 0; index < ranks.size(); ++index)
        ranks[index] = static_cast<int>(index);
    // The pairs compare by z first, then by sequence. Entries at (0, 1), (5, 0) and (0, 2) sort as
    // 0, 2, 1, so the second entry, with the higher z, is drawn last.
    std::stable_sort(ranks.begin(), ranks.end(), [&](int a, int b) { return walk.drawnAt[a] < walk.drawnAt[b]; });
    for (size_t rank = 0; rank < ranks.size(); ++rank)
        m_nodes[ranks[rank]].order = static_cast<int>(rank);
}

// Text is told by its texture, so this counts on glyphs not sharing one with pictures.
DrawList SceneSurvey::frameWithoutText() const {
    std::set<const Texture2D*> glyphTextures;
    for (const DrawnNode& entry : m_nodes) {
        for (const Quad& glyph : entry.glyphs)
            glyphTextures.insert(glyph.texture);
    }
    DrawList list;
    for (const auto& [z, commands] : m_frame.getPasses()) {
        list.setGlobalZ(z);
        for (const DrawCommand& command : commands) {
            if (const auto* quad = std::get_if<Quad>(&command)) {
                // Untextured quads stay, as a glyph always has a texture and null is never in the
                // set.
                if (!glyphTextures.count(quad->texture))
                    list.add(*quad);
            } else if (const auto* clip = std::get_if<Clip>(&command)) {
                // Clips are copied even if they end up empty, so that each beginning keeps its
                // end.
                list.beginClip(*clip);
            } else {
                list.endClip();
            }
        }
    }
    return list;
}

// A node is within itself. An ancestor of -1 holds nothing, so callers may ask about a popup that
// is not there.
bool SceneSurvey::isWithin(int node, int ancestor) const {
    for (; node >= 0; node = m_nodes[node].parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Gives -1 for a node the walk did not record, such as a hidden one.
int SceneSurvey::indexOf(const Node* node) const {
    for (size_t index = 0; index < m_nodes.size(); ++index) {
        if (m_nodes[index].node == node)
            return static_cast<int>(index);
    }
    return -1;
}

// Results come in walk order, parents before children. A numbered namesake such as Label[1] is not
// found under Label.
std::vector<int> SceneSurvey::named(const std::string& name) const {
    std::vector<int> found;
    for (size_t index = 0; index < m_nodes.size(); ++index) {
        if (pathEndsWith(m_nodes[index].path, name))
            found.push_back(static_cast<int>(index));
    }
    return found;
}
