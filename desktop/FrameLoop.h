#pragma once

#include "desktop/InputScript.h"
#include "desktop/Options.h"
#include "desktop/SdlInput.h"
#include "engine/core/Application.h"

#include <chrono>

/// Drives a launched application frame by frame, and tells it when its window is minimised and restored.
class FrameLoop {
public:
    FrameLoop(engine::Application& application, const Options& options, InputScript script);

    /// Until the window is closed, the game ends itself or the frame limit is reached.
    void run();
    /// The application hears of each change once, however often the window system reports it.
    void setInBackground(bool inBackground);

private:
    using Time = std::chrono::steady_clock::time_point;

    [[nodiscard]] bool isFinished() const;
    void handleEvents();
    void handle(const SDL_Event& event);
    /// Returns the length of the frame in seconds.
    float waitForNextFrame();
    void runFrame(float dt);

    engine::Application& m_application;
    const Options& m_options;
    InputScript m_script;
    SdlInput m_input;
    std::uint64_t m_frameCount = 0;
    double m_gameSeconds = 0;
    Time m_lastFrame;
    Time m_nextFrame;
    bool m_inBackground = false;
    bool m_closed = false;
};
