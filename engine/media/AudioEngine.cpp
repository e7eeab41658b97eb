/*
 * Hands out the shared engine object through the Singleton helper.
 */
#include "engine/media/AudioEngine.h"

#include "engine/base/Singleton.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    return Singleton<AudioEngine>::get();
}

} // namespace engine
