#include "engine/base/Random.h"

#include "engine/base/Clock.h"
#include "engine/base/Singleton.h"

#include <cstdlib>

namespace engine {

Random* Random::getInstance() {
    return Singleton<Random>::get();
}

void Random::setFixedSeed(std::uint32_t seed) {
    m_fixed = true;
    m_generator.seed(seed);
    srand48(seed);
}

void Random::seedRand48FromClock() const {
    if (!m_fixed)
        srand48(Clock::getInstance()->nowSeconds());
}

int Random::nextInt(int low, int high) {
    if (high <= low)
        return low;
    constexpr std::int64_t outputs = std::int64_t{1} << 32;
    const std::int64_t span = std::int64_t{high} - low + 1;
    std::int64_t draw = 0;
    do {
        draw = static_cast<std::int64_t>(m_generator());
    } while (draw >= outputs - outputs % span);
    return static_cast<int>(low + draw % span);
}

float Random::nextFloat() {
    return static_cast<float>(m_generator() >> 8) * 0x1p-24f;
}

} // namespace engine
