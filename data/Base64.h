#pragma once

#include <string>
#include <string_view>

/// Standard Base64, as the game server speaks it.
std::string base64_encode(std::string_view bytes);
/// Decodes up to the padding or the first character outside the alphabet; the rest is ignored.
std::string base64_decode(std::string_view text);

/// The safe store's form: the same, but padded with '_'.
std::string SaveData(std::string_view bytes);
std::string ParseData(std::string_view text);
