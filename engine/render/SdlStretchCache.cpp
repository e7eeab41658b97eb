/*
 * Keeps ready-made copies of pictures in the looks they are drawn in, counted by frames.
 * `beginFrame` moves the count on and drops stale entries; `find` then notes each look asked for
 * and makes its copy once the look comes again soon enough and the pixel budget allows. Null from
 * `find` is an ordinary answer, after which the caller draws the picture itself. `m_pixelsKept` is
 * the sum over the entries, so whatever removes or resets one must subtract its pixels.
 */
#include "engine/render/SdlStretchCache.h"

#include <algorithm>

namespace engine {

// A look last shown in frame 7 is still there in frame 8, where it can earn or reuse its copy, and
// goes as frame 9 begins.
void SdlStretchCache::beginFrame() {
    ++m_frame;
    dropShownBefore(m_frame - 1, false);
}

void SdlStretchCache::letGoOfUnshown() {
    dropShownBefore(m_frame, true);
}

// Marks the entries there are now; a look first asked for later starts unmarked.
void SdlStretchCache::holdAsOnlyCopies(const Texture2D* picture, bool only) {
    for (auto& [key, entry] : m_entries) {
        if (key.first == picture)
            entry.onlyCopy = only;
    }
}

void SdlStretchCache::dropShownBefore(std::uint64_t frame, bool onlyCopiesToo) {
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        // Held copies outlast their frame, but not their picture: a destroyed one loses its
        // entries whatever their age or mark.
        const bool kept = entry->second.lastFrame >= frame || (entry->second.onlyCopy && !onlyCopiesToo);
        if (kept && !entry->second.picture.isDestroyed()) {
            ++entry;
            continue;
        }
        m_pixelsKept -= entry->second.pixels;
        entry = m_entries.erase(entry);
    }
}

// Unlike `find`, adds no entry and makes nothing. The key is a bare address, which a new picture
// may have taken over, so the weak pointer must confirm whose copy it is.
SDL_Texture* SdlStretchCache::findKept(const Texture2D* picture, const Look& look) {
    const auto found = m_entries.find({picture, look});
    if (found == m_entries.end() || !found->second.copy || !found->second.picture.refersTo(picture))
        return nullptr;
    found->second.lastFrame = m_frame;
    return found->second.copy.get();
}

bool SdlStretchCache::keepsLookOf(const Texture2D* picture) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [picture](const auto& entry) {
        return entry.first.first == picture && entry.second.copy && entry.second.picture.refersTo(picture);
    });
}

bool SdlStretchCache::keepsOnlyBlownUpLooksOf(const Texture2D* picture) const {
    const Size size = picture->getContentSize();
    // For a picture of 100 × 100, a look of 200 × 200 counts as blown up; one of 100 × 100 does
    // not and settles the answer as false. With no copies the answer is false too.
    const auto own = static_cast<std::int64_t>(size.width * size.height);
    bool any = false;
    for (const auto& [key, entry] : m_entries) {
        if (key.first != picture || !entry.copy || !entry.picture.refersTo(picture))
            continue;
        if (static_cast<std::int64_t>(key.second.width) * key.second.height <= own)
            return false;
        any = true;
    }
    return any;
}

SDL_Texture* SdlStretchCache::find(Texture2D* picture, SDL_Texture* uploaded, const Look& look) {
    // Too large a look leaves no entry at all, so it never takes from the budget.
    const std::int64_t pixels = static_cast<std::int64_t>(look.width) * look.height;
    if (pixels > kLargestLook)
        return nullptr;
    auto [found, added] = m_entries.try_emplace({picture, look});
    Entry& entry = found->second;
    if (!added && !entry.picture.refersTo(picture)) {
        // Another picture at a dead one's address.
        m_pixelsKept -= entry.pixels;
        entry = {};
        // Counts as a first showing, so the old entry's frame cannot earn the new picture a copy.
        added = true;
    }
    // Read before `lastFrame` is overwritten below. A look last asked for in frame 7 gets its copy
    // in frame 8; a second request within one frame is enough as well.
    const bool shownBefore = !added && entry.lastFrame + 1 >= m_frame;
    entry.picture = picture;
    entry.lastFrame = m_frame;
    // Without room in the budget the entry stays with no copy, and later requests try again. The
    // same goes for a copy that could not be made, which counts for no pixels.
    if (!entry.copy && shownBefore && m_pixelsKept + pixels <= kPixelBudget) {
        entry.copy = make(uploaded, look);
        entry.pixels = entry.copy ? pixels : 0;
        m_pixelsKept += entry.pixels;
    }
    return entry.copy.get();
}

