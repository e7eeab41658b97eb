/*
 * Arranges named pictures in rows called shelves, pastes them into textures and writes the
 * matching frame list as a property list. Both packing calls first check the collected entries and
 * return nothing when a problem turns up; otherwise pointers to the entries go through a layout
 * step and then a drawing step. A single sheet is laid out once, while a page is laid out anew for
 * each picture tried on it. A layout keeps its order and its frames index for index, and the
 * drawing relies on that.
 */
#include "tools/art/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace art {
namespace {

// Quotes stay as they are, since the result only goes between tags and not into attributes.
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

// Leaves the outer dictionary and the frames dictionary open; each plistOf has to close both after
// the frames and the metadata.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";

// Writes the keys without the enclosing dictionary, so the paged list can add its page key after
// them.
void writeRegion(std::ostream& out, const SheetPacker::Placement& frame) {
    out << "<key>frame</key><string>{{" << frame.x << ',' << frame.y << "},{" << frame.width << ',' << frame.height
        << "}}</string>\n"
        << "<key>offset</key><string>{0,0}</string>\n"
        << "<key>rotated</key><false/>\n"
        << "<key>sourceColorRect</key><string>{{0,0},{" << frame.width << ',' << frame.height << "}}</string>\n"
        << "<key>sourceSize</key><string>{" << frame.width << ',' << frame.height << "}</string>\n";
}

int nextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

} // namespace

void SheetPacker::add(std::string name, Image picture, bool startsPage) {
    m_entries.push_back({std::move(name), std::move(picture), startsPage});
}

// Returns true when something is wrong. Clearing first makes problems() tell of the latest packing
// call only.
bool SheetPacker::findProblems() const {
    m_problems.clear();
    std::set<std::string> names;
    for (const Entry& entry : m_entries) {
        if (!names.insert(entry.name).second)
            m_problems.push_back("two pictures are called " + entry.name);
    }
    if (m_entries.empty())
        m_problems.push_back("no pictures to pack");
    return !m_problems.empty();
}

SheetPacker::Layout SheetPacker::layOutTightly(const std::vector<const Entry*>& entries) {
    // A page need not be a power of two wide: the narrowest shelves that give the least area.
    int widest = 0;
    long area = 0;
    for (const Entry* entry : entries) {
        widest = std::max(widest, entry->picture.width + 2 * kPadding);
        area += static_cast<long>(entry->picture.width + kPadding) * (entry->picture.height + kPadding);
    }
    // The bound is about twice the side of a square of the same area. One 100x50 picture has area
    // 102 * 52 = 5304, so widths from 104 up to a bound of 146 are tried, and 104x54 wins.
    const int widestTried = std::max(widest, static_cast<int>(std::ceil(2 * std::sqrt(area))));
    Layout best;
    for (int width = widest; width <= widestTried; width += kWidthStep) {
        Layout layout = layOut(entries, width);
        // An empty order means nothing is kept yet; on equal areas the narrower sheet stays.
        if (best.order.empty() || static_cast<long>(layout.width) * layout.height <
                                      static_cast<long>(best.width) * best.height)
            best = std::move(layout);
    }
    return best;
}

SheetPacker::Layout SheetPacker::layOut(std::vector<const Entry*> entries, int width) {
    long area = 0;
    int widest = 0;
    for (const Entry* entry : entries) {
        area += static_cast<long>(entry->picture.width + kPadding) * (entry->picture.height + kPadding);
        widest = std::max(widest, entry->picture.width + 2 * kPadding);
    }
    // Tallest first keeps the shelves full; the name breaks ties so the same sources give the same sheet.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return a->picture.height != b->picture.height ? a->picture.height > b->picture.height : a->name < b->name;
    });

    Layout layout;
    layout.order = std::move(entries);
    // Without a given width, an area of 5304 plus a tenth has a side of 77, which gives 128. A
    // picture too wide for that power sets the width itself: 300x10 gives 304, not 64.
    layout.width =
        width > 0 ? width : std::max(nextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(area * 1.1)))), widest);
    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (const Entry* entry : layout.order) {
        // The right margin counts too: at width 104, a picture 100 wide at x 2 ends at exactly 104
        // and stays. x then becomes 104, so the next picture opens a new shelf.
        if (x + entry->picture.width + kPadding > layout.width) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        layout.frames.push_back({entry->name, x, y, entry->picture.width, entry->picture.height});
        x += entry->picture.width + kPadding;
        shelfHeight = std::max(shelfHeight, entry->picture.height);
    }
    layout.height = y + shelfHeight + kPadding;
    return layout;
}

