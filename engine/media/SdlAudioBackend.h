#pragma once

#include "engine/media/AudioBackend.h"

#include <memory>

namespace engine {

/// Sound through SDL2_mixer on the default device; null, with a log line, when there is none or the library cannot
/// be opened. One at a time.
/// A file that is missing or cannot be decoded is logged once and stays silent.
std::unique_ptr<AudioBackend> createSdlAudioBackend();

} // namespace engine
