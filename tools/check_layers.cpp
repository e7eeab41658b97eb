// Fails when a source file includes a header of a layer above its own (the order is in cmake/layers.txt).
//   check_layers <project root> [<layers file>]
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One line of the layers file: a name, then the places that belong to the layer, each a folder or
// a wildcard pattern.
struct Layer {
    std::string name;
    std::vector<std::string> places;
};

// The order of the lines is the order of the layers: index 0 is the lowest, and a layer may
// include from itself and from those before it. A file that cannot be opened gives an empty list,
// which main refuses.
std::vector<Layer> readLayers(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Layer> layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Layer layer;
        // A blank line fails the extraction, so the name's first character is looked at only when
        // there is a name.
        if (!(words >> layer.name) || layer.name[0] == '#')
            continue;
        for (std::string place; words >> place;)
            layer.places.push_back(place);
        layers.push_back(std::move(layer));
    }
    return layers;
}

bool holds(const std::string& place, const std::string& path) {
    if (place.find_first_of("*?[") != std::string::npos)
        return fnmatch(place.c_str(), path.c_str(), FNM_PATHNAME) == 0;
    return path.compare(0, place.size() + 1, place + "/") == 0;
}

/// The index of the layer that holds the file, or -1.
int layerOf(const std::vector<Layer>& layers, const std::string& path) {
    // The first match wins, so a file that two layers could hold belongs to the lower one.
    for (size_t i = 0; i < layers.size(); ++i) {
        for (const std::string& place : layers[i].places) {
            if (holds(place, path))
                return static_cast<int>(i);
        }
    }
    return -1;
}

bool isSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// Paths come back relative to the root and with forward slashes, the form in which holds compares
// them.
std::vector<std::string> sourcesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Skipping the entry alone would still descend into it; the walk has to be told not to.
        // The root itself is never an entry, so its own name does not matter.
        if (it->is_directory() && (name == "build" || name[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// The included file relative to the root, as the compiler finds it: from the root first, then beside the includer.
/// Empty when it is not a file of the project.
std::string resolve(const fs::path& root, const std::string& includer, const std::string& included) {
    // Normalising turns "engine/ui/../base/a.h" into "engine/base/a.h"; unnormalised, it would
    // match the place "engine/ui".
    if (fs::is_regular_file(root / included))
        return fs::path(included).lexically_normal().generic_string();
    const fs::path beside = (fs::path(includer).parent_path() / included).lexically_normal();
    return fs::is_regular_file(root / beside) ? beside.generic_string() : std::string();
}

// A file that no layer holds is not checked, but including such a project file from a layer is a
// problem.
int countProblems(const fs::path& root, const std::vector<Layer>& layers) {
    // Matches quoted includes only, so those in angle brackets are left out. The raw string needs
    // its "re" delimiter because the pattern itself contains a parenthesis followed by a quote.
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int problems = 0;
    for (const std::string& file : sourcesUnder(root)) {
        const int own = layerOf(layers, file);
        if (own < 0)
            continue;
        std::ifstream in(root / file);
        std::string line;
        // The number advances in the loop header, so it stays right when a line is skipped.
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine))
                continue;
            const std::string target = resolve(root, file, match[1]);
            if (target.empty())
                continue;
            const int theirs = layerOf(layers, target);
            // For a file in layer 2, a target in layer 0, 1 or 2 passes; one in layer 3, or in
            // none (-1), is reported.
            if (theirs >= 0 && theirs <= own)
                continue;
            ++problems;
            std::cout << file << ':' << number << ": error: \"" << match[1].str() << "\" is "
                      << (theirs < 0 ? std::string("outside every layer") : "in layer " + layers[theirs].name)
                      << ", above " << layers[own].name << '\n';
        }
    }
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: check_layers <project root> [<layers file>]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path file = argc == 3 ? fs::path(argv[2]) : root / "cmake" / "layers.txt";
    const std::vector<Layer> layers = readLayers(file);
    // Without layers no file would be checked and the run would pass, so an empty or unreadable
    // list is an error.
    if (layers.empty()) {
        std::cerr << file.string() << ": error: no layers\n";
        return 2;
    }
    const int problems = countProblems(root, layers);
    std::cout << problems << " include" << (problems == 1 ? "" : "s") << " against the order of " << layers.size()
              << " layers\n";
    return problems == 0 ? 0 : 1;
}
