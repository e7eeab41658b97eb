#pragma once

#include <SDL_rect.h>

#include <vector>

namespace engine {

/// Most of a frame is often painted over: maps of a stack behind the front one, veils under an opaque panel, a
/// backdrop under another. Given each step of a frame in draw order, this works out, from the back, what of each
/// is left to show once the opaque areas drawn after it are known.
class Occlusion {
public:
    struct Step {
        /// What the step may touch, within its clips; empty when nothing.
        SDL_Rect area{};
        /// Where it certainly paints every pixel opaque; empty when nowhere.
        SDL_Rect covers{};
        /// Whether it can be cut down to a smaller rectangle; one that cannot is only ever left out whole.
        bool croppable = false;
    };

    /// The part of each step still to draw, in the order given: its area, cut where a later cover spans it from
    /// side to side, or empty where covers hide it all.
    [[nodiscard]] static std::vector<SDL_Rect> shownParts(const std::vector<Step>& steps);

private:
    /// Enough for the few large opaque layers a frame has; smaller ones rarely hide much.
    static constexpr size_t kMostCovers = 8;
};

} // namespace engine
