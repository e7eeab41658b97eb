#pragma once

#include <charconv>
#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, std::va_list arguments);

/// The number that the whole text spells, whatever the locale; none for anything else or out of range.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc() && end == last ? std::optional<T>(value) : std::nullopt;
}

/// Like `atoi`, but a number that is too large gives the nearest int.
int parseLeadingInt(const std::string& text);

/// Without leading and trailing white space.
std::string_view trim(std::string_view text);

/// Malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

} // namespace engine
