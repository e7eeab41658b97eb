#include "desktop/TextLines.h"

#include <sstream>
#include <string_view>

namespace {

/// Every C whitespace: a line of only '\v' or '\f' is as empty as one of blanks, and the stream that splits a line
/// into words skips the same characters.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view whitespace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(whitespace);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

} // namespace

std::vector<TextLine> meaningfulLines(const std::string& content) {
    std::vector<TextLine> lines;
    std::istringstream stream(content);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        const std::string_view text = trimmed(line);
        if (!text.empty() && text.front() != '#')
            lines.push_back({number, std::string(text)});
    }
    return lines;
}
