#pragma once

#include "engine/storage/KeyValueStore.h"

// Writes of one plain entry that must survive whatever happens next.

inline void storeBool(const std::string& key, bool value) {
    engine::KeyValueStore::getInstance()->setBoolForKey(key, value);
    engine::KeyValueStore::getInstance()->flush();
}

inline void storeInt(const std::string& key, int value) {
    engine::KeyValueStore::getInstance()->setIntegerForKey(key, value);
    engine::KeyValueStore::getInstance()->flush();
}
