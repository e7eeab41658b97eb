#pragma once

#include "engine/base/Color.h"
#include "engine/base/Transform.h"

#include <map>
#include <variant>
#include <vector>

namespace engine {

class Texture2D;

enum class BlendMode { Normal, Additive };

/// A picture, or a plain colour, on a parallelogram.
struct Quad {
    /// From the unit square to the world. (0, 0) is the bottom left corner of the picture.
    Transform placement;
    /// Null for a plain colour. Not owned: a list is drawn before any game code runs again.
    Texture2D* texture = nullptr;
    /// In pixels from the texture's top left.
    Rect source;
    Color4B tint;
    BlendMode blend = BlendMode::Normal;
};

/// The area that following commands are confined to, up to the matching `EndClip`.
struct Clip {
    /// The area is where any of these is more opaque than `alphaThreshold`.
    std::vector<Quad> shapes;
    /// From 0 to 1. At 1 pixels do not matter and each shape counts whole.
    float alphaThreshold = 1;
    bool inverted = false;
};

struct EndClip {};

using DrawCommand = std::variant<Quad, Clip, EndClip>;

/// One frame as plain data. Nodes fill it and a renderer draws it, so neither knows the other.
class DrawList {
public:
    /// Commands by global z, each run in tree order.
    using Passes = std::map<float, std::vector<DrawCommand>>;

    /// The placement that covers `area` of a node's space.
    static Transform placementOf(const Transform& toWorld, const Rect& area) {
        return toWorld * Transform{{area.size.width, 0}, {0, area.size.height}, area.origin};
    }

    void add(const Quad& quad);
    void addFill(const Transform& toWorld, const Rect& area, Color4B color);

    void beginClip(Clip clip) { current().emplace_back(std::move(clip)); }
    /// Clips to `area` of a node's space, however that is turned.
    void beginClip(const Transform& toWorld, const Rect& area);
    void endClip() { current().emplace_back(EndClip{}); }

    void setGlobalZ(float z) { m_globalZ = z; }
    [[nodiscard]] float getGlobalZ() const { return m_globalZ; }

    [[nodiscard]] const Passes& getPasses() const { return m_passes; }
    /// Every quad in draw order, without the clips.
    [[nodiscard]] std::vector<Quad> getQuads() const;
    void clear();

private:
    std::vector<DrawCommand>& current() { return m_passes[m_globalZ]; }

    Passes m_passes;
    float m_globalZ = 0;
};

} // namespace engine
