// Checks layout files against the schema (docs/layout-format.md) and prints the names they define.
#include "engine/storage/FileUtils.h"
#include "engine/ui/document/LayoutDocument.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using engine::ui::LayoutDocument;

std::vector<fs::path> layoutFilesIn(const fs::path& place) {
    if (fs::is_regular_file(place))
        return {place};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(place)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csb")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void printNames(const std::vector<LayoutDocument::NodeRecipe>& nodes, const std::string& indent) {
    for (const auto& node : nodes) {
        if (!node.name.empty() || !node.children.empty())
            std::cout << indent << node.name << (node.name.empty() ? "(" : " (") << node.type << ")\n";
        printNames(node.children, indent + "  ");
    }
}

bool check(const fs::path& file) {
    const LayoutDocument document(engine::FileUtils::readFile(file.string()));
    std::cout << file.string() << '\n';
    printNames(document.getNodes(), "  ");
    for (const std::string& problem : document.getProblems())
        std::cerr << file.string() << ": error: " << problem << '\n';
    return document.getProblems().empty();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Usage: check_layouts <layout file or folder>...\n";
        return 2;
    }
    int checked = 0;
    int invalid = 0;
    try {
        for (int argument = 1; argument < argc; ++argument) {
            for (const fs::path& file : layoutFilesIn(argv[argument])) {
                ++checked;
                invalid += !check(file);
            }
        }
    } catch (const fs::filesystem_error& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    std::cout << checked << " checked, " << invalid << " invalid\n";
    return invalid == 0 ? 0 : 1;
}
