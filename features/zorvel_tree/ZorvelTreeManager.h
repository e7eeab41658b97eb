#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// The idle zorvel tree. It never opens yet.
class ZorvelTreeManager {
public:
    static ZorvelTreeManager* getInstance() { return engine::Singleton<ZorvelTreeManager>::get(); }

    /// A row of the tree's levels.
    struct ZorvelTreeCfg {
        int level = 0;
        /// Gathers allowed per day at this level.
        int collectNum = 0;
    };

    /// 0 while the tree is not open.
    int m_level = 0;
    /// The tree's screen is open; the world map's back key waits for it.
    bool m_isTreeViewOpen = false;
    /// Gathers made today.
    int m_collectNum = 0;

    /// A tree without rows gives a row that allows no gather.
    [[nodiscard]] ZorvelTreeCfg getZorvelTreeCfgByLevel(int level) const { return {level, 0}; }
    [[nodiscard]] bool isShowTreeLevelEnough() const { return false; }
    [[nodiscard]] bool isRequestServerTimeBack() const { return false; }
    /// The tree's texts by key, in English until the configuration carries its own.
    [[nodiscard]] static std::string getConfigString(const std::string& key) {
        if (key == "strMaxPower")
            return "Your energy is nearly full. Use some first!";
        if (key == "strMaxKey")
            return "You hold nearly 100 keys. Use some first!";
        return key == "strNoInternet" ? "No connection to the server" : key;
    }
};
