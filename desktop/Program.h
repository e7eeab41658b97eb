#pragma once

#include "desktop/Options.h"

#include <functional>
#include <string>
#include <vector>

enum class ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

/// The whole desktop program, from the arguments (without the program's name) to the engine's shutdown.
/// `createApplication` runs once the folders and settings are in place, and must leave an `engine::Application`.
/// What `runProgram` sets up before the launch: the resource and data folders, the settings, the host, the seed and,
/// headless, the pinned clock. False, with the reason logged, when a folder cannot be used. For tools that drive the
/// game frame by frame themselves.
bool setUpProgram(const Options& options);

ExitCode runProgram(const std::vector<std::string>& arguments,
                    const std::function<void(const Options&)>& createApplication);