void SdlStretchCache::mirror(SDL_Surface& surface, const SDL_Rect& area, int flip) {
    auto* const rows = static_cast<std::uint8_t*>(surface.pixels);
    // The pitch is in bytes and may exceed the row's pixels, so rows are stepped in bytes before
    // the cast.
    const auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(rows + y * surface.pitch) + area.x; };
    if (flip & SDL_FLIP_HORIZONTAL) {
        for (int y = area.y; y < area.y + area.h; ++y)
            std::reverse(row(y), row(y) + area.w);
    }
    if (flip & SDL_FLIP_VERTICAL) {
        // Of five rows, 0 swaps with 4 and 1 with 3; the middle one stays.
        for (int top = area.y, bottom = area.y + area.h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + area.w, row(bottom));
    }
}

Handle<SDL_Texture, SDL_DestroyTexture> SdlStretchCache::make(SDL_Texture* uploaded, const Look& look) const {
    if (look.width < 1 || look.height < 1)
        return nullptr;
    return look.degrees == 0 ? makeUnturned(uploaded, look) : makeTurned(uploaded, look);
}

bool SdlStretchCache::drawLook(SDL_Surface& from, const SDL_Rect& source, SDL_Surface& into, const SDL_Rect& area,
                               int flip) {
    // Pixels are moved as whole 32-bit values with no conversion, so both sides must have this one
    // format.
    if (from.format->format != SDL_PIXELFORMAT_ARGB8888 || into.format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // The stretch cannot mirror, so that is done afterwards, in place and within `area` alone.
    if (source.w != area.w || source.h != area.h) {
        if (SDL_SoftStretchLinear(&from, &source, &into, &area) != 0)
            return false;
        mirror(into, area, flip);
        return true;
    }
    // Only mirrored: each row read once, the right way round, straight into its place.
    for (int y = 0; y < area.h; ++y) {
        // With a source of four rows from 10, a vertical flip reads row 13 for the first line and
        // row 10 for the last.
        const int line = flip & SDL_FLIP_VERTICAL ? source.y + source.h - 1 - y : source.y + y;
        const auto* read = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from.pixels) +
                                                                  line * from.pitch) +
                           source.x;
        auto* write =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(into.pixels) + (area.y + y) * into.pitch) +
            area.x;
        if (flip & SDL_FLIP_HORIZONTAL)
            std::reverse_copy(read, read + area.w, write);
        else
            std::copy_n(read, area.w, write);
    }
    return true;
}

Handle<SDL_Texture, SDL_DestroyTexture> SdlStretchCache::makeUnturned(SDL_Texture* uploaded, const Look& look) const {
    Handle<SDL_Texture, SDL_DestroyTexture> copy(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                   SDL_TEXTUREACCESS_STREAMING, look.width,
                                                                   look.height));
    SDL_Surface* into = nullptr;
    if (!copy || SDL_LockTextureToSurface(copy.get(), nullptr, &into) != 0)
        return nullptr;
    SDL_Surface* pixels = nullptr;
    // SDL locks only streaming textures; where `uploaded` cannot be locked, `pixels` stays null,
    // nothing is drawn and the result is null.
    const bool made = SDL_LockTextureToSurface(uploaded, nullptr, &pixels) == 0 &&
                      drawLook(*pixels, look.source, *into, {0, 0, look.width, look.height}, look.flip);
    if (pixels)
        SDL_UnlockTexture(uploaded);
    // Both locks end before the copy is handed on: unlocking is what brings the written pixels
    // into the texture.
    SDL_UnlockTexture(copy.get());
    return made ? std::move(copy) : nullptr;
}

Handle<SDL_Texture, SDL_DestroyTexture> SdlStretchCache::makeTurned(SDL_Texture* uploaded, const Look& look) const {
    Uint32 format = 0;
    if (SDL_QueryTexture(uploaded, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    Handle<SDL_Texture, SDL_DestroyTexture> copy(
        SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, look.width, look.height));
    if (!copy)
        return nullptr;
    // Copies are made in the middle of a frame, so the target and the clip are noted here and put
    // back below, also when the drawing fails. The clip must be read before the switch, because
    // SDL resets it for a texture target.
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
    // The look's size is that of the turned picture, so the unturned target has its sides swapped
    // and starts at the right edge. For a look of 30 × 50 it is 50 wide and 30 high at x = 30; a
    // quarter turn clockwise about its top left corner lays it over 0 to 30 across and 0 to 50
    // down.
    const SDL_Rect target{look.width, 0, look.height, look.width};
    constexpr SDL_Point corner{0, 0};
    const bool drawn = SDL_RenderCopyEx(m_renderer, uploaded, &look.source, &target, look.degrees, &corner,
                                        static_cast<SDL_RendererFlip>(look.flip)) == 0;

    SDL_SetRenderTarget(m_renderer, drawingTo);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    return drawn ? std::move(copy) : nullptr;
}

} // namespace engine
