#pragma once

#include "engine/base/Handle.h"

#include <SDL_render.h>

#include <cstdint>

namespace engine {

/// Where the software renderer stretches, mirrors or turns the part of a picture that shows before it copies it onto
/// the canvas. It holds only what recent frames need: it grows at once to what a copy asks for, by half again up to
/// the canvas, so that a dialog that grows as it pops in does not make it anew at every frame; once a second of frames
/// since it grew, or since it was last weighed, has asked for less than half of it, it goes, and the next copy makes it
/// at its own size. A full-screen stretch on the title, or a drag on the map, would otherwise leave a canvas's worth
/// held in every scene after.
class SdlScratch {
public:
    /// Frames weighed together before an oversized buffer goes.
    static constexpr int kFramesWeighed = 60;

    /// No copy asks for more than `canvasWidth` × `canvasHeight`.
    SdlScratch(SDL_Renderer* renderer, int canvasWidth, int canvasHeight)
        : m_renderer(renderer), m_canvasWidth(canvasWidth), m_canvasHeight(canvasHeight) {}

    /// At least that large, open for writing until `unlock`; null where it cannot be made.
    SDL_Surface* lock(int width, int height);
    void unlock() { SDL_UnlockTexture(m_texture.get()); }
    [[nodiscard]] SDL_Texture* texture() const { return m_texture.get(); }

    /// After each frame.
    void endFrame();
    /// Lets the buffer go at once, as a screen is left under a cover.
    void letGo();
    [[nodiscard]] std::int64_t bytes() const { return static_cast<std::int64_t>(m_width) * m_height * 4; }

private:
    SDL_Renderer* m_renderer;
    int m_canvasWidth;
    int m_canvasHeight;
    Handle<SDL_Texture, SDL_DestroyTexture> m_texture;
    int m_width = 0;
    int m_height = 0;
    /// The most that the frames weighed so far asked for, and how many they are.
    int m_wantedWidth = 0;
    int m_wantedHeight = 0;
    int m_framesWeighed = 0;
};

} // namespace engine
