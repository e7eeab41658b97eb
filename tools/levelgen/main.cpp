// Makes level files from the plan: one per row, tuned on the bot's win rate (docs/level-plan.md).
//   levelgen --plan FILE --out RESOURCES [--only MODE:N]... [--missing] [--list]
//            [--tune-plays N] [--final-plays N] [--expert-plays N]
//   levelgen --plan FILE --report RESOURCES    prints docs/level-report.md from the files' measured rates
// One level per file, so a run can be split between processes (--list prints the rows as MODE:N) and resumed
// (--missing skips the files already written from the same row).

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "tools/levelgen/Generator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int usage() {
    std::fprintf(stderr, "usage: levelgen --plan FILE --out RESOURCES [--only MODE:N]... [--missing] [--list]\n"
                         "                [--tune-plays N] [--final-plays N] [--expert-plays N]\n");
    return 2;
}

std::string keyOf(const levelgen::PlanRow& row) {
    return std::string(levelgen::modeName(row.mode)) + ":" + std::to_string(row.number);
}

/// Whether the file there was made from this very row.
bool isUpToDate(const std::string& path, const levelgen::PlanRow& row) {
    const engine::JsonDocument document(readText(path));
    return document.isParsed() && document["generator"]["plan"].as<std::string>() == row.text;
}

struct Measured {
    const levelgen::PlanRow* row = nullptr;
    int moves = 0;
    double rate = -1;
    double expert = -1;
    int plays = 0;
    int expertPlays = 0;
    int seed = 0;
};

