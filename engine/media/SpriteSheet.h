#pragma once

#include "engine/media/SpriteFrame.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

using SpriteSheet = std::map<std::string, RefPtr<SpriteFrame>>;

/// The frames of a ".plist" sheet by name; none, with a log line, when it is missing or damaged.
/// Without a `texture` the picture is the one the sheet names, or else the ".png" of the sheet's own name.
/// A sheet in pages (its frame list names a page for each frame) reads each page only once a frame of it is drawn or
/// the page is read ahead, and ignores `texture`.
SpriteSheet loadSpriteSheet(const std::string& name, Texture2D* texture = nullptr);
/// The picture files of a sheet, as `TextureCache` knows them: each page, or its one texture; with `holding`, only the
/// pages that hold a frame it takes, such as those a screen about to show needs read ahead. None when the sheet is
/// missing or damaged.
std::vector<std::string> spriteSheetTextures(const std::string& name,
                                             const std::function<bool(const std::string& frame)>& holding = {});

} // namespace engine
