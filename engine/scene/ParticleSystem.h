#pragma once

#include "engine/core/Node.h"
#include "engine/media/ParticleConfig.h"

#include <random>

namespace engine {

/// Emits particles from its origin while it is in the running scene. Particles stay behind when the emitter moves on,
/// which is what makes a trail.
class ParticleSystem : public Node {
public:
    /// A file that cannot be loaded is logged and gives a system that is finished at once.
    static ParticleSystem* create(const std::string& plist) { return createObject<ParticleSystem>(plist); }
    bool init(const std::string& plist);

    /// Replaces the file's picture; null leaves it.
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return m_config.texture; }
    /// Removes the node in the frame in which the emission is over and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }

    /// Ends the emission; living particles play out.
    void stopSystem() { m_emitting = false; }
    [[nodiscard]] bool isActive() const { return m_emitting; }
    [[nodiscard]] int getParticleCount() const { return static_cast<int>(m_particles.size()); }

    void onEnter() override;
    void update(float dt) override;

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;

private:
    /// A value at birth and at death.
    struct Span {
        float from = 0;
        float to = 0;
    };

    struct Particle {
        Vec2 emitterInWorld;
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        Span angle, radius, size, spin;
        std::array<Span, 4> color;

        [[nodiscard]] float now(Span span) const { return span.from + (span.to - span.from) * (age / life); }
    };

    float roll(Varied varied);
    void emit(float seconds);
    Particle makeParticle(Vec2 emitterInWorld);
    void move(Particle& particle, float dt) const;

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    /// Its own generator: decoration must not change the game's draws.
    std::minstd_rand m_random;
    double m_elapsed = 0;
    double m_owed = 0;
    bool m_emitting = true;
    bool m_autoRemove = false;
};

} // namespace engine
