/*
 * Makes SDL events by hand: a window event is a typed event with its new size in data1 and data2.
 */
#pragma once

#include <SDL_events.h>

inline SDL_Event eventOfType(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

inline SDL_Event windowEvent(SDL_WindowEventID change, int width = 0, int height = 0) {
    SDL_Event event = eventOfType(SDL_WINDOWEVENT);
    event.window.event = change;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}
