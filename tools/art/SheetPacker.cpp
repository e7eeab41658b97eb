#include "tools/art/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace art {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

int nextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

} // namespace

void SheetPacker::add(std::string name, Image picture) {
    m_entries.push_back({std::move(name), std::move(picture)});
}

SheetPacker::Sheet SheetPacker::pack() const {
    m_problems.clear();
    std::set<std::string> names;
    long area = 0;
    int widest = 0;
    for (const Entry& entry : m_entries) {
        if (!names.insert(entry.name).second)
            m_problems.push_back("two pictures are called " + entry.name);
        area += static_cast<long>(entry.picture.width + kPadding) * (entry.picture.height + kPadding);
        widest = std::max(widest, entry.picture.width + 2 * kPadding);
    }
    if (m_entries.empty())
        m_problems.push_back("no pictures to pack");
    if (!m_problems.empty())
        return {};

    // Tallest first keeps the shelves full; the name breaks ties so the same sources give the same sheet.
    std::vector<const Entry*> order;
    for (const Entry& entry : m_entries)
        order.push_back(&entry);
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        return a->picture.height != b->picture.height ? a->picture.height > b->picture.height : a->name < b->name;
    });

    const int width = std::max(nextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(area * 1.1)))), widest);
    Sheet sheet;
    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (const Entry* entry : order) {
        if (x + entry->picture.width + kPadding > width) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        sheet.frames.push_back({entry->name, x, y, entry->picture.width, entry->picture.height});
        x += entry->picture.width + kPadding;
        shelfHeight = std::max(shelfHeight, entry->picture.height);
    }
    sheet.texture = Image(width, y + shelfHeight + kPadding);
    for (size_t index = 0; index < order.size(); ++index)
        sheet.texture.paste(order[index]->picture, sheet.frames[index].x, sheet.frames[index].y);
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const Placement& a, const Placement& b) { return a.name < b.name; });
    return sheet;
}

std::string SheetPacker::plistOf(const Sheet& sheet, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Placement& frame : sheet.frames) {
        out << "<key>" << escaped(frame.name) << "</key>\n<dict>\n"
            << "<key>frame</key><string>{{" << frame.x << ',' << frame.y << "},{" << frame.width << ','
            << frame.height << "}}</string>\n"
            << "<key>offset</key><string>{0,0}</string>\n"
            << "<key>rotated</key><false/>\n"
            << "<key>sourceColorRect</key><string>{{0,0},{" << frame.width << ',' << frame.height << "}}</string>\n"
            << "<key>sourceSize</key><string>{" << frame.width << ',' << frame.height << "}</string>\n"
            << "</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n"
        << "<key>format</key><integer>2</integer>\n"
        << "<key>realTextureFileName</key><string>" << escaped(textureFileName) << "</string>\n"
        << "<key>size</key><string>{" << sheet.texture.width << ',' << sheet.texture.height << "}</string>\n"
        << "<key>textureFileName</key><string>" << escaped(textureFileName) << "</string>\n"
        << "</dict>\n</dict>\n</plist>\n";
    return out.str();
}

} // namespace art
