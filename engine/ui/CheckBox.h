#pragma once

#include "engine/ui/ImageView.h"

namespace engine::ui {

/// A picture that a tap ticks and unticks. The tick is drawn at its own size, in the middle.
class CheckBox : public ImageView {
public:
    /// Sent for taps, not for `setSelected`.
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(CheckBox* sender, EventType)>;

    static CheckBox* create() { return createObject<CheckBox>(); }

    CheckBox() { setTouchEnabled(true); }
    [[nodiscard]] std::string getDescription() const override { return "CheckBox"; }

    void loadTickTexture(const std::string& name, TextureSource source = TextureSource::File) {
        m_state.tick.load(name, source);
    }
    void setSelected(bool selected) { m_state.selected = selected; }
    [[nodiscard]] bool isSelected() const { return m_state.selected; }
    void addEventListener(EventCallback callback) { m_state.callback = std::move(callback); }

protected:
    void onClicked(Touch* touch) override;
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    struct State {
        Picture tick;
        bool selected = false;
        EventCallback callback;
    };

    State m_state;
};

} // namespace engine::ui
