#include "app/StartUp.h"

#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

void startNativeApp([[maybe_unused]] void* virtualMachine) {
    engine::logDebug("main", "native start-up");
    engine::Singleton<AppDelegate>::get();
}
