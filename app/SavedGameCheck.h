#pragma once

#include <optional>
#include <string>

/// Why the saved game cannot be written in `folder`, or none; makes the folder when it is missing. A game that
/// plays on while nothing is saved loses everything the player does, so the front ends ask before the launch.
/// It finds out by trying: it creates and removes a file there, and opens an existing "store.db" for writing.
[[nodiscard]] std::optional<std::string> whyNothingCanBeSaved(const std::string& folder);
