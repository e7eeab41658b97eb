// What a played level costs, drawn with the built art at 720 x 1280 and undrawn, each frame measured as the main
// thread's processor time.
//
//   bot_level_bench [drawn] [memory] [speed] [fixture]     (all four without an argument)
//
// drawn    shipped levels 1, 30, 60, 100 and 140 (or those BENCH_DRAWN_LEVELS lists) played by the bot as the
//          player's newest level, then the bonus and the results: frames over 16.7 ms during play and after the win,
//          the worst of each, and which frames they were;
// memory   the 140 shipped levels opened one after another in one process, each for a few seconds: resident memory;
// speed    every shipped level played undrawn once by the casual and once by the expert bot: game time against
//          processor time, the levels below 200 x real time and the slowest;
// fixture  the creature fixture level and a 15-cell link fought, as ratios to the engine's empty frame in this run.
#include "bench/BenchSupport.h"
#include "board/BoardGeometry.h"
#include "bot/LevelBot.h"
#include "bot/LevelRunner.h"
#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"
#include "level/LevelFile.h"
#include "menus/LayerManager.h"
#include "menus/level_info/LevelInfoViewLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kFixtureLevel = 50;
/// Rows 0 and 1 and the first cell of row 2 in green, with a row-blasting skill element among them.
constexpr int kFightLevel = 42;
constexpr int kShippedLevels = 140;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kEmptyFrames = 600;
constexpr int kBonusFrames = 12 * 60;
constexpr double kSpeedGoal = 200;
const Size kDesign{720, 1280};

