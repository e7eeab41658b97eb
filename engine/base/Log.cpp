/*
 * Turns printf patterns into single lines and hands each to the current sink, or to stderr while
 * none is set. The tagged helpers go through `log`, so one mutex guards both the sink and the
 * order of lines.
 */
#include "engine/base/Log.h"

#include "engine/base/Strings.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex sinkMutex;
LogSink currentSink;

} // namespace

void log(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string line = formatList(pattern, arguments);
    va_end(arguments);

    // Held while the sink runs, so a sink must not call `log` or `setLogSink` itself: the mutex is
    // not recursive.
    const std::lock_guard lock(sinkMutex);
    if (currentSink)
        currentSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void logDebug(const char* tag, const std::string& text) {
    // The text goes in as an argument, so a % inside it is printed as it stands.
    log("D/%s: %s", tag, text.c_str());
}

void logWarning(const char* tag, const std::string& text) {
    log("W/%s: %s", tag, text.c_str());
}

void logWarningf(const char* tag, const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string text = formatList(pattern, arguments);
    va_end(arguments);
    logWarning(tag, text);
}

void setLogSink(LogSink sink) {
    const std::lock_guard lock(sinkMutex);
    currentSink = std::move(sink);
}

} // namespace engine
