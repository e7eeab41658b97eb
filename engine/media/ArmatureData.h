#pragma once

#include "engine/media/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How one part of a figure stands at one moment, relative to its parent.
struct PartPose {
    /// Null for a joint that only carries other parts.
    RefPtr<SpriteFrame> image;
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
    float opacity = 255;
};

struct ArmaturePart {
    std::string name;
    /// An earlier part, or -1.
    int parent = -1;
    Vec2 anchor{0.5f, 0.5f};
    BlendMode blend = BlendMode::Normal;
    PartPose rest;
};

struct Movement {
    struct Key {
        float time = 0;
        PartPose pose;
    };
    struct FrameEvent {
        float time = 0;
        std::string name;
    };

    float duration = 0;
    bool loop = false;
    /// By part index, each in time order. A part without keys keeps its rest pose.
    std::map<size_t, std::vector<Key>> tracks;
    /// In time order.
    std::vector<FrameEvent> events;
};

/// One figure of an animation file (docs/animation-format.md). It owns its pictures, so nodes that play it are not
/// affected when the file or a sheet is unloaded.
struct ArmatureData {
    [[nodiscard]] PartPose poseOf(size_t part, const Movement* movement, float time) const;

    std::string name;
    Size size;
    Vec2 anchor{0.5f, 0.5f};
    float frameRate = 60;
    /// In draw order.
    std::vector<ArmaturePart> parts;
    std::map<std::string, Movement> movements;
};

using ArmatureFile = std::vector<std::shared_ptr<const ArmatureData>>;

/// The figures of an ".ExportJson" file; none, with a log line, when it is missing or breaks a rule.
ArmatureFile loadArmatureFile(const std::string& name);

} // namespace engine
