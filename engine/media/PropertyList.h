#pragma once

#include "engine/base/Json.h"

#include <string>

namespace engine {

/// An XML property list among the resources, as the JSON document with the same content, so that it gets the same
/// checked reading. Not parsed when the file is missing or malformed.
JsonDocument readPropertyList(const std::string& name);

} // namespace engine
