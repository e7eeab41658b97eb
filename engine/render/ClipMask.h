#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/render/DrawList.h"

#include <SDL_rect.h>

#include <vector>

namespace engine {

/// A clip worked out in canvas pixels.
struct ClipMask {
    /// Nothing may be drawn outside this.
    SDL_Rect bounds{};
    /// The parts inside `bounds` that must be left as they were. None for an upright rectangle.
    std::vector<SDL_Rect> holes;
};

/// `toCanvas` maps the world to pixels; `outer` is what enclosing clips leave.
ClipMask makeClipMask(const Clip& clip, const Transform& toCanvas, const SDL_Rect& outer);

/// A shaped clip costs a pass over its whole area, and from one frame to the next a clip rarely changes: this keeps
/// each mask of the last frame by its place in the frame's order of clips, and works one out again only when its
/// clip, its placement or what encloses it differs.
class ClipMaskCache {
public:
    /// The mask of the frame's `ordinal`-th clip.
    const ClipMask& get(size_t ordinal, const Clip& clip, const Transform& toCanvas, const SDL_Rect& outer);
    /// The clips of the last frame beyond `count` are gone.
    void keep(size_t count);

private:
    struct Entry {
        Clip clip;
        /// Textures never change, but one may die and another be made at its address.
        std::vector<WeakPtr<Texture2D>> textures;
        Transform toCanvas;
        SDL_Rect outer{};
        ClipMask mask;
        bool filled = false;

        [[nodiscard]] bool matches(const Clip& other, const Transform& otherToCanvas, const SDL_Rect& otherOuter) const;
    };

    std::vector<Entry> m_entries;
};

/// The pixels whose centres lie in the upright box around the unit square under `placement`.
SDL_Rect pixelBounds(const Transform& placement);

} // namespace engine