SheetPacker::Sheet SheetPacker::draw(const Layout& layout) {
    Sheet sheet;
    sheet.frames = layout.frames;
    sheet.texture = Image(layout.width, layout.height);
    // Frames may be sorted by name only after this loop, which pairs them with the order by index.
    for (size_t index = 0; index < layout.order.size(); ++index)
        sheet.texture.paste(layout.order[index]->picture, sheet.frames[index].x, sheet.frames[index].y);
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const Placement& a, const Placement& b) { return a.name < b.name; });
    return sheet;
}

SheetPacker::Sheet SheetPacker::pack() const {
    if (findProblems())
        return {};
    std::vector<const Entry*> entries;
    for (const Entry& entry : m_entries)
        entries.push_back(&entry);
    return draw(layOut(std::move(entries)));
}

std::vector<SheetPacker::Sheet> SheetPacker::packPages(long pageBytes) const {
    if (findProblems())
        return {};
    const auto bytesOf = [](const Layout& layout) { return static_cast<long>(layout.width) * layout.height * 4; };
    std::vector<Sheet> pages;
    std::vector<const Entry*> page;
    Layout laidOut;
    for (const Entry& entry : m_entries) {
        std::vector<const Entry*> grown = page;
        grown.push_back(&entry);
        Layout tried = layOutTightly(grown);
        // A page that is still empty takes its picture whatever its size or startsPage, so no
        // empty page is drawn. A 512x512 page is 1048576 bytes, exactly the default limit, and
        // still fits.
        if (!page.empty() && (entry.startsPage || bytesOf(tried) > pageBytes)) {
            // laidOut dates from before this picture was tried, so it holds just what fitted.
            pages.push_back(draw(laidOut));
            grown = {&entry};
            tried = layOutTightly(grown);
        }
        page = std::move(grown);
        laidOut = std::move(tried);
    }
    // The loop draws a page only when another begins, so the last one is still waiting here.
    pages.push_back(draw(laidOut));
    return pages;
}

std::string SheetPacker::plistOf(const Sheet& sheet, const std::string& textureFileName) {
    std::ostringstream out;
    out << kHead;
    for (const Placement& frame : sheet.frames) {
        out << "<key>" << escaped(frame.name) << "</key>\n<dict>\n";
        writeRegion(out, frame);
        out << "</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n"
        << "<key>format</key><integer>2</integer>\n"
        << "<key>realTextureFileName</key><string>" << escaped(textureFileName) << "</string>\n"
        << "<key>size</key><string>{" << sheet.texture.width << ',' << sheet.texture.height << "}</string>\n"
        << "<key>textureFileName</key><string>" << escaped(textureFileName) << "</string>\n"
        << "</dict>\n</dict>\n</plist>\n";
    return out.str();
}

// Needs a file name for each page, in page order; at() throws when there are too few. Page numbers
// count from 0 here, while the file names of pageFileName count from 1.
std::string SheetPacker::plistOf(const std::vector<Sheet>& pages, const std::vector<std::string>& textureFileNames) {
    std::ostringstream out;
    out << kHead;
    std::vector<std::pair<const Placement*, size_t>> frames;
    for (size_t page = 0; page < pages.size(); ++page)
        for (const Placement& frame : pages[page].frames)
            frames.emplace_back(&frame, page);
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
    for (const auto& [frame, page] : frames) {
        out << "<key>" << escaped(frame->name) << "</key>\n<dict>\n";
        writeRegion(out, *frame);
        out << "<key>page</key><integer>" << page << "</integer>\n</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n"
        << "<key>format</key><integer>2</integer>\n<key>pages</key>\n<array>\n";
    for (size_t page = 0; page < pages.size(); ++page) {
        out << "<dict><key>textureFileName</key><string>" << escaped(textureFileNames.at(page))
            << "</string><key>size</key><string>{" << pages[page].texture.width << ','
            << pages[page].texture.height << "}</string></dict>\n";
    }
    out << "</array>\n</dict>\n</dict>\n</plist>\n";
    return out.str();
}

// ui.png with index 0 gives ui-1.png; without a dot the number goes at the end.
std::string SheetPacker::pageFileName(const std::string& textureFileName, size_t index) {
    const size_t dot = textureFileName.rfind('.');
    const size_t stem = dot == std::string::npos ? textureFileName.size() : dot;
    return textureFileName.substr(0, stem) + '-' + std::to_string(index + 1) + textureFileName.substr(stem);
}

} // namespace art
