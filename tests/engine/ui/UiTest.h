#pragma once

#include "engine/ui/Layout.h"
#include "tests/support/RenderTest.h"

/// Helpers for placing widgets and aiming touches at them.
namespace uitest {

/// Gives the node that box in its parent, and adds it there.
template <class T>
T* place(T* node, engine::Node* parent, const engine::Rect& box) {
    node->setAnchorPoint({});
    node->setPosition(box.origin);
    node->setContentSize(box.size);
    parent->addChild(node);
    return node;
}

/// A touchable widget that counts its clicks in `clicks`.
inline engine::ui::Widget* addTarget(engine::Node* parent, const engine::Rect& box, int& clicks) {
    auto* widget = place(engine::ui::Widget::create(), parent, box);
    widget->setTouchEnabled(true);
    widget->addClickEventListener([&clicks](engine::ui::Widget*) { ++clicks; });
    return widget;
}

inline engine::Vec2 centerOf(const engine::Node* node) {
    return node->convertToWorldSpace(node->getContentSize().center());
}

/// The frames "red", "green" and "blue", each 40 x 40.
inline void addColorFrames() {
    makeFrame({40, 40}, engine::colors::Red, "red");
    makeFrame({40, 40}, engine::colors::Green, "green");
    makeFrame({40, 40}, engine::colors::Blue, "blue");
}

} // namespace uitest