/// A fresh install of the game on a new engine, with the built art, and the fixture level over the shipped ones
/// when one is named.
class Install {
public:
    explicit Install(bool drawn, int fixtureLevel = 0) {
        std::string pattern = (std::filesystem::temp_directory_path() / "critterlink-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? pattern : std::string();
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(m_folder + "/data/");
        files->setResourceRoot(PROJECT_ROOT "/resources");
        files->addSearchPath(BUILT_RESOURCES, true);
        if (fixtureLevel) {
            const std::string levels = m_folder + "/resources/levels";
            std::filesystem::create_directories(levels);
            char name[32];
            std::snprintf(name, sizeof name, "/level%03d.json", fixtureLevel);
            std::filesystem::copy_file(PROJECT_ROOT "/tests/fixtures/levels" + std::string(name), levels + name);
            files->addSearchPath(m_folder + "/resources/", true);
        }
        engine::Clock::getInstance()->pin(1'710'504'000);
        engine::Clock::getInstance()->setTimeZone("UTC");
        Random::getInstance()->setFixedSeed(1);
        TextureCache::getInstance()->setWaitsForAsyncLoads(true);
        Director* director = Director::getInstance();
        director->createView("bench", kDesign);
        if (drawn)
            director->setRenderer(SdlRenderer::createOffscreen(kDesign));
        director->runWithScene(Scene::create());
        loadGameConfig();
        loadTunables();
        GlobalData::getInstance()->loadSkillData();
    }
    ~Install() {
        Director::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

private:
    std::string m_folder;
};

/// One frame; its cost in milliseconds of the main thread's processor time.
double tick() {
    const double start = bench::threadCpuMs();
    engine::Clock::getInstance()->advance(kFrameSeconds);
    Director::getInstance()->tick(kFrameSeconds);
    return bench::threadCpuMs() - start;
}

const GameScene* runningLevel() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<const GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
}

/// Opens a level as the newest the player has reached, through the pre-level popup's start as the program's
/// `--level` does, which loads the level's sheets first.
bool openLevel(int number) {
    GlobalData::getInstance();
    GRD_MAXLEVEL_ID = toHeld(number);
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    if (!popup)
        return false;
    GD_CURRENTLEVEL_ID = number;
    GlobalData::getInstance()->map.m_mapReady = true;
    if (!popup->getParent()) {
        Director::getInstance()->getRunningScene()->addChild(popup, LevelInfoViewLayer::kZOrder);
        popup->setVisible(false);
    }
    popup->starGame();
    for (int frame = 0; frame < 600 && !runningLevel(); ++frame)
        tick();
    return runningLevel() != nullptr;
}

struct Run {
    std::vector<double> frames;
    std::vector<double> afterWin;
    double gameSeconds = 0;
    const char* outcome = "";
};

const char* nameOf(bot::LevelBot::Outcome outcome) {
    switch (outcome) {
    case bot::LevelBot::Outcome::Won:
        return "won";
    case bot::LevelBot::Outcome::Lost:
        return "lost";
    default:
        return "not finished";
    }
}

/// The bot plays the open level; with `bonus`, the frames after its end are counted apart.
Run play(bool bonus) {
    Run run;
    bot::LevelBot player;
    run.outcome = nameOf(player.play(runningLevel, [&run](float) { run.frames.push_back(tick()); }));
    run.gameSeconds = player.elapsedSeconds();
    for (int frame = 0; bonus && frame < kBonusFrames; ++frame)
        run.afterWin.push_back(tick());
    return run;
}

/// The frames from the release of the 15-cell link to the end of its fight.
std::vector<double> fightFrames() {
    openLevel(kFightLevel);
    for (int frame = 0; frame < 120; ++frame)
        tick();
    std::vector<Vec2> path;
    for (int column = 0; column < 7; ++column)
        path.push_back(BoardGeometry::cellCentre(column, 0, kDesign));
    for (int column = 6; column >= 0; --column)
        path.push_back(BoardGeometry::cellCentre(column, 1, kDesign));
    path.push_back(BoardGeometry::cellCentre(0, 2, kDesign));
    Director* director = Director::getInstance();
    director->postInput(InputEvent::touch(InputEvent::Type::TouchBegan, path.front()));
    tick();
    for (const Vec2 point : path) {
        director->postInput(InputEvent::touch(InputEvent::Type::TouchMoved, point));
        tick();
    }
    director->postInput(InputEvent::touch(InputEvent::Type::TouchEnded, path.back()));
    std::vector<double> frames;
    const auto fighting = [] {
        const GameScene* level = runningLevel();
        const I_State* state = level ? level->fsm().state() : nullptr;
        return state && (state->id == STATE_LINK || state->id == STATE_FIGHT);
    };
    for (int frame = 0; frame < 1200 && fighting(); ++frame)
        frames.push_back(tick());
    return frames;
}

/// Counts the "missing" lines the art should have made unnecessary.
class MissingCounter {
public:
    MissingCounter() {
        setLogSink([this](const std::string& line) {
            if (line.find("missing") != std::string::npos && m_seen.insert(line).second)
                ++m_missing;
        });
    }
    ~MissingCounter() { setLogSink(nullptr); }
    MissingCounter(const MissingCounter&) = delete;
    MissingCounter& operator=(const MissingCounter&) = delete;
    [[nodiscard]] int count() const { return m_missing; }

private:
    std::set<std::string> m_seen;
    int m_missing = 0;
};

/// Which frames went over, by number, and what each cost: where to look for the cause.
std::string framesOver(const std::vector<double>& frames) {
    std::string list;
    for (size_t index = 0; index < frames.size(); ++index) {
        if (frames[index] <= bench::kFrameBudgetMs)
            continue;
        char entry[48];
        std::snprintf(entry, sizeof entry, "%s#%zu %.1f ms", list.empty() ? "" : ", ", index, frames[index]);
        list += entry;
    }
    return list.empty() ? "none" : list;
}

/// Levels 1, 30, 60, 100 and 140, or those `BENCH_DRAWN_LEVELS` lists, separated by commas.
std::vector<int> drawnLevelList() {
    const char* listed = std::getenv("BENCH_DRAWN_LEVELS");
    if (!listed)
        return {1, 30, 60, 100, 140};
    std::vector<int> levels;
    for (const char* at = listed; *at;) {
        char* end = nullptr;
        const long level = std::strtol(at, &end, 10);
        if (end == at)
            break;
        if (level >= 1 && level <= kShippedLevels)
            levels.push_back(static_cast<int>(level));
        at = *end == ',' ? end + 1 : end;
    }
    return levels;
}

void drawnLevels() {
    std::printf("shipped levels played by the bot as the newest level, drawn; goal: no frame over %.1f ms\n",
                bench::kFrameBudgetMs);
    for (const int level : drawnLevelList()) {
        const MissingCounter missing;
        const Install install(true);
        if (!openLevel(level)) {
            std::printf("  level %d did not open\n", level);
            continue;
        }
        const Run run = play(true);
        const bench::Spread during = bench::Spread::of(run.frames, bench::kFrameBudgetMs);
        const bench::Spread after = bench::Spread::of(run.afterWin, bench::kFrameBudgetMs);
        // The last frame of play leaves the level and draws the results for the first time.
        std::printf("  level %3d, %s in %.0f s: %zu frames, %d over (median %.2f ms, p95 %.2f, worst %.2f, last %.2f); "
                    "after its end %d of %zu over, worst %.2f ms; %d missing resources\n",
                    level, run.outcome, run.gameSeconds, during.count, during.over, during.median, during.p95,
                    during.worst, run.frames.empty() ? 0.0 : run.frames.back(), after.over, after.count, after.worst,
                    missing.count());
        std::printf("    over: %s; after its end: %s\n", framesOver(run.frames).c_str(),
                    framesOver(run.afterWin).c_str());
    }
}

void memoryOverLevels() {
    const Install install(true);
    std::vector<double> resident;
    for (int level = 1; level <= kShippedLevels; ++level) {
        if (openLevel(level)) {
            for (int frame = 0; frame < 150; ++frame)
                tick();
            // Left as the results leave it, before the next level starts.
            Director::getInstance()->getRunningScene()->removeChildByTag(GameScene::kTag);
            tick();
        }
        resident.push_back(bench::residentMiB());
    }
    std::printf("the %d shipped levels opened in turn in one process, drawn: resident %.0f MiB after level 1, "
                "highest %.0f, %.0f after level %d, peak %.0f MiB (goal: flat within 16 MiB)\n",
                kShippedLevels, resident.front(), *std::max_element(resident.begin(), resident.end()), resident.back(),
                kShippedLevels, bench::peakResidentMiB());
    std::printf("  after every tenth level:");
    for (size_t index = 9; index < resident.size(); index += 10)
        std::printf(" %.0f", resident[index]);
    std::printf("\n");
}

void botSpeed(int firstLevel, int lastLevel) {
    bot::LevelRunner runner(PROJECT_ROOT "/resources");
    for (const auto style : {bot::Policy::Style::Casual, bot::Policy::Style::Expert}) {
        int below = 0;
        double slowest = 1e9;
        int slowestLevel = 0;
        double gameSeconds = 0;
        double cpuSeconds = 0;
        for (int level = firstLevel; level <= lastLevel; ++level) {
            bot::LevelBot::Options options;
            options.policy.style = style;
            const double start = bench::threadCpuMs();
            const bot::PlayReport report =
                runner.play(PlayMode::Normal, level, bot::PlayerProfile::forLevel(PlayMode::Normal, level), options);
            const double cpu = (bench::threadCpuMs() - start) / 1000;
            const double speed = report.gameSeconds / std::max(cpu, 1e-6);
            gameSeconds += report.gameSeconds;
            cpuSeconds += cpu;
            below += speed < kSpeedGoal ? 1 : 0;
            if (speed < slowest) {
                slowest = speed;
                slowestLevel = level;
            }
        }
        std::printf("%s bot, shipped levels %d-%d undrawn, one play each: %.0f s of play in %.1f s, %.0f x real time; "
                    "%d levels below %.0f x, the slowest level %d at %.0f x\n",
                    style == bot::Policy::Style::Expert ? "expert" : "casual", firstLevel, lastLevel, gameSeconds,
                    cpuSeconds, gameSeconds / cpuSeconds, below, kSpeedGoal, slowestLevel, slowest);
    }
}

void fixtureFrames() {
    double emptyMedian = 0;
    {
        const Install install(true);
        std::vector<double> frames;
        for (int frame = 0; frame < kEmptyFrames; ++frame)
            frames.push_back(tick());
        emptyMedian = bench::median(frames);
    }
    Run drawn;
    {
        const Install install(true, kFixtureLevel);
        openLevel(kFixtureLevel);
        drawn = play(false);
    }
    std::vector<double> fight;
    {
        const Install install(true, kFightLevel);
        fight = fightFrames();
    }
    const bench::Spread level = bench::Spread::of(drawn.frames, bench::kFrameBudgetMs);
    const bench::Spread fought = bench::Spread::of(fight, bench::kFrameBudgetMs);
    std::printf("empty engine frame, drawn: %.3f ms (median of %d)\n", emptyMedian, kEmptyFrames);
    std::printf("fixture level %d played by the bot, drawn, %zu frames, %s: median %.3f ms (%.2f x empty), p95 %.3f "
                "(%.2f x), worst %.3f (%.2f x)\n",
                kFixtureLevel, level.count, drawn.outcome, level.median, level.median / emptyMedian, level.p95,
                level.p95 / emptyMedian, level.worst, level.worst / emptyMedian);
    std::printf("a 15-cell link with a row blast, drawn, %zu frames to the fight's end: median %.3f ms (%.2f x empty), "
                "worst %.3f (%.2f x)\n",
                fought.count, fought.median, fought.median / emptyMedian, fought.worst, fought.worst / emptyMedian);
}

bool wanted(int argc, char** argv, const char* part) {
    if (argc < 2)
        return true;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], part) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::printf("load average %s\n", bench::loadAverage().c_str());
    if (wanted(argc, argv, "fixture"))
        fixtureFrames();
    if (wanted(argc, argv, "drawn"))
        drawnLevels();
    if (wanted(argc, argv, "memory"))
        memoryOverLevels();
    if (wanted(argc, argv, "speed")) {
        const char* first = std::getenv("BENCH_FIRST_LEVEL");
        const char* last = std::getenv("BENCH_LAST_LEVEL");
        botSpeed(first ? std::atoi(first) : 1, last ? std::atoi(last) : kShippedLevels);
    }
    return 0;
}
