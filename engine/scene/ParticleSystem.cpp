/*
 * Simulates particles and draws each as one quad. An update ages the living, drops the dead, moves
 * the rest and only then emits, so a newborn is first drawn at age 0. A config that orbits derives
 * the position from the age; otherwise velocity and position are stepped frame by frame. Positions
 * are relative to the emitter's world place at birth, which each particle keeps.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Algorithm.h"
#include "engine/core/Director.h"

namespace engine {
namespace {

Vec2 directionOf(float degrees) {
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

} // namespace

bool ParticleSystem::init(const std::string& plist) {
    m_config = ParticleConfig::load(plist).value_or(ParticleConfig());
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture)
        m_config.texture = texture;
}

void ParticleSystem::onEnter() {
    // Differs between effects, yet a run can be repeated.
    const Vec2 place = convertToWorldSpace({});
    const std::hash<float> hash;
    m_random.seed(Director::getInstance()->getTotalFrames() * 7919 + hash(place.x) * 31 + hash(place.y));
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    for (Particle& particle : m_particles)
        particle.age += dt;
    // The tolerance lets a particle die on time when rounding leaves its age just short of its
    // life.
    const auto isDead = [](const Particle& particle) { return particle.age >= particle.life - kTimeTolerance; };
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), isDead), m_particles.end());
    for (Particle& particle : m_particles)
        move(particle, dt);

    if (m_emitting) {
        // A negative duration never ends. Otherwise the frame that reaches the end still emits for
        // its whole `dt`, so a duration of 0 gives one frame of emission.
        const bool last = m_config.duration >= 0 && m_elapsed + dt >= m_config.duration - kTimeTolerance;
        emit(dt);
        m_elapsed += dt;
        m_emitting = !last;
    }
    // Stays last: removal may drop the last reference to this object, so no member may be touched
    // after it.
    if (m_autoRemove && !m_emitting && m_particles.empty())
        removeFromParent();
}

float ParticleSystem::roll(Varied varied) {
    // The remainder of 0 to 2000 becomes a factor from -1 to 1: value 10 with variance 4 gives 6
    // to 14. Each call takes one draw, so reordering the rolls changes a repeated run.
    return varied.value + varied.variance * (static_cast<float>(m_random() % 2001) / 1000 - 1);
}

void ParticleSystem::emit(float seconds) {
    // Fractions carry over: 30 a second at 60 frames a second owes half a particle a frame, so one
    // appears every second frame. The cap at the free places stops a full system from saving up a
    // burst.
    m_owed = std::min<double>(m_owed + m_config.emissionRate * seconds, m_config.maxParticles - getParticleCount());
    const Vec2 emitter = convertToWorldSpace({});
    for (; m_owed >= 1 - kTimeTolerance; --m_owed)
        m_particles.push_back(makeParticle(emitter));
}

ParticleSystem::Particle ParticleSystem::makeParticle(Vec2 emitterInWorld) {
    Particle particle;
    particle.emitterInWorld = emitterInWorld;
    // Kept above 0 because `now` divides by it.
    particle.life = std::max(roll(m_config.life), 0.001f);
    particle.size.from = std::max(roll(m_config.startSize), 0.0f);
    // A negative end size means that the particle keeps the size it was born with.
    particle.size.to = m_config.endSize.value < 0 ? particle.size.from : std::max(roll(m_config.endSize), 0.0f);
    particle.spin = {roll(m_config.startSpin), roll(m_config.endSpin)};
    for (size_t channel = 0; channel < particle.color.size(); ++channel) {
        particle.color[channel] = {std::clamp(roll(m_config.startColor[channel]), 0.0f, 1.0f),
                                   std::clamp(roll(m_config.endColor[channel]), 0.0f, 1.0f)};
    }

    const float angle = roll(m_config.angle);
    if (m_config.orbits) {
        // The end angle is the start plus the whole turn of a life: from 0 at 90 degrees a second
        // for 2 seconds, the span is 0 to 180.
        particle.angle = {angle, angle + roll(m_config.degreesPerSecond) * particle.life};
        particle.radius = {roll(m_config.startRadius), roll(m_config.endRadius)};
    } else {
        particle.position = {roll({0, m_config.positionVariance.x}), roll({0, m_config.positionVariance.y})};
        particle.velocity = directionOf(angle) * roll(m_config.speed);
        particle.radialAcceleration = roll(m_config.radialAcceleration);
        particle.tangentialAcceleration = roll(m_config.tangentialAcceleration);
    }
    // A step of 0 puts an orbiting particle on its circle at once; for the other kind it changes
    // nothing.
    move(particle, 0);
    return particle;
}

void ParticleSystem::move(Particle& particle, float dt) const {
    if (m_config.orbits) {
        particle.position = directionOf(particle.now(particle.angle)) * particle.now(particle.radius);
        return;
    }
    const float distance = particle.position.length();
    // At the emitter itself no direction is outwards; the zero vector avoids a division by 0 and
    // suspends both accelerations.
    const Vec2 outwards = distance > 0 ? particle.position / distance : Vec2();
    const Vec2 sideways(-outwards.y, outwards.x);
    // Velocity comes first, so this step's position already uses the new one.
    particle.velocity +=
        (m_config.gravity + outwards * particle.radialAcceleration + sideways * particle.tangentialAcceleration) * dt;
    particle.position += particle.velocity * dt;
}

void ParticleSystem::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Rect source({}, m_config.texture ? m_config.texture->getContentSize() : Size());
    for (const Particle& particle : m_particles) {
        const auto channel = [&](size_t index) { return toChannel(particle.now(particle.color[index]) * 255); };
        const float size = particle.now(particle.size);
        // The axes are the node's present ones, the origin is that of birth: turning or scaling
        // the node affects living particles, moving it does not.
        const Transform fromEmitter{toWorld.xAxis, toWorld.yAxis, particle.emitterInWorld};
        list.add(
            {fromEmitter * Transform::place(particle.position, particle.now(particle.spin), {size, size}, {0.5f, 0.5f}),
             m_config.texture, source, tint * Color4B(channel(0), channel(1), channel(2), channel(3)), m_config.blend});
    }
}

} // namespace engine
