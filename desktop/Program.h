#pragma once

#include "desktop/Options.h"

#include <functional>
#include <string>
#include <vector>

enum class ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

/// The whole desktop program, from the arguments (without the program's name) to the engine's shutdown.
/// `createApplication` runs once the folders and settings are in place, and must leave an `engine::Application`.
ExitCode runProgram(const std::vector<std::string>& arguments,
                    const std::function<void(const Options&)>& createApplication);
