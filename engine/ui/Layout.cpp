/*
 * Paints a background behind its children and lines them up in a column or a row. Setters and
 * changes of size or children only request a layout; many requests before the next main-thread run
 * lead to one `doLayout`. Outside the scene the request waits for `onEnter`.
 */
#include "engine/ui/Layout.h"

#include "engine/base/WeakPtr.h"
#include "engine/core/MainThread.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

Layout::Layout() {
    setAnchorPoint({});
}

void Layout::setBackgroundImage(const std::string& name, TextureSource source) {
    m_style.picture.load(name, source);
}

void Layout::setLayoutType(Type type) {
    m_style.type = type;
    requestDoLayout();
}

void Layout::setSpacing(float spacing) {
    m_style.spacing = spacing;
    requestDoLayout();
}

void Layout::setGravity(Gravity gravity) {
    m_style.gravity = gravity;
    requestDoLayout();
}

void Layout::copyStyle(const Layout& model) {
    m_style = model.m_style;
    requestDoLayout();
}

void Layout::requestDoLayout() {
    // The flag is set even when not running, so that `onEnter` finds the request.
    if (std::exchange(m_layoutRequested, true) || !isRunning())
        return;
    // Not part of drawing, which a headless run skips, and not a timer, which the engine's pause holds.
    runOnMainThread([self = WeakPtr<Layout>(this)] {
        if (Layout* layout = self.get())
            layout->layOutIfNeeded();
    });
}

void Layout::layOutIfNeeded() {
    // Cleared before the work, so a request made during `doLayout` counts as a new one.
    if (std::exchange(m_layoutRequested, false))
        doLayout();
}

void Layout::onEnter() {
    Widget::onEnter();
    layOutIfNeeded();
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    requestDoLayout();
}

void Layout::doLayout() {
    if (getLayoutType() == Type::Absolute)
        return;
    const Size room = getContentSize();
    const float across = m_style.gravity == Gravity::Start ? 0 : m_style.gravity == Gravity::Center ? 0.5f : 1;
    float along = 0;
    for (Node* child : getChildren()) {
        const Rect box = child->getBoundingBox();
        const Vec2 slack(room.width - box.size.width, room.height - box.size.height);
        const bool column = getLayoutType() == Type::Vertical;
        // y grows upwards, so a column starts at the top slack and a row turns `across` round. In
        // a centred 200 by 300 column with spacing 10, two 50 by 40 children get the corners (75,
        // 260) and (75, 210).
        const Vec2 corner = column ? Vec2(slack.x * across, slack.y - along) : Vec2(along, slack.y * (1 - across));
        // Moves the child by the gap between its box and the wanted corner, so its anchor and
        // scale need no separate handling.
        child->setPosition(child->getPosition() + corner - box.origin);
        along += (column ? box.size.height : box.size.width) + m_style.spacing;
    }
}

float Layout::measureLine() const {
    float length = 0;
    for (const Node* child : getChildren()) {
        const Size size = child->getBoundingBox().size;
        length += (getLayoutType() == Type::Vertical ? size.height : size.width) + m_style.spacing;
    }
    // The loop adds a spacing after the last child too: three of 40 with spacing 10 make 150, less
    // 10 is 140.
    return getChildren().empty() ? 0 : length - m_style.spacing;
}

void Layout::drawTree(DrawList& list, const Transform& toWorld, Color4B tint) {
    // The background comes first, so that even children with a negative z-order lie on it.
    const Rect box = getBox();
    list.addFill(toWorld, box, m_style.color * dimmed(tint));
    m_style.picture.draw(list, toWorld, box, dimmed(tint));
    if (m_style.clipping)
        list.beginClip(toWorld, box);
    Widget::drawTree(list, toWorld, tint);
    if (m_style.clipping)
        list.endClip();
}

void Layout::copySpecialProperties(const Widget* model) {
    copyStyle(*static_cast<const Layout*>(model));
}

} // namespace engine::ui
