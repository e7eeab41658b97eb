#pragma once

#include <filesystem>
#include <string>

namespace art {

/// The whole file as bytes; empty when it cannot be read.
[[nodiscard]] std::string readText(const std::filesystem::path& path);

} // namespace art
