#include "services/Settings.h"

#include "engine/base/Singleton.h"

Settings* Settings::getInstance() {
    return engine::Singleton<Settings>::get();
}
