#include "engine/render/ClipMask.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

/// Far beyond any canvas, and far from overflowing an int. Also where a NaN ends up.
int toPixel(float coordinate) {
    constexpr float limit = 1e6f;
    return static_cast<int>(std::floor((coordinate > -limit ? std::min(coordinate, limit) : -limit) + 0.5f));
}

/// Narrows [first, last] to the steps at which `start + step * slope` lies within 0 to 1.
void keepWithinUnit(float start, float slope, float& first, float& last) {
    constexpr float slack = 1e-5f; // neighbouring shapes must leave no gap
    if (slope == 0) {
        if (start < -slack || start > 1 + slack)
            last = -1;
        return;
    }
    const float atZero = (-slack - start) / slope;
    const float atOne = (1 + slack - start) / slope;
    first = std::max(first, std::min(atZero, atOne));
    last = std::min(last, std::max(atZero, atOne));
}

struct Shape {
    const Quad* quad;
    Transform toUnit;
    /// For a shape whose rows cover alike, the picture's column under each of the pixels [from, to) of a row.
    mutable std::vector<int> columns;
    mutable int columnsFrom = 0;
    mutable int columnsTo = -1;

    /// Marks the pixels of one row that the shape covers; `firstCentre` is the centre of the row's first pixel.
    void cover(std::vector<char>& row, Vec2 firstCentre, float alphaThreshold) const {
        const Vec2 start = toUnit.apply(firstCentre);
        float first = 0;
        float last = static_cast<float>(row.size()) - 1;
        keepWithinUnit(start.x, toUnit.xAxis.x, first, last);
        keepWithinUnit(start.y, toUnit.xAxis.y, first, last);
        if (!(first <= last))
            return;
        const auto begin = static_cast<int>(std::ceil(first));
        const int end = static_cast<int>(last) + 1;
        if (alphaThreshold >= 1) {
            std::fill(row.begin() + begin, row.begin() + end, true);
            return;
        }
        const float least = alphaThreshold * 255;
        if (!quad->texture) {
            if (quad->tint.a > least)
                std::fill(row.begin() + begin, row.begin() + end, true);
            return;
        }
        // The picture is looked up once a row, not once a pixel: this runs over the clip's whole area.
        const Texture2D::Alpha& alpha = quad->texture->getAlpha();
        if (rowsAlike()) {
            // Every row reads the same columns of the picture, worked out once; only the row read differs.
            if (columnsFrom != begin || columnsTo != end) {
                columns.clear();
                for (int x = begin; x < end; ++x) {
                    const Vec2 unit = start + toUnit.xAxis * static_cast<float>(x);
                    columns.push_back(
                        static_cast<int>((quad->source.origin + quad->source.size.pointAt({unit.x, 0})).x));
                }
                columnsFrom = begin;
                columnsTo = end;
            }
            const int line =
                static_cast<int>((quad->source.origin + quad->source.size.pointAt({start.x, 1 - start.y})).y);
            for (int x = begin; x < end; ++x) {
                if (modulate(alpha.at(columns[static_cast<size_t>(x - begin)], line), quad->tint.a) > least)
                    row[x] = true;
            }
            return;
        }
        for (int x = begin; x < end; ++x) {
            const Vec2 unit = start + toUnit.xAxis * static_cast<float>(x);
            const Vec2 texel = quad->source.origin + quad->source.size.pointAt({unit.x, 1 - unit.y});
            if (modulate(alpha.at(static_cast<int>(texel.x), static_cast<int>(texel.y)), quad->tint.a) > least)
                row[x] = true;
        }
    }

    /// Whether rows cover alike wherever their centres map to the same row of the picture: true of a shape that is
    /// not turned, however it is stretched.
    [[nodiscard]] bool rowsAlike() const { return toUnit.xAxis.y == 0 && toUnit.yAxis.x == 0; }

    /// For such a shape, what of a row decides what it covers: whether it crosses the shape, and the row of the
    /// picture it reads, found as `cover` finds it.
    [[nodiscard]] int rowKey(Vec2 firstCentre, float alphaThreshold) const {
        constexpr int outside = std::numeric_limits<int>::min();
        const float first = toUnit.apply(firstCentre).y;
        float from = 0;
        float to = 0;
        keepWithinUnit(first, 0, from, to);
        if (!(from <= to))
            return outside;
        if (alphaThreshold >= 1 || !quad->texture)
            return 0;
        return static_cast<int>((quad->source.origin + quad->source.size.pointAt({0, 1 - first})).y);
    }
};

