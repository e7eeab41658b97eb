#include "engine/media/SdlAudioBackend.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/media/MixerLibrary.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kVoiceCount = 32;
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4;

/// The device is opened in this format, and SDL2_mixer decodes every effect to it.
struct StereoFrame {
    Sint16 left;
    Sint16 right;
};

// Every sound comes from the one opened library, which outlives it.
const MixerLibrary& mixer() {
    return *MixerLibrary::get();
}
void freeChunk(Mix_Chunk* chunk) {
    mixer().freeChunk(chunk);
}
void freeMusic(Mix_Music* music) {
    mixer().freeMusic(music);
}
Mix_Chunk* loadChunk(const char* path) {
    return mixer().loadWav(path);
}
Mix_Music* loadMusic(const char* path) {
    return mixer().loadMusic(path);
}

using Chunk = Handle<Mix_Chunk, freeChunk>;
using Music = Handle<Mix_Music, freeMusic>;

// SDL2_mixer has no pitch control, so each playing gets its own resampled copy, with pan and gain worked in.
std::vector<StereoFrame> shape(const Mix_Chunk& sound, const EffectOptions& options) {
    const auto* source = reinterpret_cast<const StereoFrame*>(sound.abuf);
    const size_t sourceCount = sound.alen / sizeof(StereoFrame);
    const double step = std::clamp(options.pitch, kMinPitch, kMaxPitch);
    const float gain = std::clamp(options.gain, 0.0f, 1.0f);
    const float leftGain = gain * std::clamp(1 - options.pan, 0.0f, 1.0f);
    const float rightGain = gain * std::clamp(1 + options.pan, 0.0f, 1.0f);

    std::vector<StereoFrame> frames(static_cast<size_t>(static_cast<double>(sourceCount) / step));
    for (size_t index = 0; index < frames.size(); ++index) {
        const double position = static_cast<double>(index) * step;
        const auto whole = static_cast<size_t>(position);
        const auto between = static_cast<float>(position - static_cast<double>(whole));
        const StereoFrame& before = source[whole];
        const StereoFrame& after = source[std::min(whole + 1, sourceCount - 1)];
        frames[index] = {static_cast<Sint16>(std::lround(lerp<float>(before.left, after.left, between) * leftGain)),
                         static_cast<Sint16>(std::lround(lerp<float>(before.right, after.right, between) * rightGain))};
    }
    return frames;
}

/// Loaded files. They are kept by path, so a file that a hot update brings is loaded anew.
template <class Sound, auto Load>
class SoundCache {
public:
    /// Null for a file that cannot be played.
    typename Sound::pointer get(const std::string& name) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        const auto [entry, isNew] = m_sounds.try_emplace({name, path});
        if (isNew && !path.empty())
            entry->second.reset(Load(path.c_str()));
        if (isNew && !entry->second)
            logWarningf("Audio", "cannot play %s: %s", name.c_str(), path.empty() ? "no such file" : Mix_GetError());
        return entry->second.get();
    }

    void remove(const std::string& name) {
        m_sounds.erase({name, FileUtils::getInstance()->fullPathForFilename(name)});
    }

private:
    std::map<std::pair<std::string, std::string>, Sound> m_sounds;
};

// Without a sound card or a sound server, SDL's ALSA back end has libasound print a page of failures to stderr
// before SDL gives up. So the device is tried only where sound can be, or where the user chose a driver.
bool mayHaveSound() {
    for (const char* choice : {"SDL_AUDIODRIVER", "PULSE_SERVER"}) {
        if (std::getenv(choice))
            return true;
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            return true;
    }
    std::vector<std::string> places{"/etc/asound.conf", "/run/pulse/native"};
    if (const char* home = std::getenv("HOME"))
        places.push_back(std::string(home) + "/.asoundrc");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    for (const std::string& folder :
         {runtime ? std::string(runtime) : std::string(), format("/run/user/%u", getuid())}) {
        for (const char* server : {"/pulse/native", "/pipewire-0"})
            places.push_back(folder + server);
    }
    return std::any_of(places.begin(), places.end(),
                       [&](const std::string& place) { return std::filesystem::exists(place, ignored); });
}

class Device {
public:
    Device() {
        m_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        m_open = m_started && mixer().openAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
        if (m_open)
            mixer().allocateChannels(kVoiceCount);
        else
            logWarningf("Audio", "no sound device, playing silently: %s", SDL_GetError());
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (m_open)
            mixer().closeAudio();
        mixer().quit();
        if (m_started)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] bool isOpen() const { return m_open; }

private:
    bool m_started = false;
    bool m_open = false;
};

class SdlAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] bool hasDevice() const { return m_device.isOpen(); }

    void playEffect(const std::string& name, const EffectOptions& options) override {
        const Mix_Chunk* sound = m_effects.get(name);
        if (!sound)
            return;
        const int channel = pickChannel();
        Voice& voice = m_voices[channel];
        voice.chunk.reset();
        voice.frames = shape(*sound, options);
        voice.chunk.reset(mixer().quickLoadRaw(reinterpret_cast<Uint8*>(voice.frames.data()),
                                               static_cast<Uint32>(voice.frames.size() * sizeof(StereoFrame))));
        mixer().playChannel(channel, voice.chunk.get(), options.loop ? -1 : 0);
    }
    void stopAllEffects() override { mixer().haltChannel(-1); }
    void preloadEffect(const std::string& name) override { m_effects.get(name); }
    void unloadEffect(const std::string& name) override { m_effects.remove(name); }

    void playMusic(const std::string& name, bool loop) override {
        stopMusic();
        if (Mix_Music* music = m_music.get(name))
            mixer().playMusic(music, loop ? -1 : 1);
    }
    void stopMusic() override { mixer().haltMusic(); }
    void pauseMusic() override { mixer().pauseMusic(); }
    void resumeMusic() override { mixer().resumeMusic(); }
    void preloadMusic(const std::string& name) override { m_music.get(name); }
    [[nodiscard]] bool isMusicPlaying() const override {
        return mixer().playingMusic() && !mixer().pausedMusic();
    }

private:
    /// Freeing the chunk stops its channel, so it must go before the frames it plays.
    struct Voice {
        std::vector<StereoFrame> frames;
        Chunk chunk;
    };

    /// With every channel busy the oldest effect gives way.
    static int pickChannel() {
        const int idle = mixer().groupAvailable(-1);
        return idle >= 0 ? idle : std::max(mixer().groupOldest(-1), 0);
    }

    Device m_device;
    SoundCache<Chunk, loadChunk> m_effects;
    SoundCache<Music, loadMusic> m_music;
    std::array<Voice, kVoiceCount> m_voices;
};

} // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend() {
    if (!mayHaveSound()) {
        log("Audio: no sound device, playing silently: no sound card or sound server found");
        return nullptr;
    }
    // Opened only where sound can play; a missing library is logged there and leaves the game silent.
    if (!MixerLibrary::get())
        return nullptr;
    auto backend = std::make_unique<SdlAudioBackend>();
    return backend->hasDevice() ? std::move(backend) : nullptr;
}

} // namespace engine
