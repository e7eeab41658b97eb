#pragma once

#include "engine/core/Node.h"

#include <string>
#include <string_view>

/// How screens find what their layout file defines. A node that is missing, or is not a `T`, gives null and one log
/// line. Searching under null gives null without another line, so lookups can be chained and checked once.
/// For a node that may be absent use `Node::getChildByName` and `Node::findDescendantByName`, which stay silent.
namespace engine::ui {

namespace detail {

Node* followPath(const Node& start, std::string_view path);
Node* findDescendantByTag(const Node& start, int tag);
void logFailedLookup(const Node& start, std::string_view wanted, const Node* found);

template <class T>
T* checked(const Node& start, std::string_view wanted, Node* found) {
    T* typed = dynamic_cast<T*>(found);
    if (!typed)
        logFailedLookup(start, wanted, found);
    return typed;
}

} // namespace detail

/// A direct child, or with a path such as "root/Image_bg/Button_close" the child of a child.
template <class T = Node>
T* findChild(const Node* parent, std::string_view path) {
    return parent ? detail::checked<T>(*parent, path, detail::followPath(*parent, path)) : nullptr;
}

/// Anywhere under `ancestor`. Of several with that name the first wins: depth first in draw order.
template <class T = Node>
T* findUnder(const Node* ancestor, std::string_view name) {
    return ancestor ? detail::checked<T>(*ancestor, name, ancestor->findDescendantByName(name)) : nullptr;
}

template <class T = Node>
T* findUnderByTag(const Node* ancestor, int tag) {
    if (!ancestor)
        return nullptr;
    return detail::checked<T>(*ancestor, "tag " + std::to_string(tag), detail::findDescendantByTag(*ancestor, tag));
}

} // namespace engine::ui
