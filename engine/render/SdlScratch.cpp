/*
 * Keeps one streaming texture for the software renderer's copies. `lock` grows it and notes the
 * largest width and height asked for, even when the buffer already fits, and `endFrame` weighs
 * those against what is held. The surface that `lock` gives belongs to the texture and ends with
 * `unlock`.
 */
#include "engine/render/SdlScratch.h"

#include <algorithm>

namespace engine {

SDL_Surface* SdlScratch::lock(int width, int height) {
    if (width < 1 || height < 1)
        return nullptr;
    m_wantedWidth = std::max(m_wantedWidth, width);
    m_wantedHeight = std::max(m_wantedHeight, height);
    if (!m_texture || width > m_width || height > m_height) {
        const auto grown = [](int wanted, int held, int most) {
            return std::max(wanted, std::min(held + held / 2, most));
        };
        // Held 200 wide on a canvas of 720, a copy 210 wide makes it 300, and one 400 wide makes
        // it 400. Neither side shrinks here.
        m_width = grown(width, m_width, m_canvasWidth);
        m_height = grown(height, m_height, m_canvasHeight);
        // The old one goes first, so that the two are never held together.
        m_texture.reset();
        m_texture.reset(
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_width, m_height));
        if (!m_texture)
            m_width = m_height = 0;
        // Weighed from here: made for this copy, it stays at least a second.
        m_framesWeighed = 0;
        m_wantedWidth = width;
        m_wantedHeight = height;
    }
    SDL_Surface* surface = nullptr;
    return m_texture && SDL_LockTextureToSurface(m_texture.get(), nullptr, &surface) == 0 ? surface : nullptr;
}

void SdlScratch::endFrame() {
    if (++m_framesWeighed < kFramesWeighed)
        return;
    // The widest and the tallest may come from different copies. A buffer exactly twice the need
    // stays.
    const std::int64_t wanted = static_cast<std::int64_t>(m_wantedWidth) * m_wantedHeight;
    if (wanted * 2 < static_cast<std::int64_t>(m_width) * m_height)
        letGo();
    m_framesWeighed = 0;
    m_wantedWidth = m_wantedHeight = 0;
}

void SdlScratch::letGo() {
    m_texture.reset();
    m_width = m_height = 0;
}

} // namespace engine
