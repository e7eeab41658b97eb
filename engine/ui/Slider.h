#pragma once

#include "engine/ui/LoadingBar.h"

namespace engine::ui {

/// A bar that the player sets by touching it: a track behind the filled share and a knob at its end. It starts empty.
class Slider : public LoadingBar {
public:
    /// Sent for touches, not for `setPercent`.
    enum class EventType { PercentChanged };
    using EventCallback = std::function<void(Slider* sender, EventType)>;

    static Slider* create() { return createObject<Slider>(); }

    Slider();
    [[nodiscard]] std::string getDescription() const override { return "Slider"; }

    void loadTrackTexture(const std::string& name, TextureSource source = TextureSource::File);
    void loadKnobTexture(const std::string& name, TextureSource source = TextureSource::File);
    void addEventListener(EventCallback callback) { m_parts.callback = std::move(callback); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

protected:
    [[nodiscard]] Size getNaturalSize() const override;
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    struct Parts {
        Picture track;
        Picture knob;
        EventCallback callback;
    };

    /// Between a share counted from the left and one counted in the bar's direction, either way.
    [[nodiscard]] float oriented(float share) const;
    void slideTo(const Touch& touch);

    Parts m_parts;
};

} // namespace engine::ui
