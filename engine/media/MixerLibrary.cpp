/*
 * Fills a table of SDL2_mixer functions at run time, all or nothing. The first request does the
 * work and its outcome is kept, so later requests return the same pointer or the same null.
 */
#include "engine/media/MixerLibrary.h"

#include "engine/base/SharedLibrary.h"

#include <optional>

namespace engine {
namespace {

std::optional<MixerLibrary> load() {
    // The addresses found here are used long after this local object is gone, so they rely on the
    // library staying mapped.
    const SharedLibrary library("Audio", "libSDL2_mixer-2.0.so.0");
    MixerLibrary mix;
    // The chain stops at the first function not found, and the partly filled table is then
    // discarded.
    const bool complete =
        library.find("Mix_OpenAudioDevice", mix.openAudioDevice) &&
        library.find("Mix_AllocateChannels", mix.allocateChannels) && library.find("Mix_CloseAudio", mix.closeAudio) &&
        library.find("Mix_Quit", mix.quit) && library.find("Mix_LoadWAV", mix.loadWav) &&
        library.find("Mix_LoadMUS", mix.loadMusic) && library.find("Mix_QuickLoad_RAW", mix.quickLoadRaw) &&
        library.find("Mix_FreeChunk", mix.freeChunk) && library.find("Mix_FreeMusic", mix.freeMusic) &&
        library.find("Mix_PlayChannel", mix.playChannel) && library.find("Mix_HaltChannel", mix.haltChannel) &&
        library.find("Mix_GroupAvailable", mix.groupAvailable) && library.find("Mix_GroupOldest", mix.groupOldest) &&
        library.find("Mix_PlayMusic", mix.playMusic) && library.find("Mix_HaltMusic", mix.haltMusic) &&
        library.find("Mix_PauseMusic", mix.pauseMusic) && library.find("Mix_ResumeMusic", mix.resumeMusic) &&
        library.find("Mix_PlayingMusic", mix.playingMusic) && library.find("Mix_PausedMusic", mix.pausedMusic);
    return complete ? std::optional(mix) : std::nullopt;
}

} // namespace

const MixerLibrary* MixerLibrary::get() {
    // A failure is remembered too: an empty optional is not loaded again.
    static const std::optional<MixerLibrary> opened = load();
    return opened ? &*opened : nullptr;
}

} // namespace engine
