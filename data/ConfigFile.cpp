/*
 * Reads a resource under a size cap, parses it, and gathers the problems that loaders cause by
 * reading members of the wrong shape. The text passes from `readUpTo` through the private
 * constructor to the parser; `check` comes last, as it reports only what was read before it.
 */
#include "data/ConfigFile.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <optional>

namespace {

constexpr std::size_t kMaxLoggedProblems = 5;

// The error code overload keeps a failed query from throwing.
std::optional<std::uintmax_t> sizeOf(const std::string& path) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    return failed ? std::nullopt : std::optional(size);
}

/// The text of the file, or none when it is too large to be read.
std::optional<std::string> readUpTo(const std::string& name, std::size_t maxBytes) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    // An empty text, not none, so that a missing file is not reported as too large.
    if (path.empty())
        return std::string();
    // An unknown size counts as 0 and passes here; the check after the read still catches it.
    if (sizeOf(path).value_or(0) > maxBytes)
        return std::nullopt;
    std::string text = engine::FileUtils::readFile(path);
    return text.size() > maxBytes ? std::nullopt : std::optional(std::move(text));
}

} // namespace

// The name is copied, not moved, because the second argument reads it too and the order of
// evaluation is unspecified.
ConfigFile::ConfigFile(std::string name) : ConfigFile(name, readUpTo(name, kMaxBytes)) {}

ConfigFile::ConfigFile(std::string name, const std::optional<std::string>& text)
    : JsonDocument(text.value_or(std::string())), m_name(std::move(name)) {
    if (!text)
        refuse(engine::format("the file is larger than %zu MB", kMaxBytes >> 20));
    else if (isParsed() && !isUsable())
        root().reject("must be an object");
}

bool ConfigFile::check(const char* errorLine) const {
    if (isValid())
        return true;
    engine::log("%s", errorLine);
    for (std::size_t index = 0; index < problems().size() && index < kMaxLoggedProblems; ++index)
        engine::log("  %s: %s", m_name.c_str(), problems()[index].c_str());
    return false;
}
