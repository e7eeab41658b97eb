// Plays one level many times through the bot, each play to its results screen, and prints its win rate and how the
// plays ended.
//   levelbot --level N [--mode world|spring|lantern] [--plays N] [--seed S] [--expert] [--temperature T]
//            [--profile five|auto|cheapest|a,b,c,d,e] [--resources DIR]... [--script FILE] [--each]
// Each play runs to its results screen. Play k uses seed S + k, so any one play can be replayed alone with
// --seed S+k --plays 1. --script writes the first play's touches, and the saved game it started from into the folder
// FILE-data beside it, for
//   critterlink --headless --seed S --data-dir FILE-data --level N --input FILE
// The profiles: five (five heroes, grown to what each gate asks), auto (the player the game makes, who never pays),
// cheapest (the same player buying the cheapest diamond pack every ten levels), or the five skill levels.
//   levelbot --profiles
// prints the two modelled players level by level, as docs/level-plan.md shows them.
// Without --profile a play has the player the levels are tuned for: auto.
//   levelbot --check --levels A-B [--mode ...] [--plays N] [--seed S] [--resources DIR]...
// plays each of those levels and fails when a play is lost before its first move, hangs (no results screen in time)
// or meets a stuck hole, or when a level's rate lies far from the one the generator measured and wrote into its
// file. Without --seed it plays the seeds that measure came from, which no tuning saw.

#include "bot/LevelRunner.h"
#include "bot/ProfileModel.h"
#include "data/CommonData.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "level/LevelFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

/// Where the profile of a level comes from.
enum class ProfileSource { Five, Free, CheapestPack, Given };

struct Settings {
    PlayMode mode = PlayMode::Normal;
    int level = 0;
    int plays = 20;
    std::uint32_t seed = 1;
    bool expert = false;
    float temperature = 2.0f;
    ProfileSource source = ProfileSource::Free;
    bot::PlayerProfile profile;
    std::vector<std::string> resources;
    std::string script;
    bool each = false;
    bool check = false;
    bool seedGiven = false;
    bool profiles = false;
    int lastLevel = 0;
};

int usage() {
    std::fprintf(stderr, "usage: levelbot --level N [--mode world|spring|lantern] [--plays N] [--seed S] [--expert]\n"
                         "                [--temperature T] [--profile five|auto|cheapest|a,b,c,d,e] "
                         "[--resources DIR]... [--script FILE] [--each]\n"
                         "       levelbot --check --levels A-B [--mode ...] [--plays N] [--resources DIR]...\n"
                         "       levelbot --profiles\n");
    return 2;
}

