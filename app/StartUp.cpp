/*
 * Creates the AppDelegate singleton first, then passes the virtual machine pointer to AnalyticsSdk
 * as it came, null included.
 */
#include "app/StartUp.h"

#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "services/analytics/AnalyticsSdk.h"

void startNativeApp(void* virtualMachine) {
    engine::logDebug("main", "native start-up");
    engine::Singleton<AppDelegate>::get();
    AnalyticsSdk::setJavaVm(virtualMachine);
}
