// Makes level files from the plan: one per row, tuned on the bot's win rate on one block of seeds and measured on
// another (docs/level-plan.md).
//   levelgen --plan FILE --out RESOURCES [--only MODE:N]... [--missing] [--list] [--jobs N [--logs DIR]] [--faults DIR]
//            [--tune-plays N] [--final-plays N] [--expert-plays N] [--report-expert-plays N] [--profiles FILE]
//   levelgen --plan FILE --report RESOURCES    prints docs/level-report.md from the files' measures
// One level per file, so a run is split between processes: --jobs N runs N at once, one level each, in the order of
// --only when it is given, their lines in DIR (a scratch folder by default); --list prints the rows as MODE:N.
// --missing skips the files already written from the same row, so a run can be stopped and resumed. A candidate given
// up for a fault is kept under --faults (under the logs with --jobs), as a resources folder for levelbot --resources.
// Each level is tuned for the player the game makes, who never pays (bot/ProfileModel), modelled before any file is
// rewritten; with --jobs the table goes to the processes as --profiles FILE.

#include "bot/ProfileModel.h"
#include "engine/base/Json.h"
#include "engine/storage/FileUtils.h"
#include "tools/levelgen/Report.h"
#include "tools/levelgen/Tuner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

int usage() {
    std::fprintf(stderr, "usage: levelgen --plan FILE --out RESOURCES [--only MODE:N]... [--missing] [--list]\n"
                         "                [--jobs N [--logs DIR]] [--faults DIR] [--tune-plays N] [--final-plays N] "
                         "[--expert-plays N] [--report-expert-plays N]\n"
                         "       levelgen --plan FILE --report RESOURCES\n");
    return 2;
}

std::string keyOf(const levelgen::PlanRow& row) {
    return std::string(levelgen::modeName(row.mode)) + ":" + std::to_string(row.number);
}

/// Whether the file there was made from this very row.
bool isUpToDate(const std::string& path, const levelgen::PlanRow& row) {
    const engine::JsonDocument document(engine::FileUtils::readFile(path));
    return document.isParsed() && document["generator"]["plan"].as<std::string>() == row.text;
}

/// The player each row is tuned for: the one the game makes, who never pays, from the files as they stand before any
/// is rewritten and the plan's rates.
std::map<std::string, bot::PlayerProfile> modelledProfiles(const std::vector<levelgen::PlanRow>& rows) {
    std::map<int, double> rates;
    for (const levelgen::PlanRow& row : rows) {
        if (row.mode == PlayMode::Normal)
            rates[row.number] = row.rate;
    }
    const bot::ProfileModel model(PROJECT_ROOT "/resources", bot::Spending::Free, [rates](int level) {
        const auto found = rates.find(level);
        return found == rates.end() ? 1.0 : found->second;
    });
    std::map<std::string, bot::PlayerProfile> profiles;
    for (const levelgen::PlanRow& row : rows)
        profiles[keyOf(row)] = model.profileFor(row.mode, row.number);
    return profiles;
}

/// One row a level: "world:12", the skill levels, the selected skills.
void writeProfiles(const std::map<std::string, bot::PlayerProfile>& profiles, const std::string& path) {
    std::ofstream out(path);
    for (const auto& [key, profile] : profiles) {
        out << key << '\t' << profile.describe() << '\t';
        for (size_t hero = 0; hero < profile.series.size(); ++hero)
            out << (hero ? "," : "") << profile.series[hero];
        out << '\n';
    }
}

bool readProfiles(const std::string& path, std::map<std::string, bot::PlayerProfile>& profiles) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        std::string levels;
        std::string series;
        bot::PlayerProfile profile;
        if (!std::getline(fields, key, '\t') || !std::getline(fields, levels, '\t') || !std::getline(fields, series) ||
            !bot::PlayerProfile::parse(levels, profile))
            return false;
        std::istringstream chosen(series);
        for (int& skill : profile.series) {
            std::string value;
            if (!std::getline(chosen, value, ','))
                return false;
            skill = std::atoi(value.c_str());
        }
        profiles[key] = profile;
    }
    return !profiles.empty();
}

