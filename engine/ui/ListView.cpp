/*
 * Keeps the items as children of the inner container, in z-order, and leaves lining them up to the
 * layout type that matches the direction. A click is matched against the items' boxes to find the
 * index for the callback.
 */
#include "engine/ui/ListView.h"

namespace engine::ui {

ListView::ListView() {
    ListView::setDirection(Direction::Vertical);
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    setLayoutType(isVertical() ? Type::Vertical : Type::Horizontal);
}

void ListView::insertItem(Node* item, int index) {
    index = std::clamp(index, 0, getItemCount());
    int place = 0;
    // Walks a copy of the children while their z-orders change. Inserting at 1 among three items
    // renumbers them 0, 2, 3 and leaves 1 free for the new one.
    for (Node* other : Children(getInnerContainer()->getChildren())) {
        place += place == index;
        other->setLocalZOrder(place++);
    }
    addChild(item, index);
}

Node* ListView::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? getInnerContainer()->getChildren()[index].get() : nullptr;
}

void ListView::onClicked(Touch* touch) {
    // A copy, so the callback may replace the listener while it runs.
    const ItemCallback callback = m_itemCallback;
    const Vec2 point = getInnerContainer()->convertToNodeSpace(touch->getLocation());
    for (int index = 0; callback && index < getItemCount(); ++index) {
        if (getItem(index)->getBoundingBox().containsPoint(point)) {
            callback(this, index);
            return;
        }
    }
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    m_itemCallback = static_cast<const ListView*>(model)->m_itemCallback;
}

} // namespace engine::ui
