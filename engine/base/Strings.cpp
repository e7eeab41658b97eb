/*
 * Formats, parses and trims text and converts between UTF-8 and code points. The functions share
 * no state, and bad input gives a fallback value: an empty string, a clamped number or U+FFFD.
 */
#include "engine/base/Strings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

std::string formatList(const char* pattern, std::va_list arguments) {
    // The measuring pass uses up its argument list, so it gets a copy and the original is left for
    // the writing pass.
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // A formatting error gives a negative length, which becomes an empty text.
    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

int parseLeadingInt(const std::string& text) {
    // "12abc" gives 12 and text without a leading number gives 0; `strtoll` saturates by itself
    // before the clamp to int.
    return static_cast<int>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::u32string decodeUtf8(std::string_view text) {
    // The smallest code that needs 0, 1, 2 or 3 trailing bytes; a smaller one is an overlong form
    // and is refused.
    constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    std::u32string result;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask strips the length bits: E2 82 AC has two trailing bytes, so E2 & 0F gives 2,
        // and the next two bytes make it 20AC.
        char32_t code = trailing == 0 ? lead : lead & (0x3F >> trailing);
        int read = 0;
        // Stops before a byte that is not a continuation, so that byte is decoded afresh as the
        // next lead.
        for (; read < trailing && at < text.size() && (text[at] & 0xC0) == 0x80; ++read)
            code = code << 6 | (text[at++] & 0x3F);
        // A stray continuation byte, 80 to BF, counts as having no trailing bytes and fails the
        // first test here.
        const bool wellFormed = trailing == 0 ? lead < 0x80 : read == trailing && lead < 0xF8;
        // Clearing the low 11 bits maps D800 to DFFF, the surrogates, onto D800.
        const bool inRange = code >= smallestOfLength[trailing] && code <= 0x10FFFF && (code & ~0x7FFu) != 0xD800;
        result += wellFormed && inRange ? code : U'\uFFFD';
    }
    return result;
}

std::string encodeUtf8(std::u32string_view text) {
    constexpr unsigned leadBits[] = {0, 0xC0, 0xE0, 0xF0};
    std::string result;
    for (const char32_t code : text) {
        const int trailing = code >= 0x10000 ? 3 : code >= 0x800 ? 2 : code >= 0x80 ? 1 : 0;
        // The lead byte takes the bits above the trailing groups of six: 20AC >> 12 is 2, giving
        // E2, then 82 and AC follow.
        result += static_cast<char>(leadBits[trailing] | code >> 6 * trailing);
        for (int shift = 6 * (trailing - 1); shift >= 0; shift -= 6)
            result += static_cast<char>(0x80 | (code >> shift & 0x3F));
    }
    return result;
}

} // namespace engine
