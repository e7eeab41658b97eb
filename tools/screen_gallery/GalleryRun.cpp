/*
 * Plays the wanted screens of a table in the running game, saves a picture and a node list of what
 * it reaches, and reports the readability findings that the baseline does not know. `runGallery`
 * loads the table, lets `selectRows` choose rows, has a `Gallery` turn them into shots and passes
 * those to `report`. The `Gallery` keeps one game going while the next row's chain extends the
 * rows already played, and otherwise relaunches on an emptied data folder. Rows are pointers into
 * the `ScreenTable`, so the table must outlive them. The count of new findings and unreached
 * screens decides the exit code.
 */
#include "tools/screen_gallery/GalleryRun.h"

#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/storage/FileUtils.h"
#include "tools/screen_gallery/Canvas.h"
#include "tools/screen_gallery/ContactSheet.h"
#include "tools/screen_gallery/GallerySteps.h"
#include "tools/screen_gallery/Readability.h"
#include "tools/screen_gallery/SceneSurvey.h"
#include "tools/screen_gallery/ScreenTable.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The survey as text, for finding a widget's path.
std::string describe(const SceneSurvey& survey) {
    std::string text = "# order  kind  x y width height  path  [touch x y width height]  [\"text\"]\n";
    std::vector<const DrawnNode*> drawn;
    for (const DrawnNode& entry : survey.nodes())
        drawn.push_back(&entry);
    // Lines follow the drawing order, so a widget listed further down lies over the ones before
    // it.
    std::sort(drawn.begin(), drawn.end(), [](const DrawnNode* a, const DrawnNode* b) { return a->order < b->order; });
    for (const DrawnNode* entry : drawn) {
        // Text wins over picture and picture over box. A node that draws a picture and takes
        // touches reads "picture+touch", one that draws nothing reads "touch", and one that does
        // neither is left out.
        std::string kind = entry->hasText()           ? "text"
                           : !entry->pictures.empty() ? "picture"
                           : !entry->boxes.empty()    ? "box"
                                                      : "";
        if (entry->touchable)
            kind += kind.empty() ? "touch" : "+touch";
        if (kind.empty())
            continue;
        const Rect area = entry->bounds();
        text += format("%5d  %-13s %5.0f %5.0f %4.0f %4.0f  %s", entry->order, kind.c_str(), area.origin.x,
                       area.origin.y, area.size.width, area.size.height, entry->path.c_str());
        if (entry->touchable)
            text += format("  touch %.0f %.0f %.0f %.0f", entry->touchArea.origin.x, entry->touchArea.origin.y,
                           entry->touchArea.size.width, entry->touchArea.size.height);
        if (entry->hasText())
            text += "  \"" + entry->text.substr(0, entry->text.find('\n')) + '"';
        text += '\n';
    }
    return text;
}

// The keys of accepted findings, one a line; blank lines and lines starting with `#` are skipped.
// A file that cannot be opened reads as an empty list, which makes its findings count as new.
std::set<std::string> readBaseline(const std::string& path) {
    std::set<std::string> keys;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const std::string_view key = trim(line);
        if (!key.empty() && key.front() != '#')
            keys.emplace(key);
    }
    return keys;
}

// What came of one wanted row. An empty `failure` means the screen was reached; when the game did
// not launch or an earlier row had failed, the picture stays empty too.
struct Shot {
    std::string name;
    Image picture;
    std::vector<Finding> findings;
    std::string failure;
};

// Holds references to the options and the table, so both must outlive it. One driver and one
// canvas serve the rows in turn, and `m_history` tells how far the running game has got.
class Gallery {
public:
    Gallery(const GalleryOptions& options, const ScreenTable& table) : m_options(options), m_table(table) {}

