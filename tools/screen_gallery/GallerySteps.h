#pragma once

#include "tools/screen_gallery/GameDriver.h"

#include <optional>
#include <string>
#include <vector>

/// How a row's launching steps start the game: `save NAME`, `level N`, `resources FOLDER`.
struct LaunchSteps {
    /// The saved-game fixture's path, or empty for a first run.
    std::string savedGame;
    std::optional<int> level;
    /// Laid over the built resources, first searched first.
    std::vector<std::string> resourceFolders;
};

/// None, with the reason in `error`, when a launching step cannot be read. Other steps are left for `playStep`.
std::optional<LaunchSteps> readLaunchSteps(const std::vector<std::string>& steps, const std::string& projectRoot,
                                           std::string& error);

/// Plays one step of a row in the running game: a wait, an input script's command, `press NAME` or `call NAME`.
/// Launching steps and `after` are skipped. Answers empty, or why the step failed.
std::string playStep(GameDriver& driver, const std::string& step);
