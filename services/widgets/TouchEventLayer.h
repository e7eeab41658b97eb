#pragma once

#include "engine/scene/Layer.h"

/// The idle watcher: kept in the scene for the whole run, it sees every touch before any screen does, without
/// taking it, and asks for an interstitial advertisement after half a minute without one.
class touchEventLayer : public engine::Layer {
public:
    static constexpr int kPriority = -129;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kIdleSeconds = 30.0f;

    static touchEventLayer* create() { return engine::createObject<touchEventLayer>(); }

    bool init() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void mupdate(float dt);

    [[nodiscard]] float getIdleSeconds() const { return m_idleSeconds; }

private:
    float m_idleSeconds = 0;
};