/// The runs of pixels in `area` whose coverage equals `covered`, as few rectangles.
std::vector<SDL_Rect> runsOf(const std::vector<Shape>& shapes, float alphaThreshold, const SDL_Rect& area,
                             bool covered) {
    std::vector<SDL_Rect> runs;
    std::vector<char> row(area.w), rowAbove;
    size_t growingFrom = 0;
    // A blown-up stencil covers many rows running alike: only the first of each is worked out.
    const bool keyed = !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), [](const Shape& shape) { return shape.rowsAlike(); });
    std::vector<int> keys(shapes.size()), keysAbove;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Vec2 firstCentre{static_cast<float>(area.x) + 0.5f, static_cast<float>(y) + 0.5f};
        if (keyed) {
            for (size_t index = 0; index < shapes.size(); ++index)
                keys[index] = shapes[index].rowKey(firstCentre, alphaThreshold);
            const bool alike = keys == keysAbove;
            keysAbove = keys;
            if (alike) {
                for (size_t index = growingFrom; index < runs.size(); ++index)
                    ++runs[index].h;
                continue;
            }
        }
        std::fill(row.begin(), row.end(), false);
        for (const Shape& shape : shapes)
            shape.cover(row, firstCentre, alphaThreshold);
        if (row == rowAbove) {
            for (size_t index = growingFrom; index < runs.size(); ++index)
                ++runs[index].h;
            continue;
        }
        growingFrom = runs.size();
        for (auto from = std::find(row.begin(), row.end(), covered); from != row.end();) {
            const auto to = std::find(from, row.end(), !covered);
            runs.push_back({area.x + static_cast<int>(from - row.begin()), y, static_cast<int>(to - from), 1});
            from = std::find(to, row.end(), covered);
        }
        rowAbove = row;
    }
    return runs;
}

bool operator==(const Transform& a, const Transform& b) {
    return a.xAxis == b.xAxis && a.yAxis == b.yAxis && a.origin == b.origin;
}

bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameShape(const Quad& a, const Quad& b) {
    return a.placement == b.placement && a.texture == b.texture && a.source == b.source && a.tint == b.tint &&
           a.blend == b.blend;
}

} // namespace

bool ClipMaskCache::Entry::matches(const Clip& other, const Transform& otherToCanvas,
                                   const SDL_Rect& otherOuter) const {
    if (!filled || !(toCanvas == otherToCanvas) || !(outer == otherOuter) ||
        clip.alphaThreshold != other.alphaThreshold || clip.inverted != other.inverted ||
        clip.shapes.size() != other.shapes.size())
        return false;
    for (size_t index = 0; index < other.shapes.size(); ++index) {
        const Quad& shape = other.shapes[index];
        if (!sameShape(clip.shapes[index], shape) || (shape.texture && !textures[index].refersTo(shape.texture)))
            return false;
    }
    return true;
}

const ClipMask& ClipMaskCache::get(size_t ordinal, const Clip& clip, const Transform& toCanvas, const SDL_Rect& outer) {
    if (ordinal >= m_entries.size())
        m_entries.resize(ordinal + 1);
    Entry& entry = m_entries[ordinal];
    if (!entry.matches(clip, toCanvas, outer)) {
        entry.clip = clip;
        entry.textures.clear();
        for (const Quad& shape : clip.shapes)
            entry.textures.emplace_back(shape.texture);
        entry.toCanvas = toCanvas;
        entry.outer = outer;
        entry.mask = makeClipMask(clip, toCanvas, outer);
        entry.filled = true;
    }
    return entry.mask;
}

void ClipMaskCache::keep(size_t count) {
    if (m_entries.size() > count)
        m_entries.resize(count);
}

SDL_Rect pixelBounds(const Transform& placement) {
    const Rect box = placement.boundsOf({0, 0, 1, 1});
    const int left = toPixel(box.getMinX());
    const int top = toPixel(box.getMinY());
    return {left, top, toPixel(box.getMaxX()) - left, toPixel(box.getMaxY()) - top};
}

ClipMask makeClipMask(const Clip& clip, const Transform& toCanvas, const SDL_Rect& outer) {
    std::vector<Shape> shapes;
    SDL_Rect all{};
    for (const Quad& quad : clip.shapes) {
        const Transform placement = toCanvas * quad.placement;
        if (const auto toUnit = placement.inverse()) {
            shapes.push_back({&quad, *toUnit, {}, 0, -1});
            const SDL_Rect box = pixelBounds(placement);
            SDL_UnionRect(&all, &box, &all);
        }
    }
    SDL_Rect area{};
    if (!SDL_IntersectRect(&all, &outer, &area))
        return {clip.inverted ? outer : SDL_Rect{}, {}};
    if (!clip.inverted && clip.alphaThreshold >= 1 && shapes.size() == 1 && shapes.front().toUnit.keepsAxes())
        return {area, {}};
    return {clip.inverted ? outer : area, runsOf(shapes, clip.alphaThreshold, area, clip.inverted)};
}

} // namespace engine
