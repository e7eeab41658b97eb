#include "engine/ui/TextField.h"

#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/DrawList.h"

namespace engine::ui {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr float kCursorWidth = 2;
/// Lighter than what the player types, yet still readable (over 4.5:1 for dark ink on a light field).
constexpr Color4B kPlaceholderFade(colors::White, 170);

WeakPtr<TextField> lastAttached;

bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

} // namespace

TextField::TextField() {
    setTouchEnabled(true);
    m_keyboard->setEnabled(false);
    m_keyboard->onText = [this](const std::string& text) { onTyped(text); };
    m_keyboard->onDeleteBackward = [this] { deleteBackward(); };
    m_touchWatcher->onTouchBegan = [this](Touch* touch) {
        if (!hitTest(touch->getLocation()))
            detachKeyboard();
        return false;
    };
}

void TextField::onEnter() {
    Widget::onEnter();
    keepListening(m_keyboard);
    keepListening(m_touchWatcher, -1);
}

void TextField::onExit() {
    detachKeyboard();
    Widget::onExit();
}

void TextField::setString(const std::string& text) {
    const size_t limit = m_state.maxLength > 0 ? static_cast<size_t>(m_state.maxLength) : std::u32string::npos;
    m_state.text = encodeUtf8(decodeUtf8(text).substr(0, limit));
    refresh();
}

void TextField::setMaxLength(int characters) {
    m_state.maxLength = characters;
    setString(m_state.text);
}

void TextField::setPlaceholder(const std::string& text) {
    m_state.placeholder = text;
    refresh();
}

void TextField::setPasswordEnabled(bool password) {
    m_state.password = password;
    refresh();
}

void TextField::setFontName(const std::string& name) {
    m_state.caption.setSystemFontName(name);
    refresh();
}

void TextField::setFontSize(float size) {
    m_state.caption.setSystemFontSize(size);
    refresh();
}

void TextField::refresh() {
    const std::string shown = m_state.password ? std::string(decodeUtf8(m_state.text).size(), '*') : m_state.text;
    m_state.caption.setText(shown.empty() ? m_state.placeholder : shown);
    m_blinkSeconds = 0;
    updateSize();
}

void TextField::attachKeyboard() {
    if (hasKeyboard() || !isInteractive())
        return;
    const CallbackScope scope;
    if (TextField* other = std::exchange(lastAttached, this).get())
        other->detachKeyboard();
    m_keyboard->setEnabled(true);
    m_blinkSeconds = 0;
    scheduleUpdate();
    sendEvent(m_state.callback, this, EventType::Attach);
}

void TextField::detachKeyboard() {
    if (!hasKeyboard())
        return;
    m_keyboard->setEnabled(false);
    unscheduleUpdate();
    sendEvent(m_state.callback, this, EventType::Detach);
}

void TextField::update(float dt) {
    m_blinkSeconds = std::fmod(m_blinkSeconds + dt, kBlinkPeriod);
    if (!isInteractive())
        detachKeyboard();
}

void TextField::onTyped(const std::string& text) {
    const size_t lineEnd = text.find('\n');
    if (isInteractive())
        insertText(text.substr(0, lineEnd));
    if (lineEnd != text.npos)
        detachKeyboard();
}

void TextField::insertText(const std::string& text) {
    std::u32string typed = decodeUtf8(text);
    typed.erase(std::remove_if(typed.begin(), typed.end(), isControl), typed.end());
    const std::string before = getString();
    setString(before + encodeUtf8(typed));
    if (getString() != before)
        sendEvent(m_state.callback, this, EventType::InsertText);
}

void TextField::deleteBackward() {
    std::u32string characters = decodeUtf8(getString());
    if (characters.empty())
        return;
    characters.pop_back();
    setString(encodeUtf8(characters));
    sendEvent(m_state.callback, this, EventType::DeleteBackward);
}

void TextField::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Color4B ink = dimmed(tint) * m_state.color;
    const Size room = getContentSize();
    const Size text = m_state.caption.getSize();
    const bool empty = getString().empty();
    const float typedWidth = empty ? 0 : text.width;
    // While typing, a long text slides left to keep its end in view.
    const float left = hasKeyboard() ? std::min(0.0f, room.width - kCursorWidth - typedWidth) : 0;

    list.beginClip(toWorld, getBox());
    m_state.caption.draw(list, toWorld, {left, (room.height - text.height) / 2}, empty ? ink * kPlaceholderFade : ink);
    if (hasKeyboard() && m_blinkSeconds < kBlinkPeriod / 2) {
        const float height = m_state.caption.getSystemFontSize();
        list.addFill(toWorld, {left + typedWidth, (room.height - height) / 2, kCursorWidth, height}, ink);
    }
    list.endClip();
}

void TextField::copySpecialProperties(const Widget* model) {
    m_state = static_cast<const TextField*>(model)->m_state;
}

} // namespace engine::ui
