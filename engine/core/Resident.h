#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// Holds the views that live for the whole run: made once, hidden and shown again over whichever screen is up.
/// A scene graph ref would die with the screen it was shown on, and a `WeakPtr` would read null once the view is off
/// the tree; this keeps a strong reference until `Director::shutdown`. While a node is held here a removal with
/// clean-up, its own or its screen's, only takes it off the tree: its actions, timers and listeners wait, as after
/// `moveToParent`, and go on where they were when it is shown again. `Resident<T>` is the typed front.
class Residents {
public:
    static Residents* getInstance();
    ~Residents();

    /// Null when there is none, also before the registry exists.
    [[nodiscard]] static Node* find(std::type_index type);
    /// Refuses null, and a second node for a type, with a log line.
    void keep(std::type_index type, Node* node);
    /// Under `parent`, or the running scene when that is null, with that z-order or the node's own. Makes it visible.
    static void show(Node* node, Node* parent, std::optional<int> localZOrder);
    /// Off the tree, with everything it runs waiting for `show`.
    static void hide(Node* node);
    /// Ends what the node runs, takes it off the tree and lets it go; the next `Resident<T>::get` makes a new one.
    void reset(std::type_index type);
    /// Newest first. The director calls it at shutdown, before it tears down the scene.
    void resetAll();

private:
    std::vector<std::pair<std::type_index, RefPtr<Node>>> m_nodes;
};

/// The one `T` kept for the run, made by `T::create()` on first use:
///     Resident<ShopView>::showIn(screen, 100);   // the same view, on whichever screen is up
///     Resident<ShopView>::hide();
template <class T>
class Resident {
public:
    /// Null, with a log line, when `T::create()` fails.
    static T* get() {
        if (T* kept = peek())
            return kept;
        T* made = T::create();
        Residents::getInstance()->keep(typeid(T), made);
        return made;
    }
    /// Null until `get` made it, and again after `reset` or the director's shutdown.
    [[nodiscard]] static T* peek() { return static_cast<T*>(Residents::find(typeid(T))); }
    /// Moves it, with what it runs, under `parent` (the running scene when null).
    static T* showIn(Node* parent = nullptr, std::optional<int> localZOrder = {}) {
        T* node = get();
        if (node)
            Residents::show(node, parent, localZOrder);
        return node;
    }
    static void hide() {
        if (T* node = peek())
            Residents::hide(node);
    }
    [[nodiscard]] static bool isShown() {
        const T* node = peek();
        return node && node->getParent();
    }
    static void reset() {
        if (peek())
            Residents::getInstance()->reset(typeid(T));
    }
};

} // namespace engine
