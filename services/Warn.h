#pragma once

#include "engine/base/Log.h"

#include <string>

/// A line the player or the person running the game should act on, written as "W/<subsystem>: <text>".
inline void warn(const char* subsystem, const std::string& text) {
    engine::log("W/%s: %s", subsystem, text.c_str());
}
