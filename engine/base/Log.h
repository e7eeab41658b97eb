#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one line to the log. Safe on any thread.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);

/// A debug-priority line, written as "D/<tag>: <text>".
void logDebug(const char* tag, const std::string& text);

/// A problem the program gets over, written as "W/<tag>: <text>". The tag names the subsystem, so that one can tell
/// whose line it is and a test can look for it.
void logWarning(const char* tag, const std::string& text);
/// `logWarning` with a printf pattern.
[[gnu::format(printf, 2, 3)]] void logWarningf(const char* tag, const char* pattern, ...);

using LogSink = std::function<void(const std::string& line)>;

/// Sends the lines to `sink` instead of stderr; an empty sink restores stderr.
void setLogSink(LogSink sink);

} // namespace engine
