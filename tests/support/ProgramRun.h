#pragma once

#include "engine/base/Color.h"

#include <string>

/// The game's desktop program run headless from a test that walks the whole program.
namespace ProgramRun {

struct Outcome {
    /// -1 when the program did not exit by itself.
    int exitCode = -1;
    /// Its output and errors.
    std::string log;
};

/// Runs `critterlink --headless --seed 1 <arguments>` in `folder`, its output and errors into the file `logName`
/// there. `arguments` is shell text: names with spaces are quoted by the caller.
Outcome run(const std::string& folder, const std::string& arguments, const std::string& logName = "output.txt");

/// Copies a screenshot beside the build under `name`, to be looked at after the run.
void keep(const std::string& screenshot, const std::string& name);

/// The colour of a 720 x 1280 screenshot at a design point, y up; transparent outside it or for an unreadable file.
engine::Color4B pixelAt(const std::string& screenshot, int x, int y);

} // namespace ProgramRun
