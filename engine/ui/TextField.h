#pragma once

#include "engine/ui/Caption.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// One line that the player types. A tap gives it the keyboard; the return key, a touch elsewhere, or being hidden,
/// disabled or removed takes that away again.
class TextField : public Widget {
public:
    /// Each is sent after the change. `setString` sends none.
    enum class EventType { Attach, Detach, InsertText, DeleteBackward };
    using EventCallback = std::function<void(TextField* sender, EventType)>;

    static TextField* create() { return createObject<TextField>(); }

    TextField();
    [[nodiscard]] std::string getDescription() const override { return "TextField"; }

    /// UTF-8, cut to the maximum length.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_state.text; }
    /// In characters, not bytes; 0 for no limit.
    void setMaxLength(int characters);
    /// Shown faintly while the field is empty.
    void setPlaceholder(const std::string& text);
    void setPasswordEnabled(bool password);
    /// The text, its stars or the placeholder.
    [[nodiscard]] const std::string& getDisplayedString() const { return m_state.caption.getText(); }
    [[nodiscard]] const Caption& getCaption() const { return m_state.caption; }

    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setTextColor(Color3B color) { m_state.color = color; }

    void attachKeyboard();
    void detachKeyboard();
    [[nodiscard]] bool hasKeyboard() const { return m_keyboard->isEnabled(); }
    /// What typing does: appends as much as fits, without control characters.
    void insertText(const std::string& text);
    void deleteBackward();

    void addEventListener(EventCallback callback) { m_state.callback = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    [[nodiscard]] Size getNaturalSize() const override { return m_state.caption.getSize(); }
    void onClicked(Touch*) override { attachKeyboard(); }
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    struct State {
        std::string text;
        std::string placeholder;
        int maxLength = 0;
        bool password = false;
        Color3B color = colors::White;
        Caption caption;
        EventCallback callback;
    };

    void onTyped(const std::string& text);
    void refresh();

    State m_state;
    RefPtr<TextListener> m_keyboard = makeRef<TextListener>();
    /// Hears of touches elsewhere, even those that something swallows.
    RefPtr<TouchListener> m_touchWatcher = makeRef<TouchListener>();
    float m_blinkSeconds = 0;
};

} // namespace engine::ui
