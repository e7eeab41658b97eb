#pragma once

#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/EngineTest.h"

/// A fresh install of the game. The player record is built by the first `data()`, so a test can supply resources
/// or stored entries before it; tables and tunables have their built-in values until `loadConfigFiles`.
/// Header-only, because the support library links only the engine.
class GameTest : public EngineTest {
protected:
    static GlobalData* data() { return GlobalData::getInstance(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    /// The hero tables, tunables and skill table, as the start-up screen loads them.
    static void loadConfigFiles() { ASSERT_TRUE(loadGameConfig() && loadTunables() && data()->loadSkillData()); }

    /// A second launch: only what was flushed is left, and the record has been loaded from it.
    void relaunch() {
        restartEngine();
        data();
    }

    /// Supplies a copy of a resource in which the first `from` has become `to`.
    void editResource(const std::string& name, const std::string& from, const std::string& to) const {
        std::string content = engine::FileUtils::getInstance()->getStringFromFile(name);
        const auto place = content.find(from);
        ASSERT_NE(place, content.npos) << from << " is not in " << name;
        writeResource(name, content.replace(place, from.size(), to));
    }
};
