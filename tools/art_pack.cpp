// Packs the pictures of a frame list into one sheet: a texture and its property list; with --pages, into pages
// named after the texture (<texture>-1.png, <texture>-2.png, ...) and one property list for them all, where the
// picture after each "#! page" line of the recipe starts a page.
// Usage: art_pack [--pages <recipe>] <frame list> <texture.png> <sheet.plist>
#include "tools/art/SheetPacker.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool writePicture(const art::Image& picture, const fs::path& file) {
    if (art::savePng(picture, file.string()))
        return true;
    std::cerr << "error: cannot write " << file.string() << '\n';
    return false;
}

/// Removes what an earlier packing of the same sheet left, its pages from `firstPage` on and, for a paged sheet, its
/// single texture, so no stale picture answers to a sheet's name.
void removeStale(const fs::path& texture, size_t firstPage, bool paged) {
    std::error_code ignored;
    if (paged)
        fs::remove(texture, ignored);
    for (size_t page = firstPage;
         fs::remove(texture.parent_path() / art::SheetPacker::pageFileName(texture.filename().string(), page), ignored);)
        ++page;
}

bool writePages(const std::vector<art::SheetPacker::Sheet>& pages, const fs::path& texture, std::string& plist) {
    std::vector<std::string> names;
    for (size_t page = 0; page < pages.size(); ++page) {
        names.push_back(art::SheetPacker::pageFileName(texture.filename().string(), page));
        if (!writePicture(pages[page].texture, texture.parent_path() / names.back()))
            return false;
    }
    removeStale(texture, pages.size(), true);
    plist = art::SheetPacker::plistOf(pages, names);
    return true;
}

/// The pictures of a recipe that follow a "#! page" line.
std::set<std::string> pageStarts(const std::string& recipe) {
    std::set<std::string> starts;
    std::ifstream lines(recipe);
    bool breakSeen = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#! page", 0) == 0 && line.find_first_not_of(' ', 7) == std::string::npos) {
            breakSeen = true;
            continue;
        }
        std::istringstream words(line);
        std::string name;
        if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t' || !(words >> name) ||
            name == "define")
            continue;
        if (std::exchange(breakSeen, false))
            starts.insert(name);
    }
    return starts;
}

} // namespace

int main(int argc, char** argv) {
    const bool paged = argc == 6 && std::string(argv[1]) == "--pages";
    if (argc != 4 && !paged) {
        std::cerr << "Usage: art_pack [--pages <recipe>] <frame list> <texture.png> <sheet.plist>\n";
        return 2;
    }
    char** args = argv + (paged ? 3 : 1);
    const std::set<std::string> starts = paged ? pageStarts(argv[2]) : std::set<std::string>();
    std::ifstream list(args[0]);
    if (!list) {
        std::cerr << "error: cannot read " << args[0] << '\n';
        return 1;
    }
    art::SheetPacker packer;
    for (std::string line; std::getline(list, line);) {
        const size_t tab = line.find('\t');
        if (tab == line.npos)
            continue;
        std::optional<art::Image> picture = art::loadPng(line.substr(tab + 1));
        if (!picture) {
            std::cerr << "error: cannot read the picture " << line.substr(tab + 1) << '\n';
            return 1;
        }
        const std::string name = line.substr(0, tab);
        packer.add(name, std::move(*picture), starts.count(name) > 0);
    }
    const fs::path texture = args[1];
    fs::create_directories(texture.parent_path());
    std::string plist;
    if (paged) {
        const std::vector<art::SheetPacker::Sheet> pages = packer.packPages();
        for (const std::string& problem : packer.problems())
            std::cerr << "error: " << args[0] << ": " << problem << '\n';
        if (pages.empty() || !writePages(pages, texture, plist))
            return 1;
    } else {
        const art::SheetPacker::Sheet sheet = packer.pack();
        for (const std::string& problem : packer.problems())
            std::cerr << "error: " << args[0] << ": " << problem << '\n';
        if (sheet.frames.empty() || !writePicture(sheet.texture, texture))
            return 1;
        removeStale(texture, 0, false);
        plist = art::SheetPacker::plistOf(sheet, texture.filename().string());
    }
    if (!art::saveText(plist, args[2])) {
        std::cerr << "error: cannot write " << args[2] << '\n';
        return 1;
    }
    return 0;
}
