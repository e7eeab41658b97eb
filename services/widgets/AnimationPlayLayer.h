#pragma once

#include "engine/scene/LayerColor.h"

#include <string>

/// Plays one skeletal animation over a black screen above everything else, then takes itself away. A looping
/// movement ends with its first round, so the layer never stays for good.
class AnimationPlayLayer : public engine::LayerColor {
public:
    static constexpr int kZOrder = 88888888;
    static constexpr int kArmatureZOrder = 888;

    static AnimationPlayLayer* create() { return engine::createObject<AnimationPlayLayer>(); }
    ~AnimationPlayLayer() override;

    /// Also adds it to the running scene.
    bool init() override;
    /// Plays the movement named like the armature.
    void loadAnimation(const std::string& armatureName, const std::string& file);
    void doneCallback() {}

private:
    std::string m_armatureFile;
};
