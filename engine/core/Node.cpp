// The tree, its coordinates and its drawing. NodeActivity.cpp has what a node runs.
#include "engine/core/Node.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"

#include <tuple>

namespace engine {
namespace {

// Shared by all nodes and only ever raised, so no two siblings have the same arrival number.
std::uint64_t arrivals = 0;

template <class Predicate>
Node* firstOf(const Node::Children& children, Predicate matches) {
    const auto found = std::find_if(children.begin(), children.end(), matches);
    return found == children.end() ? nullptr : found->get();
}

// Climbs the parent chain; a node counts as inside itself, and passing the root gives false.
bool isInside(const Node* node, const Node* ancestor) {
    return node && (node == ancestor || isInside(node->getParent(), ancestor));
}

} // namespace

Node::~Node() {
    stopAllActions();
    dropListeners();
    // A child with another owner outlives this node and must not keep a pointer to it.
    for (Node* child : m_children)
        child->m_parent = nullptr;
}

// Besides a child that has a parent, this refuses one that is this node or its ancestor: adding a
// root below its own grandchild would close a loop that the recursive walks never leave.
void Node::addChild(Node* child, std::optional<int> localZOrder, std::optional<int> tag) {
    if (!child) {
        log("Node: addChild refused a null child");
    } else if (child->m_parent || isInside(this, child)) {
        log("Node: addChild refused \"%s\" (tag %d): it is already in a tree", child->m_name.c_str(), child->m_tag);
    } else {
        child->m_localZOrder = localZOrder.value_or(child->m_localZOrder);
        child->m_tag = tag.value_or(child->m_tag);
        getChildContainer()->attachChild(child);
    }
}

void Node::attachChild(Node* child) {
    child->m_parent = this;
    child->m_arrival = ++arrivals;
    // The newcomer has the highest arrival number, so appending breaks the order only if the last
    // child has a greater Z. After children at 0 and 2, adding another 2 keeps the order, while
    // adding 1 calls for a sort.
    m_orderDirty = m_orderDirty || (!m_children.empty() && m_children.back()->m_localZOrder > child->m_localZOrder);
    m_children.emplace_back(child);
    onChildrenChanged();
    if (m_running)
        child->joinRunningScene();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this || child->m_leavingParent)
        return;
    // Delays destructors, so the child can still be used if the list held its last reference.
    const CallbackScope scope;
    child->m_leavingParent = true; // its onExit may try to remove it again
    child->leaveRunningScene();
    if (cleanup)
        child->cleanup();
    child->m_leavingParent = false;
    child->m_parent = nullptr;
    eraseIf(m_children, [child](const RefPtr<Node>& held) { return held == child; });
    onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        child->removeFromParent(cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name))
        child->removeFromParent(cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Loops over a copy because removeChild erases from the list itself.
    for (Node* child : Children(getChildren()))
        removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::moveToParent(Node* parent) {
    // The old parent may hold the only reference, and removal would then destroy the node before
    // it is added again. The new parent must not be null.
    const RefPtr<Node> keepAlive = this;
    removeFromParent(false);
    parent->addChild(this);
}

const Node::Children& Node::getChildren() const {
    // Sorting waits until someone reads the list, so many Z changes cost one sort. Arrival numbers
    // break ties, which is why the sort needn't be stable.
    if (std::exchange(m_orderDirty, false)) {
        std::sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
            return std::tie(a->m_localZOrder, a->m_arrival) < std::tie(b->m_localZOrder, b->m_arrival);
        });
    }
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    return tag == kNoTag ? nullptr : firstOf(getChildren(), [tag](const Node* child) { return child->m_tag == tag; });
}

Node* Node::getChildByName(std::string_view name) const {
    return firstOf(getChildren(), [name](const Node* child) { return child->m_name == name; });
}

// Searches depth first: a match deep inside the first child wins over a second child of that name.
Node* Node::findDescendantByName(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (Node* found = child->m_name == name ? child : child->findDescendantByName(name))
            return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder)
        return;
    m_localZOrder = z;
    // A fresh number puts the node after siblings already at its new Z, as if it had just been
    // added.
    m_arrival = ++arrivals;
    if (m_parent)
        m_parent->m_orderDirty = true;
}

const Transform& Node::getNodeToParentTransform() const {
    if (std::exchange(m_transformDirty, false)) {
        const Vec2 pivot = m_contentSize.pointAt(m_anchorPoint);
        // With position (10, 10) and pivot (50, 20), unscaled and unturned, the node's origin
        // lands on (-40, -10). When the anchor is ignored, the pivot goes to (60, 30) and the
        // origin lands on (10, 10).
        m_transform = Transform::place(m_ignoreAnchor ? m_position + pivot : m_position, m_rotation, m_scale, pivot);
    }
    return m_transform;
}

Transform Node::getNodeToWorldTransform() const {
    return m_parent ? m_parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    // Stands in when a scale of 0 leaves no inverse, so that a hit test against an ordinary box
    // fails.
    constexpr Vec2 farOutside(-1e9f, -1e9f);
    const auto toNode = getNodeToWorldTransform().inverse();
    return toNode ? toNode->apply(world) : farOutside;
}

Color4B Node::getDisplayedTint() const {
    // Works upwards to the same tint that visit passes downwards, so the two must stay in step.
    return m_parent ? m_tint * m_parent->tintForChildren(m_parent->getDisplayedTint()) : m_tint;
}

Color4B Node::tintForChildren(Color4B displayed) const {
    // A part that doesn't cascade is replaced by white or 255, which leaves the child's own tint
    // unchanged.
    return {m_cascadeColor ? displayed.rgb() : colors::White, m_cascadeOpacity ? displayed.a : std::uint8_t{255}};
}

void Node::visit(DrawList& list, const Transform& parentToWorld, Color4B inherited) {
    if (!m_visible)
        return;
    // Put back after the subtree, so a node's global Z reaches its descendants but not its
    // siblings.
    const float outerZ = list.getGlobalZ();
    if (m_globalZOrder != 0)
        list.setGlobalZ(m_globalZOrder);
    drawTree(list, parentToWorld * getNodeToParentTransform(), m_tint * inherited);
    list.setGlobalZ(outerZ);
}

void Node::drawTree(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Color4B passedDown = tintForChildren(tint);
    const Children& children = getChildren();
    // Relies on getChildren being sorted: one iterator draws the negative children behind the
    // node, then carries on with the rest in front.
    auto child = children.begin();
    for (; child != children.end() && (*child)->m_localZOrder < 0; ++child)
        (*child)->visit(list, toWorld, passedDown);
    draw(list, toWorld, tint);
    for (; child != children.end(); ++child)
        (*child)->visit(list, toWorld, passedDown);
}

} // namespace engine
