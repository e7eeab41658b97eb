#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class Armature;
}

/// One segment of the line drawn between two linked cells: an arrow picture under the looping "lianxian" armature.
/// The armature may change its movement only between two rounds, so the segment notes when a round has ended.
class LinkLine : public engine::Sprite {
public:
    static constexpr int kArmatureTag = 888;

    /// From the cell back to the one before it; `direction` is the step code of the cell, `linkLength` picks the
    /// movement.
    static LinkLine* create(int direction, int linkLength) {
        return engine::createObject<LinkLine>(direction, linkLength);
    }
    bool init(int direction, int linkLength);

    /// The movement for a link of that length.
    [[nodiscard]] static const char* movementFor(int linkLength);

    [[nodiscard]] engine::Armature* armature() const { return m_armature; }
    /// A round of the movement has ended since it started, so it can switch without a jump.
    [[nodiscard]] bool isLoopFinished() const { return m_loopFinished; }
    void finishLineAnimation() { m_loopFinished = true; }
    /// Takes up that movement when a round has ended since it last switched; false, changing nothing, before.
    bool switchMovement(const char* movement);

private:
    engine::Armature* m_armature = nullptr;
    bool m_loopFinished = false;
};
