/*
 * Walks the node tree for the lookup templates, by path or by tag, and logs the lookups that fail.
 */
#include "engine/ui/Lookup.h"

#include "engine/base/Log.h"

namespace engine::ui::detail {

Node* followPath(const Node& start, std::string_view path) {
    const size_t slash = path.find('/');
    Node* child = start.getChildByName(path.substr(0, slash));
    // For "a/b" this finds "a" and then looks for "b" under it. A missing step ends the walk with
    // null.
    return child && slash != path.npos ? followPath(*child, path.substr(slash + 1)) : child;
}

Node* findDescendantByTag(const Node& start, int tag) {
    for (Node* child : start.getChildren()) {
        // A child is tested before its own descendants, and those before its next sibling.
        if (Node* found = child->getTag() == tag ? child : findDescendantByTag(*child, tag))
            return found;
    }
    return nullptr;
}

void logFailedLookup(const Node& start, std::string_view wanted, const Node* found) {
    log("Layout: \"%s\" under \"%s\" %s", std::string(wanted).c_str(), start.getName().c_str(),
        found ? "is another kind of node" : "is missing");
}

} // namespace engine::ui::detail
