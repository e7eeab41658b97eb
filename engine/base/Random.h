#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The shared MT19937 generator, and the seeding of the C library's `lrand48`.
/// The mappings are spelled out here because those of <random> differ between standard libraries.
class Random {
public:
    static Random* getInstance();

    /// Seeds both generators and makes `seedRand48FromClock` leave them alone, so a run can be repeated.
    void setFixedSeed(std::uint32_t seed);
    /// `srand48` with the device clock, unless a fixed seed is set.
    void seedRand48FromClock() const;

    /// Uniform in [low, high], both included: the next output modulo the span, redrawn where that would bias.
    int nextInt(int low, int high);
    /// Uniform in [0, 1): the top 24 bits of the next output.
    float nextFloat();
    float nextFloat(float low, float high) { return low + (high - low) * nextFloat(); }
    /// As `nextInt`, from a stream of its own for what is only shown (a loading picture, a hint), so that showing
    /// it leaves the game's draws, and a seeded run's boards, as they were. The fixed seed seeds it too.
    int nextShownInt(int low, int high);

private:
    std::mt19937 m_generator{std::random_device{}()};
    std::mt19937 m_shownGenerator{std::random_device{}()};
    bool m_fixed = false;
};

} // namespace engine
