/*
 * Keeps one strong reference per type and moves the kept nodes on and off the tree without ending
 * what they run. `keep` sets a flag that makes `Node::cleanup` only detach the node; `reset`
 * clears it again, so that clean-up is real. Lookups go through a list in order of creation.
 */
#include "engine/core/Resident.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"

namespace engine {

Residents* Residents::getInstance() {
    return Singleton<Residents>::get();
}

Residents::~Residents() {
    resetAll();
}

Node* Residents::find(std::type_index type) {
    // Peeks so that a mere lookup does not create the registry.
    const Residents* residents = Singleton<Residents>::peek();
    if (!residents)
        return nullptr;
    for (const auto& [kept, node] : residents->m_nodes) {
        if (kept == type)
            return node;
    }
    return nullptr;
}

void Residents::keep(std::type_index type, Node* node) {
    if (!node || find(type)) {
        logWarningf("Resident", "refused a %s for %s", node ? "second view" : "view that was not made", type.name());
        return;
    }
    node->m_resident = true;
    m_nodes.emplace_back(type, node);
}

void Residents::show(Node* node, Node* parent, std::optional<int> localZOrder) {
    if (!parent)
        parent = Director::getInstance()->getRunningScene();
    if (!parent) {
        logWarning("Resident", "there is no running scene to show a view in");
        return;
    }
    node->setVisible(true);
    // A node already in place is not taken off and added again, so it gets no exit and enter
    // hooks.
    if (node->getParent() == parent) {
        if (localZOrder)
            node->setLocalZOrder(*localZOrder);
        return;
    }
    // `addChild` refuses a child that still has a parent, so it must be detached first, without
    // clean-up to keep its actions and timers.
    node->removeFromParent(false);
    parent->addChild(node, localZOrder);
}

void Residents::hide(Node* node) {
    node->removeFromParent(false);
}

void Residents::reset(std::type_index type) {
    const auto found =
        std::find_if(m_nodes.begin(), m_nodes.end(), [type](const auto& entry) { return entry.first == type; });
    if (found == m_nodes.end())
        return;
    // Out of the list first: what the node's exit hooks do must not find it any more.
    const RefPtr<Node> node = std::move(found->second);
    m_nodes.erase(found);
    // Must come before the removal, or `cleanup` would take the resident branch and leave
    // everything waiting.
    node->m_resident = false;
    if (node->getParent())
        node->removeFromParent(true);
    else
        node->cleanup();
}

void Residents::resetAll() {
    // Looks at the list afresh each round, because exit hooks run by `reset` may change it.
    while (!m_nodes.empty())
        reset(m_nodes.back().first);
}

} // namespace engine