bool parseNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && *end == 0 && end != text && value >= low && value <= high;
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int index = 1; index < argc; ++index) {
        const std::string flag = argv[index];
        const bool hasValue = index + 1 < argc;
        const char* value = hasValue ? argv[index + 1] : "";
        long number = 0;
        if (flag == "--expert") {
            settings.expert = true;
            continue;
        }
        if (flag == "--each") {
            settings.each = true;
            continue;
        }
        if (flag == "--check") {
            settings.check = true;
            continue;
        }
        if (flag == "--profiles") {
            settings.profiles = true;
            continue;
        }
        if (!hasValue)
            return false;
        ++index;
        const char* dash = std::strchr(value, '-');
        long last = 0;
        if (flag == "--level" && parseNumber(value, 1, 999, number)) {
            settings.level = static_cast<int>(number);
        } else if (flag == "--levels" && dash && parseNumber(std::string(value, dash).c_str(), 1, 999, number) &&
                   parseNumber(dash + 1, number, 999, last)) {
            settings.level = static_cast<int>(number);
            settings.lastLevel = static_cast<int>(last);
        } else if (flag == "--plays" && parseNumber(value, 1, 100000, number))
            settings.plays = static_cast<int>(number);
        else if (flag == "--seed" && parseNumber(value, 0, 0x7fffffff, number)) {
            settings.seed = static_cast<std::uint32_t>(number);
            settings.seedGiven = true;
        } else if (flag == "--temperature")
            settings.temperature = std::strtof(value, nullptr);
        else if (flag == "--profile" && std::strcmp(value, "five") == 0)
            settings.source = ProfileSource::Five;
        else if (flag == "--profile" && std::strcmp(value, "auto") == 0)
            settings.source = ProfileSource::Free;
        else if (flag == "--profile" && std::strcmp(value, "cheapest") == 0)
            settings.source = ProfileSource::CheapestPack;
        else if (flag == "--profile" && bot::PlayerProfile::parse(value, settings.profile))
            settings.source = ProfileSource::Given;
        else if (flag == "--resources")
            settings.resources.emplace_back(value);
        else if (flag == "--script")
            settings.script = value;
        else if (flag == "--mode" && std::strcmp(value, "world") == 0)
            settings.mode = PlayMode::Normal;
        else if (flag == "--mode" && std::strcmp(value, "spring") == 0)
            settings.mode = PlayMode::SpringDungeon;
        else if (flag == "--mode" && std::strcmp(value, "lantern") == 0)
            settings.mode = PlayMode::LanternDungeon;
        else
            return false;
    }
    return settings.level > 0 || settings.profiles;
}

/// The profile a play of `level` is given.
bot::PlayerProfile profileOf(const Settings& settings, int level) {
    static std::map<bot::Spending, std::unique_ptr<bot::ProfileModel>> models;
    const auto modelled = [&](bot::Spending spending) {
        std::unique_ptr<bot::ProfileModel>& model = models[spending];
        if (!model)
            model = std::make_unique<bot::ProfileModel>(PROJECT_ROOT "/resources", spending);
        return model->profileFor(settings.mode, level);
    };
    switch (settings.source) {
    case ProfileSource::Five:
        return bot::PlayerProfile::forLevel(settings.mode, level);
    case ProfileSource::Free:
        return modelled(bot::Spending::Free);
    case ProfileSource::CheapestPack:
        return modelled(bot::Spending::CheapestPack);
    case ProfileSource::Given:
        break;
    }
    return settings.profile;
}

/// The two modelled players as a table, one row for each range of levels over which the non-paying player's team and
/// weakest hero stay the same: the skill levels at its first and last level.
void printProfiles() {
    const bot::ProfileModel free(PROJECT_ROOT "/resources", bot::Spending::Free);
    const bot::ProfileModel paying(PROJECT_ROOT "/resources", bot::Spending::CheapestPack);
    const auto team = [](const bot::PlayerProfile& profile) {
        int heroes = 0;
        int weakest = kMaxSkillLevel;
        for (const int level : profile.skillLevels) {
            heroes += level > 0 ? 1 : 0;
            weakest = level > 0 ? std::min(weakest, level) : weakest;
        }
        return std::pair{heroes, weakest};
    };
    const auto span = [](const bot::ProfileModel& model, int first, int last) {
        const std::string from = model.at(first).profile.describe();
        const std::string to = model.at(last).profile.describe();
        return from == to ? from : from + " to " + to;
    };
    std::printf("| levels | heroes | never pays: skill levels | skills owned | cheapest pack: skill levels |\n"
                "|---|---|---|---|---|\n");
    int first = 1;
    for (int level = 2; level <= MAX_LEVEL_NUM + 1; ++level) {
        const bot::ProfileModel::Step& step = free.at(level);
        if (level <= MAX_LEVEL_NUM && team(step.profile) == team(free.at(first).profile) && !step.replays &&
            !step.gateBought)
            continue;
        const int last = level - 1;
        const std::string range = last == first ? std::to_string(first) : engine::format("%d-%d", first, last);
        const bot::ProfileModel::Step& opening = free.at(first);
        std::string skills = std::to_string(opening.skillsOwned);
        if (free.at(last).skillsOwned != opening.skillsOwned)
            skills += "-" + std::to_string(free.at(last).skillsOwned);
        std::string gate;
        if (opening.gateBought)
            gate = " (gate bought)";
        else if (opening.replays)
            gate = engine::format(" (%d replays for the gate)", opening.replays);
        std::printf("| %s | %d | %s%s | %s | %s |\n", range.c_str(), team(opening.profile).first,
                    span(free, first, last).c_str(), gate.c_str(), skills.c_str(), span(paying, first, last).c_str());
        first = level;
    }
}

