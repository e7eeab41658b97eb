#pragma once

#include "engine/core/Application.h"

/// What the game does at launch and when the player leaves it or comes back.
class AppDelegate final : public engine::Application {
public:
    [[nodiscard]] engine::SurfaceAttributes getSurfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
