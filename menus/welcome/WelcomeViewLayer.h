#pragma once

#include "engine/scene/LayerColor.h"
#include "engine/core/Scene.h"

/// The start-up screen: shows the title and loads the configuration. There is no world map to lead on to yet.
class WelcomeViewLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 724124;
    static constexpr int kZOrder = 1000000;

    /// The one scene of the run, holding this screen.
    static engine::Scene* scene();
    static WelcomeViewLayer* create() { return engine::createObject<WelcomeViewLayer>(); }

    /// Wakes the feature managers and reads the configuration files; only the first call does anything.
    static void loadConfig();

    /// Asks the host to remind the player when the energy is full again.
    static void AddPowerFullNotification();
    /// 0 when it is full now.
    [[nodiscard]] static int GetRecoveryFullPowerMinutes();

    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    void addTitle();
};
