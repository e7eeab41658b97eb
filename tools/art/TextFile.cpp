/*
 * Reads a whole file unchanged; one that cannot be opened gives an empty string.
 */
#include "tools/art/TextFile.h"

#include <fstream>
#include <sstream>

namespace art {

std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace art
