#pragma once

#include <string>

/// The one place where a mobile analytics SDK would be attached. None is linked, so the events go to the debug log
/// under the tag "analytics".
class AnalyticsSdk {
public:
    /// The host's `JavaVM`; null outside a Java host.
    static void setJavaVm(void* vm);

    static void startLevel(int level);
    static void finishLevel(int level);
    static void failLevel(int level);
    static void setPlayerLevel(int level);
};
