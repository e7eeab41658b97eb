/*
 * Draws a subtree inside a clip whose shapes come from the stencil's own drawing. The stencil is
 * not in the child list, so this code must itself tell it when to join and leave the running
 * scene.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/DrawList.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = createObject<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (m_stencil)
        m_stencil->leaveRunningScene();
    m_stencil = stencil;
    // Once the node runs, `onEnter` has passed, so a late stencil has to join here.
    if (m_stencil && isRunning())
        m_stencil->joinRunningScene();
}

void ClippingNode::onEnter() {
    if (m_stencil)
        m_stencil->joinRunningScene();
}

void ClippingNode::onExit() {
    if (m_stencil)
        m_stencil->leaveRunningScene();
}

void ClippingNode::drawTree(DrawList& list, const Transform& toWorld, Color4B tint) {
    // A list of its own turns the stencil's quads into clip shapes and keeps them out of `list`.
    DrawList shapes;
    if (m_stencil)
        m_stencil->visit(shapes, toWorld, colors::White);
    else
        shapes.addFill(toWorld, {{}, getContentSize()}, colors::White);

    list.beginClip({shapes.getQuads(), m_alphaThreshold, m_inverted});
    Node::drawTree(list, toWorld, tint);
    list.endClip();
}

} // namespace engine
