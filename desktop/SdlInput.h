#pragma once

#include "engine/core/Input.h"

#include <SDL_events.h>

/// Turns the window's mouse and keyboard into the director's input: the left button is the one finger, Escape and
/// Backspace are the back key, and while a text field has the focus the keyboard types into it.
class SdlInput {
public:
    void handle(const SDL_Event& event);

private:
    void onWindowEvent(const SDL_WindowEvent& event);
    void onMouseButton(const SDL_MouseButtonEvent& event);
    void onKeyDown(const SDL_KeyboardEvent& event);
    void postTouch(engine::InputEvent::Type phase, int x, int y);

    bool m_touching = false;
    /// The key that went down as the back key. One that went down in a text field stays harmless until it is up.
    SDL_Keycode m_backKey = SDLK_UNKNOWN;
};
