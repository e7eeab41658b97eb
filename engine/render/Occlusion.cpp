/*
 * Works out which part of each drawing step stays visible, walking the steps from last to first
 * and gathering opaque rectangles on the way. Each step is tested against the covers of later
 * steps before its own joins them, so it never hides itself. Wherever a result is not exact, it
 * shows too much rather than too little.
 */
#include "engine/render/Occlusion.h"

#include <algorithm>

namespace engine {
namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// Cuts [start, start + length) where [coverStart, coverStart + coverLength) overlaps one of its ends; a cover in its
/// middle would leave two pieces, so it cuts nothing.
void cutAlong(int& start, int& length, int coverStart, int coverLength) {
    // For [0, 100), a cover [-10, 40) leaves [40, 100), [70, 120) leaves [0, 70), and [0, 120)
    // leaves length 0.
    int end = start + length;
    const int coverEnd = coverStart + coverLength;
    if (coverStart <= start)
        start = std::min(std::max(start, coverEnd), end);
    else if (coverEnd >= end)
        end = std::max(coverStart, start);
    length = end - start;
}

void cut(SDL_Rect& part, const SDL_Rect& cover) {
    if (!SDL_HasIntersection(&part, &cover))
        return;
    // Only a cover spanning the part on one axis leaves a single rectangle when cut along the
    // other.
    if (cover.x <= part.x && cover.x + cover.w >= part.x + part.w)
        cutAlong(part.y, part.h, cover.y, cover.h);
    else if (cover.y <= part.y && cover.y + cover.h >= part.y + part.h)
        cutAlong(part.x, part.w, cover.x, cover.w);
}

} // namespace

std::vector<SDL_Rect> Occlusion::shownParts(const std::vector<Step>& steps) {
    std::vector<SDL_Rect> shown(steps.size());
    std::vector<SDL_Rect> covers;
    // Testing before decrementing lets the unsigned index stop at 0 without wrapping.
    for (size_t index = steps.size(); index-- > 0;) {
        const Step& step = steps[index];
        SDL_Rect part = step.area;
        for (const SDL_Rect& cover : covers) {
            if (SDL_RectEmpty(&part))
                break;
            if (contains(cover, part))
                part = {};
            else if (step.croppable)
                cut(part, cover);
        }
        shown[index] = SDL_RectEmpty(&part) ? SDL_Rect{} : part;
        if (SDL_RectEmpty(&step.covers))
            continue;
        if (covers.size() < kMostCovers) {
            covers.push_back(step.covers);
            continue;
        }
        const auto smallest = std::min_element(covers.begin(), covers.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
            return static_cast<long>(a.w) * a.h < static_cast<long>(b.w) * b.h;
        });
        // A full list trades its smallest cover for a larger one; a forgotten cover costs drawing,
        // not correctness.
        if (static_cast<long>(smallest->w) * smallest->h < static_cast<long>(step.covers.w) * step.covers.h)
            *smallest = step.covers;
    }
    return shown;
}

} // namespace engine
