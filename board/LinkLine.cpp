/*
 * Draws one segment of the link line, turned and anchored by its step code, with an armature on
 * top whose movement depends on the link's length. The armature's callback notes each finished
 * round, and a change of movement is refused until that note is there.
 */
#include "board/LinkLine.h"

#include "data/Tunables.h"
#include "engine/scene/Armature.h"

using namespace engine;

namespace {

struct Placement {
    Vec2 anchor;
    float rotation;
};

/// So that the segment runs from the cell back to its predecessor, by the cell's step code.
Placement placementOf(int direction) {
    // The unturned segment points right and rotation runs clockwise. A cell reached by going up
    // (2) has its predecessor below, hence 90.
    switch (direction) {
    case 1:
        return {{0, 0.5f}, 0};
    case 2:
        return {{0, 0.5f}, 90};
    case 3:
        return {{0.25f, 0.5f}, 180};
    case 4:
        return {{0.25f, 0.5f}, 270};
    case 5:
        return {{0, 0.5f}, -45};
    case 6:
        return {{-0.35f, 0.5f}, 45};
    case 7:
        return {{-0.2f, 0.5f}, 135};
    default:
        return {{0, 0.5f}, 225};
    }
}

} // namespace

const char* LinkLine::movementFor(int linkLength) {
    // Tested from the longest down, because a link that reaches the third threshold passes the
    // lower ones too.
    if (linkLength >= COMBO_ADDCOUNT3)
        return "lianxian_4";
    if (linkLength >= COMBO_ADDCOUNT2)
        return "lianxian_3";
    if (linkLength >= COMBO_ADDCOUNT1)
        return "lianxian_2";
    return "lianxian";
}

bool LinkLine::init(int direction, int linkLength) {
    setSpriteFrame("line_arrow1.png");
    const Placement placement = placementOf(direction);
    setAnchorPoint(placement.anchor);
    setRotation(placement.rotation);

    m_armature = Armature::create("lianxian");
    m_armature->setAnchorPoint({0, 0});
    m_armature->setMovementEventCallback([this](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::LoopComplete)
            finishLineAnimation();
    });
    m_armature->play(movementFor(linkLength), Armature::Loop::Forever);
    addChild(m_armature, 0, kArmatureTag);
    return true;
}

bool LinkLine::switchMovement(const char* movement) {
    if (!m_loopFinished || !m_armature)
        return false;
    // The next switch must wait for a round of the new movement.
    m_loopFinished = false;
    m_armature->play(movement);
    return true;
}