    /// Runs the rows in table order, each capturing when it is wanted.
    std::vector<Shot> run(const std::vector<const ScreenRow*>& wanted) {
        std::vector<Shot> shots;
        for (const ScreenRow* row : wanted) {
            // The chain runs from the row that launches the game to this row itself, which is why
            // the test below excludes `row` when it looks for an earlier failure.
            const std::vector<const ScreenRow*> chain = m_table.chainOf(*row);
            const auto unreached = std::find_if(chain.begin(), chain.end(),
                                                [&](const ScreenRow* before) { return m_failed.count(before); });
            if (unreached != chain.end() && *unreached != row) {
                m_failed.insert(row);
                shots.push_back({row->name, {}, {}, "it continues " + (*unreached)->name + ", which was not reached"});
                continue;
            }
            // The run so far must be where this chain passes; else the game starts again.
            const bool continues = !m_history.empty() && m_history.size() < chain.size() &&
                                   std::equal(m_history.begin(), m_history.end(), chain.begin());
            std::string failure;
            if (!continues && !launch(*chain.front(), failure)) {
                m_failed.insert(row);
                shots.push_back({row->name, {}, {}, failure});
                continue;
            }
            // With A, B played and the chain A, B, C, the start is 2 and C alone is played. With
            // A, B, C played and the chain A, B, D, the history is not shorter than the chain, so
            // the game was launched again and the start is 0.
            for (size_t at = continues ? m_history.size() : 0; at < chain.size() && failure.empty(); ++at) {
                failure = play(*chain[at]);
                m_history.push_back(chain[at]);
            }
            Shot shot{row->name, {}, {}, failure};
            // Captured even when a step failed, so that the picture shows where the row got stuck;
            // `capture` leaves out the check in that case.
            capture(*row, shot);
            if (!failure.empty()) {
                m_failed.insert(row);
                // A half-played row leaves the game in a state no chain describes. The empty
                // history forces a launch for the next row.
                m_history.clear();
            }
            shots.push_back(std::move(shot));
        }
        // The game is closed while its data folder still exists; the folder goes afterwards.
        m_driver.finish();
        cleanUp();
        return shots;
    }

private:
    // Starts the game for the first row of a chain, whose steps alone are read for launching. On
    // false, `failure` holds the reason and the history is already empty, so the next row launches
    // again.
    bool launch(const ScreenRow& row, std::string& failure) {
        m_driver.finish();
        cleanUp();
        m_history.clear();
        std::optional<LaunchSteps> steps = readLaunchSteps(row.steps, m_options.projectRoot, failure);
        if (!steps)
            return false;
        // The process number and the row's name keep galleries that run side by side out of each
        // other's folder, as in `screen_gallery.4242.shop`.
        m_dataFolder =
            (fs::temp_directory_path() / ("screen_gallery." + std::to_string(getpid()) + '.' + row.name)).string();
        // A folder left by an earlier process of the same number would bring its saved game along.
        fs::remove_all(m_dataFolder);
        fs::create_directories(m_dataFolder);
        // The seed is not given and keeps its default, so launches share one seed.
        GameDriver::Launch launch{m_dataFolder, steps->resourceFolders, steps->level};
        // The built resources go last because the last folder is the root; the row's own folders
        // are searched before it.
        launch.resourceFolders.push_back(m_options.builtResources);
        if (!m_driver.launch(launch, steps->savedGame)) {
            failure = "the game did not launch";
            return false;
        }
        return true;
    }

    // Stops at the first step that fails. The row's name goes in front of the reason because the
    // failing row may be an earlier one in the chain than the row being captured.
    std::string play(const ScreenRow& row) {
        for (const std::string& step : row.steps) {
            if (std::string failure = playStep(m_driver, step); !failure.empty())
                return row.name + ": " + failure;
        }
        return {};
    }

    void capture(const ScreenRow& row, Shot& shot) {
        if (!m_driver.isRunning())
            return;
        // The frame the director would draw, drawn on the check's canvas so that its pictures are uploaded once.
        Scene* scene = Director::getInstance()->getRunningScene();
        // One survey feeds the picture, the node list and the check, so that the three speak of
        // the same frame.
        const SceneSurvey survey(scene);
        shot.picture = m_canvas.draw(survey.frame());
        const std::string base = m_options.outFolder + '/' + row.name;
        shot.picture.savePng(base + ".png");
        std::ofstream(base + ".nodes.txt") << describe(survey);
        if (m_options.check && shot.failure.empty())
            shot.findings = checkReadability(scene, survey, shot.picture, m_canvas, {row.name, row.popups}, m_table);
    }

    // Clearing the name makes a second call do nothing until the next launch sets it.
    void cleanUp() {
        if (!m_dataFolder.empty())
            fs::remove_all(m_dataFolder);
        m_dataFolder.clear();
    }

    const GalleryOptions& m_options;
    const ScreenTable& m_table;
    GameDriver m_driver;
    Canvas m_canvas;
    // The rows played since the last launch, in order. `run` compares them with the start of the
    // next chain.
    std::vector<const ScreenRow*> m_history;
    // Wanted rows that were not reached. Later rows that continue one of them are reported without
    // being played.
    std::set<const ScreenRow*> m_failed;
    std::string m_dataFolder;
};

