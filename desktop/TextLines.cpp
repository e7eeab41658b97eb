#include "desktop/TextLines.h"

#include "engine/base/Strings.h"

#include <sstream>

std::vector<TextLine> meaningfulLines(const std::string& content) {
    std::vector<TextLine> lines;
    std::istringstream stream(content);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        const std::string_view text = engine::trim(line);
        if (!text.empty() && text.front() != '#')
            lines.push_back({number, std::string(text)});
    }
    return lines;
}
