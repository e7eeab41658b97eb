#pragma once

#include "engine/base/Singleton.h"

/// The idle zorvel tree. It never opens yet.
class ZorvelTreeManager {
public:
    static ZorvelTreeManager* getInstance() { return engine::Singleton<ZorvelTreeManager>::get(); }

    /// 0 while the tree is not open.
    int m_level = 0;
    /// The tree's screen is open; the world map's back key waits for it.
    bool m_isTreeViewOpen = false;
};
