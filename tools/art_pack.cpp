// Packs the pictures of a frame list into one sheet: a texture and its property list.
// Usage: art_pack <frame list> <texture.png> <sheet.plist>
#include "tools/art/SheetPacker.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Usage: art_pack <frame list> <texture.png> <sheet.plist>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "error: cannot read " << argv[1] << '\n';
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
        packer.add(line.substr(0, tab), std::move(*picture));
    }
    const art::SheetPacker::Sheet sheet = packer.pack();
    for (const std::string& problem : packer.problems())
        std::cerr << "error: " << argv[1] << ": " << problem << '\n';
    if (sheet.frames.empty())
        return 1;
    const std::filesystem::path texture = argv[2];
    std::filesystem::create_directories(texture.parent_path());
    if (!art::savePng(sheet.texture, texture.string())) {
        std::cerr << "error: cannot write " << texture.string() << '\n';
        return 1;
    }
    if (!art::saveText(art::SheetPacker::plistOf(sheet, texture.filename().string()), argv[3])) {
        std::cerr << "error: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