/// What the generator measured and wrote into the level file's "generator" member: the rate (-1 when it has none)
/// and the first of the seeds it came from (0 when the file does not say).
struct Recorded {
    double rate = -1;
    std::uint32_t seed = 0;
};

Recorded recorded(const Settings& settings, int level) {
    // Read before the first play sets up the file search: the folders in the order the plays search them.
    std::vector<std::string> folders = settings.resources;
    folders.emplace_back(PROJECT_ROOT "/resources");
    std::string text;
    for (const std::string& folder : folders) {
        text = engine::FileUtils::readFile(folder + "/" + LevelFile::pathFor(settings.mode, level));
        if (!text.empty())
            break;
    }
    const engine::JsonDocument document(text);
    return {document["generator"]["rate"].as<double>().value_or(-1),
            static_cast<std::uint32_t>(document["generator"]["reportSeed"].as<int>().value_or(0))};
}

/// Plays' ends by cause, in the order of `LossCause`, "won" for a sound win.
std::string tally(const std::map<bot::LossCause, int>& causes) {
    std::string text;
    for (const auto& [cause, count] : causes)
        text += std::string(text.empty() ? "" : ", ") + (cause == bot::LossCause::None ? "won" : bot::nameOf(cause)) +
                " " + std::to_string(count);
    return text;
}

