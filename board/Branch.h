#pragma once

#include "engine/scene/Sprite.h"

struct Scenery;

/// The picture of one wall. Whether an edge blocks is decided by the board's edge tables, never by this.
class Branch : public engine::Sprite {
public:
    enum Orientation : int {
        /// An entry of `mGridW`.
        BetweenRows,
        /// An entry of `mGridH`.
        BetweenColumns,
    };

    /// Null for anything but a `WallCode`.
    static Branch* create(int wallCode, Orientation orientation) {
        return engine::createObject<Branch>(wallCode, orientation);
    }
    bool init(int wallCode, Orientation orientation);

    /// Stands on the bottom or the left side of that square.
    void spawnAt(int column, int row);
    /// True when that broke it.
    bool cutOneBlood() { return --m_life <= 0; }
    /// Shows and sounds a hit that left it standing, in the damage pictures of the board's scenery.
    void changeFrameWithBlood(const Scenery& scenery);

    /// Its entry in the edge table.
    int m_index = 0;
    Orientation m_orientation = BetweenRows;
    /// The `WallCode`.
    int m_type = 0;
    int m_life = 0;
    bool m_breakable = false;
};
