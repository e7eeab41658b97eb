#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

/// A step a row names as `call NAME ARGUMENTS`: it builds a screen inside the running game, or gives the player
/// what a longer road would have given. It answers empty, or why it could not.
using GalleryCall = std::function<std::string(const std::vector<std::string>& arguments)>;

/// Every call by name; docs/screens.md lists them. Adding a screen that no tap reaches is one entry here.
const std::map<std::string, GalleryCall>& galleryCalls();
