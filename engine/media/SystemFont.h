#pragma once

#include "engine/media/Font.h"

#include <string>

namespace engine {

/// White glyphs from a TrueType file among the resources, or, for any other name ("Arial" included), from Liberation
/// Sans, which has Arial's metrics. Null when the machine has no usable font at all.
RefPtr<Font> loadSystemFont(const std::string& name, int pixelSize);

} // namespace engine
