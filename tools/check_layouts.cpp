// Checks layout files against the schema (docs/layout-format.md) and prints the names they define. A layout that a
// "popups.txt" beside the checked folder names is a popup: its "root" must take touches, or the screen beneath a popup
// would hear them.
#include "engine/base/Json.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/document/LayoutDocument.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string_view>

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

constexpr const char* kPopupList = "popups.txt";

/// The layouts the list in `folder` names, as paths below it; an absent list names none.
std::set<fs::path> popupsListedIn(const fs::path& folder) {
    std::set<fs::path> popups;
    std::ifstream list(folder / kPopupList);
    std::string line;
    while (std::getline(list, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line.front() != '#')
            popups.insert(fs::path(line).lexically_normal());
    }
    return popups;
}

/// Widgets made for pressing take touches unless told not to; panels and pictures only when told.
bool takesTouchesByDefault(std::string_view type) {
    constexpr std::string_view kPressable[] = {"Button",     "CheckBox", "Slider",  "TextField",
                                               "ScrollView", "ListView", "PageView"};
    return std::find(std::begin(kPressable), std::end(kPressable), type) != std::end(kPressable);
}

/// The reason a popup layout would let touches through to the screen beneath, or nothing.
std::string popupProblem(const std::string& text) {
    const engine::JsonDocument document(text);
    for (const engine::JsonValue& node : document["children"].items()) {
        if (node["name"].as<std::string>() != "root")
            continue;
        const std::string type = node["type"].as<std::string>().value_or("");
        if (type == "Node" || type == "Sprite" || type == "Particle" || type == "Armature")
            return "popup layout: \"root\" is a " + type + ", which takes no touches; make it a touch-enabled panel";
        if (!node["touchEnabled"].as<bool>().value_or(takesTouchesByDefault(type)))
            return "popup layout: \"root\" is not touch-enabled, so touches reach the screen beneath; "
                   "give it \"touchEnabled\": true";
        if (!node["swallowTouches"].as<bool>().value_or(true))
            return "popup layout: \"root\" passes its touches on to the screen beneath";
        return {};
    }
    return "popup layout: no top node named \"root\" to take the touches";
}

void printNames(const std::vector<LayoutDocument::NodeRecipe>& nodes, const std::string& indent) {
    for (const auto& node : nodes) {
        if (!node.name.empty() || !node.children.empty())
            std::cout << indent << node.name << (node.name.empty() ? "(" : " (") << node.type << ")\n";
        printNames(node.children, indent + "  ");
    }
}

bool check(const fs::path& file, bool popup) {
    const std::string text = engine::FileUtils::readFile(file.string());
    const LayoutDocument document(text);
    std::cout << file.string() << (popup ? " (popup)\n" : "\n");
    printNames(document.getNodes(), "  ");
    std::vector<std::string> problems = document.getProblems();
    if (popup && problems.empty()) {
        if (std::string problem = popupProblem(text); !problem.empty())
            problems.push_back(std::move(problem));
    }
    for (const std::string& problem : problems)
        std::cerr << file.string() << ": error: " << problem << '\n';
    return problems.empty();
}

/// Checks what lies at `place`, a folder or one file, against the popup list of that folder (of the file's folder).
/// A listed layout that is not there is an error too: the list would otherwise go stale unnoticed.
void checkPlace(const fs::path& place, int& checked, int& invalid) {
    const fs::path folder = fs::is_directory(place) ? place : place.parent_path();
    std::set<fs::path> popups = popupsListedIn(folder);
    for (const fs::path& file : layoutFilesIn(place)) {
        const fs::path relative = file.lexically_relative(folder).lexically_normal();
        ++checked;
        invalid += !check(file, popups.erase(relative) > 0);
    }
    if (!fs::is_directory(place))
        return;
    for (const fs::path& missing : popups) {
        std::cerr << (folder / kPopupList).string() << ": error: " << missing.string() << " is not there\n";
        ++invalid;
    }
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
            checkPlace(argv[argument], checked, invalid);
        }
    } catch (const fs::filesystem_error& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    std::cout << checked << " checked, " << invalid << " invalid\n";
    return invalid == 0 ? 0 : 1;
}
