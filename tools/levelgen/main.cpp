// Makes level files from the plan: one per row, tuned on the bot's win rate (docs/level-plan.md).
//   levelgen --plan FILE --out RESOURCES [--only MODE:N]... [--missing] [--list]
//            [--tune-plays N] [--final-plays N] [--expert-plays N]
// One level per file, so a run can be split between processes (--list prints the rows as MODE:N) and resumed
// (--missing skips the files already written from the same row).

#include "engine/base/Json.h"
#include "tools/levelgen/Generator.h"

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

} // namespace

int main(int argc, char** argv) {
    std::string planPath;
    std::string out;
    std::vector<std::string> only;
    bool missing = false;
    bool list = false;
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
    if (planPath.empty() || (out.empty() && !list))
        return usage();
    std::vector<std::string> problems;
    const std::vector<levelgen::PlanRow> rows = levelgen::readPlan(readText(planPath), problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", planPath.c_str(), problem.c_str());
    if (!problems.empty())
        return 1;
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
