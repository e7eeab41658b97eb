#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

/// A value that each particle draws for itself, within `variance` to either side.
struct Varied {
    float value = 0;
    float variance = 0;
};

/// The content of a particle ".plist" (docs/animation-format.md). Angles are in degrees, times in seconds.
struct ParticleConfig {
    /// None, with a log line, when the file is missing or damaged.
    static std::optional<ParticleConfig> load(const std::string& name);

    int maxParticles = 0;
    /// How long it emits; negative is for ever.
    float duration = 0;
    float emissionRate = 0;
    Varied life;
    /// Anticlockwise from the right.
    Varied angle;
    Vec2 positionVariance;
    Varied startSize;
    /// A negative value keeps the start size.
    Varied endSize;
    Varied startSpin;
    Varied endSpin;
    /// Red, green, blue and alpha from 0 to 1.
    std::array<Varied, 4> startColor;
    std::array<Varied, 4> endColor;

    /// Particles circle the emitter instead of flying off.
    bool orbits = false;
    Varied speed;
    Vec2 gravity;
    Varied radialAcceleration;
    Varied tangentialAcceleration;
    Varied startRadius;
    Varied endRadius;
    Varied degreesPerSecond;

    BlendMode blend = BlendMode::Normal;
    /// Null draws plain squares.
    RefPtr<Texture2D> texture;
};

} // namespace engine
