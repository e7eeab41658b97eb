#pragma once

#include "engine/base/Handle.h"

#include <SDL_video.h>

/// Where the game is shown: a window, or when headless a surface in memory. Must outlive the director's renderer.
class Display {
public:
    explicit Display(bool headless);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// False, with a log line, when there is no screen to put a window on.
    [[nodiscard]] bool isAvailable() const { return m_available; }
    /// Gives the director a renderer for the view that the game has set up. False, with a log line, on failure.
    bool open();

private:
    bool m_headless;
    bool m_available = false;
    engine::Handle<SDL_Window, SDL_DestroyWindow> m_window;
};
