/*
 * Writes each event as one line to the debug log, with levels in a common form: starting level 12
 * gives "start level-12".
 */
#include "services/analytics/AnalyticsSdk.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace {

void report(const std::string& event) {
    engine::logDebug("analytics", event);
}

std::string levelName(int level) {
    return engine::format("level-%d", level);
}

} // namespace

// Only whether the pointer is null matters here; it is neither stored nor used.
void AnalyticsSdk::setJavaVm(void* vm) {
    if (vm)
        report("attached to the Java host");
}

void AnalyticsSdk::startLevel(int level) {
    report("start " + levelName(level));
}

void AnalyticsSdk::finishLevel(int level) {
    report("finish " + levelName(level));
}

void AnalyticsSdk::failLevel(int level) {
    report("fail " + levelName(level));
}

void AnalyticsSdk::setPlayerLevel(int level) {
    report("player level " + std::to_string(level));
}