/// Plays every level of the range; true when none shows a fault.
bool checkLevels(const Settings& settings) {
    bot::LevelRunner runner(PROJECT_ROOT "/resources", settings.resources);
    bool sound = true;
    for (int level = settings.level; level <= settings.lastLevel; ++level) {
        const bot::PlayerProfile profile = profileOf(settings, level);
        const Recorded file = recorded(settings, level);
        const std::uint32_t first = settings.seedGiven || file.seed == 0 ? settings.seed : file.seed;
        std::map<bot::LossCause, int> causes;
        int won = 0;
        int faults = 0;
        for (int play = 0; play < settings.plays; ++play) {
            bot::LevelBot::Options options;
            options.seed = first + static_cast<std::uint32_t>(play);
            const bot::PlayReport report = runner.play(settings.mode, level, profile, options);
            won += report.won ? 1 : 0;
            ++causes[report.cause];
            const bool fault = bot::isFault(report.cause);
            if (fault)
                std::printf("level %d seed %u: %s, %d turns with a stuck hole\n", level, options.seed,
                            bot::nameOf(report.cause), report.stuckHoles);
            faults += fault ? 1 : 0;
        }
        // Far outside: beyond three standard deviations of this many plays, and ten points more.
        const double rate = static_cast<double>(won) / settings.plays;
        const double spread =
            file.rate < 0 ? 0 : 3 * std::sqrt(std::max(file.rate * (1 - file.rate), 0.04) / settings.plays) + 0.1;
        const bool offBand = file.rate >= 0 && std::fabs(rate - file.rate) > spread;
        std::printf("level %d, seeds %u-%u: won %d of %d (%.0f%%), recorded %.0f%%%s%s; %s\n", level, first,
                    first + static_cast<std::uint32_t>(settings.plays) - 1, won, settings.plays, rate * 100,
                    file.rate * 100, offBand ? ", far outside its band" : "", faults ? ", faults" : "",
                    tally(causes).c_str());
        sound = sound && !offBand && faults == 0 && file.rate >= 0;
    }
    return sound;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings))
        return usage();
    if (settings.profiles) {
        printProfiles();
        return 0;
    }
    if (settings.check)
        return checkLevels(settings) ? 0 : 1;
    const bot::PlayerProfile profile = profileOf(settings, settings.level);
    std::filesystem::path savedGame;
    if (!settings.script.empty()) {
        const std::filesystem::path script(settings.script);
        savedGame = script.parent_path() / (script.stem().string() + "-data");
    }

    bot::LevelRunner runner(PROJECT_ROOT "/resources", settings.resources);
    std::map<bot::LossCause, int> causes;
    int won = 0;
    int withResults = 0;
    long coins = 0;
    int deadBoards = 0;
    int reshuffles = 0;
    int stuckHoles = 0;
    int holes = 0;
    long movesLeft = 0;
    double gameSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int play = 0; play < settings.plays; ++play) {
        bot::LevelBot::Options options;
        options.seed = settings.seed + static_cast<std::uint32_t>(play);
        options.policy.style = settings.expert ? bot::Policy::Style::Expert : bot::Policy::Style::Casual;
        options.policy.temperature = settings.temperature;
        runner.keepSavedGameIn(play == 0 ? savedGame.string() : std::string());
        const bot::PlayReport report = runner.play(settings.mode, settings.level, profile, options);
        if (report.cause == bot::LossCause::NoLevel) {
            std::fprintf(stderr, "level %d cannot be opened\n", settings.level);
            return 1;
        }
        won += report.won ? 1 : 0;
        withResults += report.results ? 1 : 0;
        coins += report.results ? (*report.results)[FinishData::kYellowCoins] : 0;
        ++causes[report.cause];
        deadBoards += report.deadBoards;
        reshuffles += report.reshuffles;
        stuckHoles += report.stuckHoles;
        holes += report.holes;
        movesLeft += report.won ? report.movesLeft : 0;
        gameSeconds += report.gameSeconds;
        if (settings.each)
            std::printf("seed %u: %s%s, moves used %d, left %d, coins %d, dead boards %d, reshuffles %d, holes %d "
                        "(first at cell %d), stuck %d, %.0f s\n",
                        options.seed,
                        report.won          ? "won"
                        : report.reachedWin ? "won, no results"
                                            : "lost",
                        report.cause == bot::LossCause::None ? ""
                                                             : (std::string(", ") + bot::nameOf(report.cause)).c_str(),
                        report.movesUsed, report.movesLeft,
                        report.results ? (*report.results)[FinishData::kYellowCoins] : -1, report.deadBoards,
                        report.reshuffles, report.holes, report.firstHole, report.stuckHoles, report.gameSeconds);
        if (settings.each && !report.stuckBoard.empty())
            std::printf("%s", report.stuckBoard.c_str());
        if (play == 0 && !settings.script.empty()) {
            std::ofstream(settings.script) << report.script;
            std::printf("play 0 (%s): critterlink --headless --seed %u --data-dir %s --level %d --input %s\n",
                        report.won ? "won" : bot::nameOf(report.cause), options.seed, savedGame.string().c_str(),
                        settings.level, settings.script.c_str());
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("level %d, profile %s, %s bot, %d plays: won %d (%.1f%%), mean moves left when won %.1f\n",
                settings.level, profile.describe().c_str(), settings.expert ? "expert" : "casual", settings.plays, won,
                100.0 * won / settings.plays, won ? static_cast<double>(movesLeft) / won : 0.0);
    std::printf("ends: %s\nresults screens %d, coins won %ld\n", tally(causes).c_str(), withResults, coins);
    std::printf("dead boards %d, reshuffles %d, turns with a hole %d, with a stuck hole %d\n", deadBoards, reshuffles,
                holes, stuckHoles);
    std::printf("%.0f s of play in %.1f s: %.0f x real time\n", gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0);
    return 0;
}
