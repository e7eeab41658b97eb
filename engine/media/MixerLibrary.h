#pragma once

#include <SDL_mixer.h>

namespace engine {

/// The SDL2_mixer functions the sound back end calls, found in the library when the back end is made: a headless run
/// never maps SDL2_mixer nor the synthesiser and decoders it pulls in. The header still gives the types.
struct MixerLibrary {
    /// Opened at the first call; null, with one line logged, when SDL2_mixer cannot be opened or lacks one of the
    /// functions. Lasts for the life of the process. Main thread only.
    static const MixerLibrary* get();

    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_PausedMusic) pausedMusic = nullptr;
};

} // namespace engine
