#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string encodeBase64(std::string_view bytes, char pad = '=');

/// Decodes up to the first character outside the alphabet, which padding is; the rest is ignored.
std::string decodeBase64(std::string_view text);

} // namespace engine
