/*
 * Records a frame's quads and clip marks into the pass of the current global z. A clip's begin and
 * end must be recorded at the same z, or they land in different passes.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::add(const Quad& quad) {
    if (quad.tint.a > 0)
        current().emplace_back(quad);
}

void DrawList::addFill(const Transform& toWorld, const Rect& area, Color4B color) {
    add({placementOf(toWorld, area), nullptr, {}, color});
}

// The default threshold of 1 makes the white quad count whole.
void DrawList::beginClip(const Transform& toWorld, const Rect& area) {
    beginClip(Clip{{Quad{placementOf(toWorld, area), nullptr, {}, colors::White}}});
}

std::vector<Quad> DrawList::getQuads() const {
    std::vector<Quad> quads;
    for (const auto& [z, commands] : m_passes) {
        for (const DrawCommand& command : commands) {
            if (const auto* quad = std::get_if<Quad>(&command))
                quads.push_back(*quad);
        }
    }
    return quads;
}

void DrawList::clear() {
    // The passes stay, so that their memory serves the next frame.
    for (auto& [z, commands] : m_passes)
        commands.clear();
    // Emptied passes keep their keys, so `getPasses` may return passes without commands.
    m_globalZ = 0;
}

} // namespace engine
