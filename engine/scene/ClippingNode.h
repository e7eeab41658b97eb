#pragma once

#include "engine/core/Node.h"

namespace engine {

/// Shows its children only where a stencil would draw, or, inverted, only where it would not.
/// The stencil stands in this node's space and may move and run actions, but is no child and is never seen.
class ClippingNode : public Node {
public:
    /// Without a stencil it clips to its own content area.
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil);
    [[nodiscard]] Node* getStencil() const { return m_stencil; }
    /// Stencil pixels count when more opaque than this (0 to 1). At 1, the default, whole rectangles count.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void onEnter() override;
    void onExit() override;

protected:
    void drawTree(DrawList& list, const Transform& toWorld, Color4B tint) override;

private:
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

} // namespace engine
