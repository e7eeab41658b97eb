#pragma once

#include "engine/base/Handle.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/Texture2D.h"

#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

/// SDL's software renderer stretches, mirrors or turns a picture anew at every copy, through fresh buffers of the
/// target's size, which on a large picture costs far more than the copy itself. A picture shown the same way in two
/// frames running is therefore made once, whole, into a texture of its own, from which later frames copy the part that
/// shows pixel for pixel, so that a picture that only moves, as on a scrolling map, keeps its copy; one that changes
/// its size at every frame, as in a zoom, is left to SDL.
class SdlStretchCache {
public:
    /// A picture's part, shown at a size, perhaps mirrored and turned as `SDL_RenderCopyEx` takes them.
    struct Look {
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        /// 0 or 90, clockwise about the top left corner of the unturned target.
        int degrees = 0;
        int flip = SDL_FLIP_NONE;

        [[nodiscard]] bool operator<(const Look& other) const {
            return std::tie(source.x, source.y, source.w, source.h, width, height, degrees, flip) <
                   std::tie(other.source.x, other.source.y, other.source.w, other.source.h, other.width, other.height,
                            other.degrees, other.flip);
        }
    };

    /// Only the memory of these pixels is kept; more looks are left to SDL.
    static constexpr std::int64_t kPixelBudget = 4 * 1024 * 1024;
    /// A look larger than this, such as a picture zoomed far beyond the screen, is left to SDL, which stretches
    /// only the part that shows.
    static constexpr std::int64_t kLargestLook = 2 * 720 * 1280;

    explicit SdlStretchCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// Drops what the last frame did not show.
    void beginFrame();
    /// Drops at once what this frame did not show, so that what comes before the next frame's drawing, such as a new
    /// screen's pictures decoded, finds its memory free.
    void letGoOfUnshown();
    /// The made copy of `uploaded` (the texture of `picture`) in this look, whose size is the turned target's;
    /// null when the caller is to draw it itself.
    SDL_Texture* find(Texture2D* picture, SDL_Texture* uploaded, const Look& look);
    /// The copy already made of that look, which the frame then keeps; null when there is none.
    SDL_Texture* findKept(const Texture2D* picture, const Look& look);
    /// Some copy of a look of it is kept.
    [[nodiscard]] bool keepsLookOf(const Texture2D* picture) const;
    /// While a picture's own copy is gone, its looks are all that holds it: they stay, shown or not, until
    /// `letGoOfUnshown` or the picture's end, so that a frame that covers it costs no reading of it again.
    void holdAsOnlyCopies(const Texture2D* picture, bool only);
    /// Copies of its looks are kept, and each has more pixels than the picture itself.
    [[nodiscard]] bool keepsOnlyBlownUpLooksOf(const Texture2D* picture) const;
    [[nodiscard]] std::int64_t getPixelsKept() const { return m_pixelsKept; }

    /// Draws a part of 32-bit pixels stretched to `area` of `into`, then mirrored; false where it cannot.
    static bool drawLook(SDL_Surface& from, const SDL_Rect& source, SDL_Surface& into, const SDL_Rect& area,
                         int flip);

private:
    struct Entry {
        WeakPtr<Texture2D> picture;
        Handle<SDL_Texture, SDL_DestroyTexture> copy;
        std::uint64_t lastFrame = 0;
        std::int64_t pixels = 0;
        bool onlyCopy = false;
    };
    using Key = std::pair<const Texture2D*, Look>;

    static void mirror(SDL_Surface& surface, const SDL_Rect& area, int flip);
    void dropShownBefore(std::uint64_t frame, bool onlyCopiesToo);
    [[nodiscard]] Handle<SDL_Texture, SDL_DestroyTexture> make(SDL_Texture* uploaded, const Look& look) const;
    /// Stretched and mirrored straight into the copy's own pixels: SDL's mirrored copy would make and free three
    /// buffers of the look's size on the way.
    [[nodiscard]] Handle<SDL_Texture, SDL_DestroyTexture> makeUnturned(SDL_Texture* uploaded, const Look& look) const;
    [[nodiscard]] Handle<SDL_Texture, SDL_DestroyTexture> makeTurned(SDL_Texture* uploaded, const Look& look) const;

    SDL_Renderer* m_renderer;
    std::map<Key, Entry> m_entries;
    std::uint64_t m_frame = 0;
    std::int64_t m_pixelsKept = 0;
};

} // namespace engine
