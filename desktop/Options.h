#pragma once

#include "desktop/DesktopHost.h"
#include "services/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How the desktop program runs: the command line, and the config file for what the command line leaves open.
struct Options {
    static constexpr const char* kConfigFileName = "critterlink.conf";

    /// None, with a log line, for a bad command line. Bad lines of the config file are logged and skipped.
    static std::optional<Options> load(const std::vector<std::string>& arguments);
    static std::string helpText();

    bool help = false;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<std::uint32_t> seed;
    /// Opens this level at launch instead of the start-up screen.
    std::optional<int> level;
    /// Searched in order, so that a folder can lay files over those of the next. Empty when not given.
    std::vector<std::string> resourceFolders;
    /// These three are empty when not given.
    std::string dataFolder;
    std::string screenshotFile;
    std::string inputFile;
    Settings settings;
    DesktopHost::Purchases purchases = DesktopHost::Purchases::Cancel;
};
