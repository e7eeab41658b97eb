/*
 * Turns a wall code into a picture with a number of hits and places it on an edge of a square.
 * Placing reads the orientation stored by init, and the damage picture reads the life left after a
 * hit was taken off.
 */
#include "board/Branch.h"

#include "board/BoardGeometry.h"
#include "board/Scenery.h"
#include "engine/base/Strings.h"
#include "services/GameSound.h"

#include <iterator>

namespace {

struct WallKind {
    const char* frame;
    /// 0 for a wall that cannot break.
    int life;
};

/// By `WallCode`, from 1.
constexpr WallKind kWallKinds[] = {
    {"branch_type1.png", 1},   {"branch_type2_1.png", 3}, {"branch_type3_1.png", 2}, {"wall_type1.png", 0},
    {"wall_type2.png", 0},     {"wall_type3.png", 0},     {"wall_type4.png", 0},     {"branch_type4_1.png", 3},
    {"branch_type5_1.png", 2}, {"wall_type5.png", 0},     {"branch_type6_1.png", 2},
};

} // namespace

bool Branch::init(int wallCode, Orientation orientation) {
    if (wallCode < 1 || wallCode > static_cast<int>(std::size(kWallKinds)))
        return false;
    // Codes count from 1: code 8 reads entry 7, a wall with 3 lives.
    const WallKind& kind = kWallKinds[wallCode - 1];
    m_type = wallCode;
    m_orientation = orientation;
    m_life = kind.life;
    m_breakable = kind.life > 0;
    setSpriteFrame(kind.frame);
    // The pictures stand upright.
    if (orientation == BetweenRows)
        setRotation(-90);
    return true;
}

void Branch::spawnAt(int column, int row) {
    const engine::Vec2 towardsEdge = m_orientation == BetweenRows ? engine::Vec2(0, -1) : engine::Vec2(-1, 0);
    setPosition(grid::centerOf({column, row}) + towardsEdge * (grid::kCellPitch / 2));
}

void Branch::changeFrameWithBlood(const Scenery& scenery) {
    // A wall of 3 lives shows picture 2 after the first hit and picture 3 after the second; one of
    // 2 lives goes straight to picture 3.
    setSpriteFrame(engine::format("branch_type%d_%d.png", scenery.damagedWallFamily, m_life == 2 ? 2 : 3));
    GameSound::getInstance()->playEffect(scenery.wallDamagedSound);
}
