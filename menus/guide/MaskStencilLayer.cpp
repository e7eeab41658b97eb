#include "menus/guide/MaskStencilLayer.h"

#include "menus/guide/NewPlayerForceGuidLayer.h"

using namespace engine;

bool MaskStencilLayer::init() {
    if (!initWithColor({0, 0, 0, kOpacity}, NewPlayerForceGuidLayer::kSize))
        return false;
    listenToTouches(true);
    return true;
}

// The answer is settled before the chain moves on: moving on re-aims this mask at the next step's rectangle, or
// removes the whole guide, so nothing of this layer is read afterwards.
bool MaskStencilLayer::onTouchBegan(Touch* touch) {
    if (!m_owner || !touch)
        return true;
    const bool inside = m_rect.containsPoint(convertToNodeSpace(touch->getLocation()));
    switch (m_owner->getStepType()) {
    case 2:
        if (!inside || !m_owner->isVisible())
            return true;
        m_owner->doGuidStepNext();
        return false;
    case 3:
        if (!m_owner->isVisible())
            return true;
        m_owner->doGuidStepNext();
        return !inside;
    default:
        return true;
    }
}
