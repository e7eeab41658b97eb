/*
 * Starts SDL, gives the director a renderer and shuts SDL down at the end. The constructor only
 * settles whether a display can be used. Opening comes later, once the director's view is filled
 * in, because the title and sizes are read from it.
 */
#include "desktop/Display.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

using namespace engine;

namespace {

// Without a screen SDL falls back to a driver whose windows nobody can see.
bool isInvisibleByAccident() {
    // Needs a started video subsystem: before that SDL returns null for the driver, and a string
    // cannot be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver();
    // A driver named by the hint was asked for, so it is accepted even though it shows nothing.
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace

Display::Display(bool headless) : m_headless(headless) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Headless runs take events too: an interrupt arrives as a request to quit, so the game gets to save.
    if (SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO) != 0)
        log("Cannot use the display (%s); try --headless", SDL_GetError());
    else if (!headless && isInvisibleByAccident())
        log("There is no display; try --headless");
    else
        m_available = true;
}

Display::~Display() {
    // The window goes before SDL_Quit, which ends the video subsystem; left to the member's own
    // destructor, it would go after.
    m_window.reset();
    SDL_Quit();
}

bool Display::open() {
    Director* director = Director::getInstance();
    const View& view = *director->getView();
    if (m_headless) {
        director->setRenderer(SdlRenderer::createOffscreen(view.designSize));
    } else {
        m_window.reset(SDL_CreateWindow(view.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(view.frameSize.width), static_cast<int>(view.frameSize.height),
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (m_window)
            director->setRenderer(SdlRenderer::createForWindow(m_window.get(), view.designSize));
    }
    // Without a window no renderer is set, so this check covers both failures.
    if (!director->getRenderer())
        log("Cannot draw: %s", SDL_GetError());
    return director->getRenderer() != nullptr;
}
