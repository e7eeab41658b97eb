#pragma once

#include "engine/media/SpriteFrame.h"

#include <map>
#include <string>

namespace engine {

using SpriteSheet = std::map<std::string, RefPtr<SpriteFrame>>;

/// The frames of a ".plist" sheet by name; none, with a log line, when it is missing or damaged.
/// Without a `texture` the picture is the one the sheet names, or else the ".png" of the sheet's own name.
SpriteSheet loadSpriteSheet(const std::string& name, Texture2D* texture = nullptr);

} // namespace engine
