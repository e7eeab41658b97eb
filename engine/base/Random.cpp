/*
 * Draws numbers from two separate generators, one for the game and one for what is merely shown,
 * through a shared range mapping. A fixed seed starts both, and `lrand48` too, from the same value
 * and turns later clock seeding into a no-op.
 */
#include "engine/base/Random.h"

#include "engine/base/Clock.h"
#include "engine/base/Singleton.h"

#include <cstdlib>

namespace engine {

namespace {

/// Uniform in [low, high]: the next output modulo the span, redrawn where that would bias.
int drawInt(std::mt19937& generator, int low, int high) {
    // An empty or reversed range gives `low` and uses up no output.
    if (high <= low)
        return low;
    constexpr std::int64_t outputs = std::int64_t{1} << 32;
    // 64 bits wide, as the full int range has a span of 2^32.
    const std::int64_t span = std::int64_t{high} - low + 1;
    std::int64_t draw = 0;
    // For 1 to 6 the span is 6 and 2^32 % 6 is 4, so the top four outputs are redrawn and each
    // remainder is left equally likely.
    do {
        draw = static_cast<std::int64_t>(generator());
    } while (draw >= outputs - outputs % span);
    return static_cast<int>(low + draw % span);
}

} // namespace

Random* Random::getInstance() {
    return Singleton<Random>::get();
}

void Random::setFixedSeed(std::uint32_t seed) {
    m_fixed = true;
    m_generator.seed(seed);
    m_shownGenerator.seed(seed);
    srand48(seed);
}

void Random::seedRand48FromClock() const {
    if (!m_fixed)
        srand48(Clock::getInstance()->nowSeconds());
}

int Random::nextInt(int low, int high) {
    return drawInt(m_generator, low, high);
}

int Random::nextShownInt(int low, int high) {
    return drawInt(m_shownGenerator, low, high);
}

float Random::nextFloat() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and nothing rounds up to
    // 1.
    return static_cast<float>(m_generator() >> 8) * 0x1p-24f;
}

} // namespace engine
