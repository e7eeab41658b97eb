#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/core/Node.h"
#include "engine/ui/document/Alignment.h"

#include <functional>

namespace engine {
class Texture2D;
} // namespace engine

namespace engine::ui {

/// The top of the tree built from a layout file. It remembers which nodes are aligned to their parents, so the tree
/// can be fitted to another size any number of times.
class LoadedLayout : public Node {
public:
    static LoadedLayout* create() { return createObject<LoadedLayout>(); }

    /// Takes that size and aligns the nodes again, parents first. Nodes taken out of the tree are left alone.
    void fitTo(Size size);
    void fitToVisibleArea();

private:
    friend class LayoutDocument;

    struct AlignedNode {
        WeakPtr<Node> node;
        Alignment alignment;
    };

    [[nodiscard]] bool holds(const Node* node) const { return node && (node == this || holds(node->getParent())); }

    std::vector<AlignedNode> m_aligned;
};

/// Builds a layout file at the size written in it. A missing or invalid file is logged and gives null.
[[nodiscard]] LoadedLayout* loadLayout(const std::string& file);
/// The same, fitted to the visible area.
[[nodiscard]] LoadedLayout* loadScreenLayout(const std::string& file);
/// Has the loader thread decode the picture files a layout file names, so that loading the layout later, such as a
/// backdrop that is about to scroll into view, finds them ready rather than decoding them in its frame. Names of
/// sprite frames and missing files are left alone. `read`, when given, receives each picture once it is cached.
void preloadLayoutPictures(const std::string& file, const std::function<void(Texture2D*)>& read = {});

} // namespace engine::ui