// Unknown names are printed one by one and set `bad`, which is not reset here, so the caller must
// start it at false.
std::vector<const ScreenRow*> selectRows(const GalleryOptions& options, const ScreenTable& table, bool& bad) {
    std::vector<const ScreenRow*> rows;
    for (const std::string& name : options.screens) {
        if (!table.find(name)) {
            std::cerr << "there is no screen " << name << " in " << options.table << '\n';
            bad = true;
        }
    }
    // A chain is named by its first row, so a row that itself continues another is refused.
    if (!options.chain.empty() && (!table.find(options.chain) || !table.find(options.chain)->after().empty())) {
        std::cerr << "no launch begins with screen " << options.chain << " in " << options.table << '\n';
        bad = true;
    }
    // Walking the table, not the options, keeps table order whatever order the names were given
    // in, and lists a screen once even if it was named twice. Given both screens and a chain, the
    // result is the union of the two.
    for (const ScreenRow& row : table.screens) {
        const bool named = std::find(options.screens.begin(), options.screens.end(), row.name) != options.screens.end();
        const bool inChain = !options.chain.empty() && table.chainOf(row).front()->name == options.chain;
        if ((options.screens.empty() && options.chain.empty()) || named || inChain)
            rows.push_back(&row);
    }
    return rows;
}

/// Prints the findings against the baseline and the exceptions; the number of new ones.
int report(const std::vector<Shot>& shots, const ScreenTable& table, const GalleryOptions& options) {
    const std::set<std::string> baseline =
        options.baseline.empty() ? std::set<std::string>() : readBaseline(options.baseline);
    std::set<std::string> found;
    int fresh = 0;
    // A part of the gallery keeps its findings apart, so that the whole run's stay.
    std::string part = options.chain;
    for (const std::string& screen : options.screens)
        part += (part.empty() ? "" : "+") + screen;
    // The whole run writes `findings.txt`; the chain `home` with the screen `shop` writes
    // `findings.home+shop.txt`.
    std::ofstream all(options.outFolder + "/findings" + (part.empty() ? "" : '.' + part) + ".txt");
    for (const Shot& shot : shots) {
        // An unreached screen counts like a new finding, and the baseline cannot excuse it.
        if (!shot.failure.empty()) {
            std::cout << shot.name << ": not reached: " << shot.failure << '\n';
            ++fresh;
        }
        for (const Finding& finding : shot.findings) {
            all << finding.line() << '\n';
            // Recorded before the exception is looked up, so a baseline entry that an exception
            // also covers is not listed as gone.
            found.insert(finding.key());
            if (table.exceptionFor(finding.key()))
                continue;
            const bool known = baseline.count(finding.key()) > 0;
            fresh += !known;
            std::cout << (known ? "known: " : "NEW: ") << finding.line() << '\n';
        }
    }
    // Entries of the screens that ran and no longer occur, so that they leave the list.
    for (const std::string& key : baseline) {
        // A key begins with the screen's name and a space, so `shop missing root/icon` belongs to
        // `shop`.
        const std::string screen = key.substr(0, key.find(' '));
        // A screen that was not reached has no findings, and without this test its baseline
        // entries would look cured.
        const bool ran = std::any_of(shots.begin(), shots.end(),
                                     [&](const Shot& shot) { return shot.name == screen && shot.failure.empty(); });
        if (ran && !found.count(key))
            std::cout << "gone (remove it from " << options.baseline << "): " << key << '\n';
    }
    return fresh;
}

} // namespace

int runGallery(const GalleryOptions& options) {
    const std::optional<ScreenTable> table = ScreenTable::load(options.table);
    if (!table)
        return 2;
    bool bad = false;
    const std::vector<const ScreenRow*> rows = selectRows(options, *table, bad);
    if (bad)
        return 2;
    // Must come before the run, since `capture` and `report` open files in this folder.
    fs::create_directories(options.outFolder);

    const auto started = std::chrono::steady_clock::now();
    Gallery gallery(options, *table);
    const std::vector<Shot> shots = gallery.run(rows);
    const int fresh = report(shots, *table, options);

    // Only a run of the whole table makes the sheet; a partial run would replace it with a few
    // screens.
    if (options.screens.empty() && options.chain.empty()) {
        std::vector<SheetEntry> entries;
        for (const Shot& shot : shots)
            entries.push_back({shot.name, shot.picture, static_cast<int>(shot.findings.size())});
        makeContactSheet(entries).savePng(options.outFolder + "/contact-sheet.png");
        std::cout << "contact sheet: " << options.outFolder << "/contact-sheet.png\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << shots.size() << " screen(s) in " << format("%.1f", seconds) << " s, " << fresh
              << " new finding(s) or unreached screen(s)\n";
    return fresh == 0 ? 0 : 1;
}
