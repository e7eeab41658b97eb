#pragma once

#include "engine/core/Input.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

/// The desktop program's game inside this process: launched on a data folder, advanced frame by frame on the manual
/// clock of a headless run, given one input event a frame. Nothing is drawn until a picture is asked for, which keeps
/// the frames cheap.
class GameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    /// Each launch starts at 2024-03-15 12:00:00 UTC.
    static constexpr std::int64_t kStartTime = 1'710'504'000;

    struct Launch {
        std::string dataFolder;
        /// Searched in order; the last is the root.
        std::vector<std::string> resourceFolders;
        /// Opens this level at launch, as `--level` does.
        std::optional<int> level;
        std::uint32_t seed = 1;
    };

    GameDriver() = default;
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;
    ~GameDriver() { finish(); }

    /// False, with the reason on the error stream, when the game does not start.
    bool launch(const Launch& launch, const std::string& savedGame);
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Sends the game to the background, as closing the window does, and shuts the engine down.
    void finish();

    /// Each takes a frame of its own, as in the program.
    void post(const std::vector<engine::InputEvent>& events);
    /// Runs frames until the posted events are delivered and `seconds` more have passed.
    void run(float seconds);
    [[nodiscard]] double seconds() const { return m_seconds; }

private:
    void frame();

    std::deque<engine::InputEvent> m_pending;
    double m_seconds = 0;
    bool m_running = false;
};

/// Writes the entries of a saved-game fixture into the store of the data folder in use. docs/screens.md gives the
/// format. False, with the line on the error stream, when one cannot be read.
bool writeSavedGame(const std::string& path);
