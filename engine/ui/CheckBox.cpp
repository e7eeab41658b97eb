/*
 * Flips its state on each click and draws the tick over the inherited picture while selected.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

void CheckBox::onClicked(Touch*) {
    // Flipped before the event goes out, so a callback that asks `isSelected` already sees the new
    // state.
    setSelected(!isSelected());
    sendEvent(m_state.callback, this, isSelected() ? EventType::Selected : EventType::Unselected);
}

void CheckBox::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    ImageView::draw(list, toWorld, tint);
    if (isSelected())
        m_state.tick.drawCentered(list, toWorld, getBox().center(), dimmed(tint));
}

void CheckBox::copySpecialProperties(const Widget* model) {
    ImageView::copySpecialProperties(model);
    m_state = static_cast<const CheckBox*>(model)->m_state;
}

} // namespace engine::ui
