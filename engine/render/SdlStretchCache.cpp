#include "engine/render/SdlStretchCache.h"

namespace engine {

void SdlStretchCache::beginFrame() {
    ++m_frame;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->second.lastFrame + 1 >= m_frame && !entry->second.picture.isDestroyed()) {
            ++entry;
            continue;
        }
        m_pixelsKept -= entry->second.pixels;
        entry = m_entries.erase(entry);
    }
}

SDL_Texture* SdlStretchCache::find(Texture2D* picture, SDL_Texture* uploaded, const Look& look) {
    const std::int64_t pixels = static_cast<std::int64_t>(look.width) * look.height;
    if (pixels > kLargestLook)
        return nullptr;
    auto [found, added] = m_entries.try_emplace({picture, look});
    Entry& entry = found->second;
    if (!added && !entry.picture.refersTo(picture)) {
        // Another picture at a dead one's address.
        m_pixelsKept -= entry.pixels;
        entry = {};
        added = true;
    }
    const bool shownBefore = !added && entry.lastFrame + 1 >= m_frame;
    entry.picture = picture;
    entry.lastFrame = m_frame;
    if (!entry.copy && shownBefore && m_pixelsKept + pixels <= kPixelBudget) {
        entry.copy = make(uploaded, look);
        entry.pixels = entry.copy ? pixels : 0;
        m_pixelsKept += entry.pixels;
    }
    return entry.copy.get();
}

Handle<SDL_Texture, SDL_DestroyTexture> SdlStretchCache::make(SDL_Texture* uploaded, const Look& look) const {
    Uint32 format = 0;
    if (look.width < 1 || look.height < 1 || SDL_QueryTexture(uploaded, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    Handle<SDL_Texture, SDL_DestroyTexture> copy(
        SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, look.width, look.height));
    if (!copy)
        return nullptr;
    SDL_Texture* const drawingTo = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(m_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);

    SDL_SetRenderTarget(m_renderer, copy.get());
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // The picture's own pixels, alpha and all: the copy is blended and tinted when it is drawn.
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
    const bool turned = look.degrees == 90;
    const SDL_Rect target =
        turned ? SDL_Rect{look.width, 0, look.height, look.width} : SDL_Rect{0, 0, look.width, look.height};
    constexpr SDL_Point corner{0, 0};
    const bool drawn = (look.degrees == 0 && look.flip == SDL_FLIP_NONE
                            ? SDL_RenderCopy(m_renderer, uploaded, &look.source, &target)
                            : SDL_RenderCopyEx(m_renderer, uploaded, &look.source, &target, look.degrees, &corner,
                                               static_cast<SDL_RendererFlip>(look.flip))) == 0;

    SDL_SetRenderTarget(m_renderer, drawingTo);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    return drawn ? std::move(copy) : nullptr;
}

} // namespace engine