/// Runs this program once for each of `keys`, at most `jobs` at a time, each with `arguments` and its own --only; a
/// run's lines go to its own log, and one line a level here. The engine is one per process, so processes it is.
int runJobs(const std::vector<std::string>& arguments, const std::vector<std::string>& keys, int jobs,
            const std::string& logs) {
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error)
        return 1;
    std::map<pid_t, std::string> running;
    size_t next = 0;
    int failed = 0;
    int done = 0;
    const auto start = std::chrono::steady_clock::now();
    while (next < keys.size() || !running.empty()) {
        while (next < keys.size() && static_cast<int>(running.size()) < jobs) {
            const std::string& key = keys[next++];
            std::vector<std::string> words{program};
            words.insert(words.end(), arguments.begin(), arguments.end());
            words.insert(words.end(), {"--only", key});
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            std::string log = logs + "/" + key + ".log";
            std::replace(log.begin() + static_cast<std::ptrdiff_t>(logs.size()) + 1, log.end(), ':', '-');
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            pid_t child = 0;
            const int refused = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (refused != 0) {
                std::fprintf(stderr, "%s: cannot start: %s\n", key.c_str(), std::strerror(refused));
                ++failed;
                continue;
            }
            running[child] = key;
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0)
            break;
        const auto found = running.find(ended);
        if (found == running.end())
            continue;
        const bool sound = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        failed += sound ? 0 : 1;
        ++done;
        const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
        std::printf("%s %s (%d of %zu, %.1f min)\n", found->second.c_str(), sound ? "made" : "FAILED, see its log",
                    done, keys.size(), minutes);
        std::fflush(stdout);
        running.erase(found);
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string planPath;
    std::string out;
    std::vector<std::string> only;
    bool missing = false;
    bool list = false;
    std::string reportFrom;
    int jobs = 0;
    std::string logs;
    std::string profilesPath;
    levelgen::TuneSettings settings;
    // What each process of --jobs is given: all but the split itself.
    std::vector<std::string> passed;
    for (int index = 1; index < argc; ++index) {
        const std::string flag = argv[index];
        if (flag == "--missing") {
            missing = true;
            passed.push_back(flag);
            continue;
        }
        if (flag == "--list") {
            list = true;
            continue;
        }
        if (index + 1 >= argc)
            return usage();
        const std::string value = argv[++index];
        if (flag != "--jobs" && flag != "--logs" && flag != "--only")
            passed.insert(passed.end(), {flag, value});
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
        else if (flag == "--report-expert-plays")
            settings.reportExpertPlays = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--jobs")
            jobs = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--logs")
            logs = value;
        else if (flag == "--faults")
            settings.faultFolder = value;
        else if (flag == "--profiles")
            profilesPath = value;
        else
            return usage();
    }
    if (planPath.empty() || (out.empty() && !list && reportFrom.empty()))
        return usage();
    std::vector<std::string> problems;
    const std::vector<levelgen::PlanRow> rows = levelgen::readPlan(engine::FileUtils::readFile(planPath), problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", planPath.c_str(), problem.c_str());
    if (!problems.empty())
        return 1;
    if (!reportFrom.empty()) {
        std::printf("%s", levelgen::levelReport(rows, reportFrom).c_str());
        return 0;
    }
    if (list) {
        for (const levelgen::PlanRow& row : rows)
            std::printf("%s\n", keyOf(row).c_str());
        return 0;
    }

    if (jobs > 0) {
        // In the plan's order, or in the order of --only, so that a run can start with the levels that matter most.
        std::vector<const levelgen::PlanRow*> chosen;
        for (const levelgen::PlanRow& row : rows) {
            if (only.empty())
                chosen.push_back(&row);
        }
        for (const std::string& key : only) {
            const auto found =
                std::find_if(rows.begin(), rows.end(), [&key](const levelgen::PlanRow& row) { return keyOf(row) == key; });
            if (found != rows.end())
                chosen.push_back(&*found);
        }
        std::vector<std::string> keys;
        for (const levelgen::PlanRow* row : chosen) {
            if (!(missing && isUpToDate(out + "/" + row->fileName(), *row)))
                keys.push_back(keyOf(*row));
        }
        if (logs.empty()) {
            std::string folder = (std::filesystem::temp_directory_path() / "levelgen-logs-XXXXXX").string();
            if (!mkdtemp(folder.data()))
                return 1;
            logs = folder;
        }
        std::filesystem::create_directories(logs);
        if (settings.faultFolder.empty())
            passed.insert(passed.end(), {"--faults", logs + "/faults"});
        // Modelled here, once, while no file has been rewritten: each process reads the same.
        if (profilesPath.empty()) {
            profilesPath = logs + "/profiles.tsv";
            writeProfiles(modelledProfiles(rows), profilesPath);
            passed.insert(passed.end(), {"--profiles", profilesPath});
        }
        std::printf("%zu levels in %d processes, their lines in %s\n", keys.size(), jobs, logs.c_str());
        std::fflush(stdout);
        return runJobs(passed, keys, jobs, logs);
    }

    std::map<std::string, bot::PlayerProfile> profiles;
    if (profilesPath.empty())
        profiles = modelledProfiles(rows);
    else if (!readProfiles(profilesPath, profiles)) {
        std::fprintf(stderr, "%s: not a table of profiles\n", profilesPath.c_str());
        return 1;
    }
    settings.profileOf = [&profiles](const levelgen::PlanRow& row) {
        const auto found = profiles.find(keyOf(row));
        return found == profiles.end() ? bot::PlayerProfile::forLevel(row.mode, row.number) : found->second;
    };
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
            std::fprintf(stderr, "%s: no candidate keeps the level rules and plays clean\n", keyOf(row).c_str());
            ++failed;
            continue;
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << made->text;
        const levelgen::Provenance& measured = made->provenance;
        std::printf("%s: moves %d, tuned %.3f over %d, held out %.3f over %d from seed %u, expert %.3f, %d retunes\n",
                    keyOf(row).c_str(), made->level.moves, measured.tunedRate, measured.tunedPlays, measured.rate,
                    measured.plays, measured.reportSeed, measured.expertRate, measured.retunes);
    }
    std::error_code ignored;
    std::filesystem::remove_all(settings.scratch, ignored);
    return failed == 0 ? 0 : 1;
}
