/*
 * Turns Markdown tables into lists of screens, declarations and exceptions and answers lookups on
 * them. `load` hands a file's text to `parse`, which goes through it line by line: a header row
 * picks the section, and the rows below it fill that section's list until a line that is no table
 * row. A bad row is reported and the reading goes on, so one run names bad rows from the whole
 * text, but no table is returned then. A screen row may continue only a row accepted above it, so
 * the order of rows matters.
 */
#include "tools/screen_gallery/ScreenTable.h"

#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// Cuts off the outer bars and splits at each inner one, even one between backticks: `| a | b |`
// gives "a" and "b". No cells at all means the line is no table row, since a real row yields at
// least one, if only an empty one.
std::vector<std::string> cellsOf(std::string_view line) {
    std::vector<std::string> cells;
    line = engine::trim(line);
    // The length test also covers a lone bar, which is both front and back and would make `size()
    // - 2` wrap round.
    if (line.size() < 2 || line.front() != '|' || line.back() != '|')
        return cells;
    line = line.substr(1, line.size() - 2);
    for (size_t start = 0;;) {
        const size_t bar = line.find('|', start);
        cells.emplace_back(engine::trim(line.substr(start, bar == line.npos ? line.npos : bar - start)));
        if (bar == line.npos)
            return cells;
        start = bar + 1;
    }
}

/// The backticked pieces of a cell.
std::vector<std::string> piecesOf(const std::string& cell) {
    std::vector<std::string> pieces;
    for (size_t open = cell.find('`'); open != cell.npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        // A backtick without a partner ends the search; the pieces found before it still count.
        if (close == cell.npos)
            break;
        pieces.emplace_back(engine::trim(std::string_view(cell).substr(open + 1, close - open - 1)));
        open = close + 1;
    }
    return pieces;
}

enum class Section { None, Screens, Declarations, Exceptions };

// Only the first header cell decides. While the answer is None, `parse` tries the next row as a
// header too, so the rows of unrelated tables pass through here one by one.
Section sectionOf(const std::vector<std::string>& header) {
    if (header.empty())
        return Section::None;
    static const std::map<std::string, Section> kinds{
        {"Screen", Section::Screens}, {"Node", Section::Declarations}, {"Finding", Section::Exceptions}};
    const auto kind = kinds.find(header.front());
    return kind == kinds.end() ? Section::None : kind->second;
}

// Tells the dashes beneath a header, such as `---` or `:--:`, by the first cell alone. An empty
// first cell passes as well.
bool isRule(const std::vector<std::string>& cells) {
    return !cells.empty() && cells.front().find_first_not_of("-: ") == std::string::npos;
}

} // namespace

// The first step that starts with "after " wins, and 6 is the length of that prefix: `after home`
// gives "home".
std::string ScreenRow::after() const {
    for (const std::string& step : steps) {
        if (step.rfind("after ", 0) == 0)
            return std::string(engine::trim(std::string_view(step).substr(6)));
    }
    return {};
}

std::optional<ScreenTable> ScreenTable::parse(const std::string& markdown, const std::string& fileName) {
    ScreenTable table;
    std::istringstream lines(markdown);
    Section section = Section::None;
    bool failed = false;
    const auto fail = [&](int number, const std::string& why) {
        std::cerr << fileName << ':' << number << ": " << why << '\n';
        failed = true;
    };
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.empty()) {
            section = Section::None;
            continue;
        }
        if (section == Section::None) {
            section = sectionOf(cells);
            continue;
        }
        if (isRule(cells))
            continue;
        const std::vector<std::string> first = piecesOf(cells.front());
        // Text outside the backticks is ignored, but two backticked pieces, or none, make the row
        // bad.
        if (first.size() != 1) {
            fail(number, "the first cell must hold one `name`");
            continue;
        }
        if (section == Section::Screens) {
            if (cells.size() != 4) {
                fail(number, "a screen row has four cells: screen, how reached, popup, what it must show");
                continue;
            }
            ScreenRow row{first[0], piecesOf(cells[1]), piecesOf(cells[2]), cells[3], number};
            // Worked out before the row is moved into the list. `find` sees only accepted rows, so
            // a row cannot continue itself, and one that continues a rejected row is reported too.
            const std::string after = row.after();
            if (table.find(row.name))
                fail(number, "screen " + row.name + " is listed twice");
            else if (!after.empty() && !table.find(after))
                fail(number, "screen " + row.name + " continues " + after + ", which is not listed above it");
            else if (after.empty() && std::none_of(row.steps.begin(), row.steps.end(),
                                                   [](const std::string& step) { return step.rfind("save", 0) == 0; }))
                fail(number, "screen " + row.name + " neither launches (`save NAME`) nor continues (`after NAME`)");
            else
                table.screens.push_back(std::move(row));
        } else if (section == Section::Declarations) {
            static const std::map<std::string, Declaration::Kind> kinds{{"decoration", Declaration::Kind::Decoration},
                                                                        {"backdrop", Declaration::Kind::Backdrop},
                                                                        {"panel", Declaration::Kind::Panel},
                                                                        {"hidden", Declaration::Kind::Hidden}};
            // The count comes first because `cells[1]` may not exist. The kind is compared as
            // plain lower-case text, without backticks.
            const auto kind = cells.size() == 3 ? kinds.find(cells[1]) : kinds.end();
            if (kind == kinds.end())
                fail(number, "a declaration is `pattern` | decoration, backdrop, panel or hidden | why");
            else
                table.declarations.push_back({first[0], kind->second, cells[2]});
        } else if (cells.size() != 2 || cells[1].empty()) {
            fail(number, "an exception is `finding key` | why");
        } else {
            table.exceptions.push_back({first[0], cells[1]});
        }
    }
    if (failed)
        return std::nullopt;
    return table;
}

std::optional<ScreenTable> ScreenTable::load(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) {
        std::cerr << path << ": there is no such file\n";
        return std::nullopt;
    }
    return parse(engine::FileUtils::readFile(path), path);
}

// The pointer leads into `screens` and goes stale when that list grows.
const ScreenRow* ScreenTable::find(const std::string& name) const {
    const auto row = std::find_if(screens.begin(), screens.end(), [&](const ScreenRow& it) { return it.name == name; });
    return row == screens.end() ? nullptr : &*row;
}

// Follows `after` back to the launch and puts each earlier row in front: for C after B after A the
// result is A, B, C. The last pointer is to the row passed in, which must outlive the chain.
std::vector<const ScreenRow*> ScreenTable::chainOf(const ScreenRow& row) const {
    std::vector<const ScreenRow*> chain{&row};
    // Each row continues one listed above it, so the walk ends.
    while (const ScreenRow* before = find(chain.front()->after()))
        chain.insert(chain.begin(), before);
    return chain;
}

bool ScreenTable::isDeclared(const std::string& path, Declaration::Kind kind) const {
    return std::any_of(declarations.begin(), declarations.end(), [&](const Declaration& declaration) {
        return declaration.kind == kind && matchesPattern(declaration.pattern, path);
    });
}

const Exception* ScreenTable::exceptionFor(const std::string& key) const {
    const auto found =
        std::find_if(exceptions.begin(), exceptions.end(), [&](const Exception& it) { return it.key == key; });
    return found == exceptions.end() ? nullptr : &*found;
}

bool matchesPattern(const std::string& pattern, const std::string& text) {
    // Iterative glob with one backtracking point, enough for `*` alone.
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // Lets the last star swallow one more character and tries again behind it. With `*ab`
            // on "aab", the first "a" matches but "b" fails on the second, so `mark` becomes 1 and
            // "ab" matches from there.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end match nothing, so `a*` also fits "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