/// The ramp as the files have it, against the plan, with what it breaks.
int report(const std::vector<levelgen::PlanRow>& rows, const std::string& resources) {
    std::vector<Measured> measured;
    for (const levelgen::PlanRow& row : rows) {
        const engine::JsonDocument document(readText(resources + "/" + row.fileName()));
        Measured entry;
        entry.row = &row;
        entry.moves = document["moves"].as<int>().value_or(0);
        entry.rate = document["generator"]["rate"].as<double>().value_or(-1);
        entry.expert = document["generator"]["expertRate"].as<double>().value_or(-1);
        entry.plays = document["generator"]["plays"].as<int>().value_or(0);
        entry.expertPlays = document["generator"]["expertPlays"].as<int>().value_or(0);
        entry.seed = document["generator"]["seed"].as<int>().value_or(0);
        measured.push_back(entry);
    }
    std::printf("# Level report\n\n");
    std::printf("The casual bot's win rate on every shipped level, no props, with the profile of docs/level-plan.md, "
                "as the generator measured it and wrote it into the file (`levelgen --report`). Plan and rate in "
                "per cent; the expert's rate beside it.\n\n");
    int offPlan = 0;
    int notFound = 0;
    int expertLow = 0;
    int meanRises = 0;
    std::vector<std::string> notes;
    for (const PlayMode mode : {PlayMode::Normal, PlayMode::SpringDungeon, PlayMode::LanternDungeon}) {
        std::printf("## %s\n\n| level | plan | rate | plays | expert | moves | seed |\n|---|---|---|---|---|---|---|\n",
                    mode == PlayMode::Normal ? "World map" : mode == PlayMode::SpringDungeon ? "Spring dungeon"
                                                                                                : "Lantern dungeon");
        std::vector<double> rates;
        for (const Measured& entry : measured) {
            if (entry.row->mode != mode)
                continue;
            if (entry.rate < 0) {
                ++notFound;
                std::printf("| %d | %.0f | - | - | - | - | - |\n", entry.row->number, entry.row->rate * 100);
                continue;
            }
            const double gap = (entry.rate - entry.row->rate) * 100;
            const bool off = std::fabs(gap) > 7;
            offPlan += off ? 1 : 0;
            expertLow += entry.expert < 0.9 ? 1 : 0;
            std::printf("| %d | %.0f | %.1f%s | %d | %.0f | %d | %d |\n", entry.row->number, entry.row->rate * 100,
                        entry.rate * 100, off ? " (off plan)" : "", entry.plays, entry.expert * 100, entry.moves,
                        entry.seed);
            rates.push_back(entry.rate * 100);
        }
        // The mean of each ten levels against the ten before.
        std::printf("\n");
        for (size_t first = 0; first + 10 <= rates.size(); first += 10) {
            double sum = 0;
            for (size_t index = first; index < first + 10; ++index)
                sum += rates[index];
            const double mean = sum / 10;
            std::printf("- levels %zu to %zu: mean %.1f\n", first + 1, first + 10, mean);
            if (first >= 10) {
                double before = 0;
                for (size_t index = first - 10; index < first; ++index)
                    before += rates[index];
                if (mean - before / 10 > 2) {
                    ++meanRises;
                    notes.push_back(engine::format("%s levels %zu to %zu: the mean rises by %.1f",
                                                   levelgen::modeName(mode), first + 1, first + 10,
                                                   mean - before / 10));
                }
            }
        }
        std::printf("\n");
    }
    std::printf("## Summary\n\n- levels off their plan by more than 7 points: %d\n- levels the expert wins less than "
                "90%% of: %d\n- ten-level means that rise by more than 2: %d\n- levels not measured: %d\n",
                offPlan, expertLow, meanRises, notFound);
    for (const std::string& note : notes)
        std::printf("- %s\n", note.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string planPath;
    std::string out;
    std::vector<std::string> only;
    bool missing = false;
    bool list = false;
    std::string reportFrom;
    levelgen::TuneSettings settings;
    for (int index = 1; index < argc; ++index) {
        const std::string flag = argv[index];
        if (flag == "--missing") {
            missing = true;
            continue;
        }
        if (flag == "--list") {
            list = true;
            continue;
        }
        if (index + 1 >= argc)
            return usage();
        const std::string value = argv[++index];
        if (flag == "--plan")
            planPath = value;
        else if (flag == "--out")
            out = value;
        else if (flag == "--report")
            reportFrom = value;
        else if (flag == "--only")
            only.push_back(value);
        else if (flag == "--tune-plays")
            settings.tunePlays = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--final-plays")
            settings.finalPlays = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--expert-plays")
            settings.expertPlays = std::max(1, std::atoi(value.c_str()));
        else
            return usage();
    }
    if (planPath.empty() || (out.empty() && !list && reportFrom.empty()))
        return usage();
    std::vector<std::string> problems;
    const std::vector<levelgen::PlanRow> rows = levelgen::readPlan(readText(planPath), problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", planPath.c_str(), problem.c_str());
    if (!problems.empty())
        return 1;
    if (!reportFrom.empty())
        return report(rows, reportFrom);
    if (list) {
        for (const levelgen::PlanRow& row : rows)
            std::printf("%s\n", keyOf(row).c_str());
        return 0;
    }

    settings.shipped = PROJECT_ROOT "/resources";
    settings.handFolder = std::filesystem::path(planPath).parent_path().string() + "/hand";
    std::string pattern = (std::filesystem::temp_directory_path() / "levelgen-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    settings.scratch = pattern;
    int failed = 0;
    for (const levelgen::PlanRow& row : rows) {
        if (!only.empty() && std::find(only.begin(), only.end(), keyOf(row)) == only.end())
            continue;
        const std::string path = out + "/" + row.fileName();
        if (missing && isUpToDate(path, row))
            continue;
        std::printf("%s\n", keyOf(row).c_str());
        std::fflush(stdout);
        const auto say = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        const std::optional<levelgen::Generated> made = levelgen::generate(row, settings, say);
        if (!made) {
            std::fprintf(stderr, "%s: no candidate keeps the level rules\n", keyOf(row).c_str());
            ++failed;
            continue;
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << made->text;
        std::printf("%s: moves %d, rate %.3f over %d, expert %.3f\n", keyOf(row).c_str(), made->level.moves,
                    made->provenance.rate, made->provenance.plays, made->provenance.expertRate);
    }
    std::error_code ignored;
    std::filesystem::remove_all(settings.scratch, ignored);
    return failed == 0 ? 0 : 1;
}
