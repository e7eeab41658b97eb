// What a played level costs per frame: the bot plays a fixture level of creatures, once drawn offscreen at
// 720 x 1280 and once with no renderer at all, and a scripted 15-cell link with a row blast is fought, drawn. The
// drawn frames are given as ratios to the engine's empty frame, the undrawn run as the bot's speed against real time.
#include "board/BoardGeometry.h"
#include "bot/LevelBot.h"
#include "bot/LevelRunner.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;
using Watch = std::chrono::steady_clock;

namespace {

constexpr int kLevel = 50;
/// Rows 0 and 1 and the first cell of row 2 in green, with a row-blasting skill element among them.
constexpr int kFightLevel = 42;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kEmptyFrames = 600;
const Size kDesign{720, 1280};

/// A fresh install of the game on a new engine, with the fixture level among the resources.
class Install {
public:
    explicit Install(bool drawn, int level = kLevel) {
        std::string pattern = (std::filesystem::temp_directory_path() / "critterlink-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? pattern : std::string();
        const std::string levels = m_folder + "/resources/levels";
        std::filesystem::create_directories(levels);
        char name[32];
        std::snprintf(name, sizeof name, "/level%03d.json", level);
        std::filesystem::copy_file(PROJECT_ROOT "/tests/fixtures/levels" + std::string(name), levels + name);
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(m_folder + "/data/");
        files->setResourceRoot(PROJECT_ROOT "/resources");
        files->addSearchPath(m_folder + "/resources/", true);
        engine::Clock::getInstance()->pin(1'710'504'000);
        Random::getInstance()->setFixedSeed(1);
        TextureCache::getInstance()->setWaitsForAsyncLoads(true);
        Director* director = Director::getInstance();
        director->createView("bench", kDesign);
        if (drawn)
            director->setRenderer(SdlRenderer::createOffscreen(kDesign));
        director->runWithScene(Scene::create());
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

double millisecondsSince(Watch::time_point start) {
    return std::chrono::duration<double, std::milli>(Watch::now() - start).count();
}

void tick() {
    engine::Clock::getInstance()->advance(kFrameSeconds);
    Director::getInstance()->tick(kFrameSeconds);
}

struct Run {
    std::vector<double> frames;
    double wallSeconds = 0;
    double gameSeconds = 0;
    const char* outcome = "";
};

Run playLevel() {
    GD_CURRENTLEVEL_ID = kLevel;
    LayerManager::getInstance()->AddGameScene();
    const auto level = [] {
        return dynamic_cast<const GameScene*>(
            Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTag));
    };
    Run run;
    bot::LevelBot player;
    const Watch::time_point start = Watch::now();
    const bot::LevelBot::Outcome outcome = player.play(level, [&run](float) {
        const Watch::time_point frame = Watch::now();
        tick();
        run.frames.push_back(millisecondsSince(frame));
    });
    run.wallSeconds = millisecondsSince(start) / 1000;
    run.gameSeconds = player.elapsedSeconds();
    run.outcome = outcome == bot::LevelBot::Outcome::Won    ? "won"
                  : outcome == bot::LevelBot::Outcome::Lost ? "lost"
                                                            : "not finished";
    return run;
}

/// The level won as the player's newest: the bot's frames, then those of the bonus up to the results.
Run playNewestLevel() {
    GlobalData::getInstance();
    GRD_MAXLEVEL_ID = toHeld(kLevel);
    Run run = playLevel();
    for (int frame = 0; frame < 12 * 60; ++frame) {
        const Watch::time_point start = Watch::now();
        tick();
        run.frames.push_back(millisecondsSince(start));
    }
    return run;
}

const GameScene* runningLevel() {
    return dynamic_cast<const GameScene*>(Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTag));
}

/// The frames from the release of the 15-cell link to the end of its fight.
std::vector<double> fightFrames() {
    GD_CURRENTLEVEL_ID = kFightLevel;
    LayerManager::getInstance()->AddGameScene();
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
    for (int frame = 0; frame < 1200 && fighting(); ++frame) {
        const Watch::time_point start = Watch::now();
        tick();
        frames.push_back(millisecondsSince(start));
    }
    return frames;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

} // namespace

int main() {
    double emptyMedian = 0;
    {
        const Install install(true);
        std::vector<double> frames;
        for (int frame = 0; frame < kEmptyFrames; ++frame) {
            const Watch::time_point start = Watch::now();
            tick();
            frames.push_back(millisecondsSince(start));
        }
        emptyMedian = percentile(frames, 0.5);
    }
    Run drawn;
    {
        const Install install(true);
        drawn = playLevel();
    }
    Run newest;
    {
        const Install install(true);
        newest = playNewestLevel();
    }
    std::vector<double> fight;
    {
        const Install install(true, kFightLevel);
        fight = fightFrames();
    }
    Run undrawn;
    {
        const Install install(false);
        undrawn = playLevel();
    }

    const double median = percentile(drawn.frames, 0.5);
    const double p95 = percentile(drawn.frames, 0.95);
    const double worst = percentile(drawn.frames, 1);
    std::printf("empty engine frame, drawn offscreen at 720 x 1280: %.3f ms (median of %d)\n", emptyMedian,
                kEmptyFrames);
    std::printf("level %d played by the bot and drawn, %zu frames, %s: median %.3f ms (%.2f x empty), "
                "95th percentile %.3f ms (%.2f x), worst %.3f ms (%.2f x)\n",
                kLevel, drawn.frames.size(), drawn.outcome, median, median / emptyMedian, p95, p95 / emptyMedian, worst,
                worst / emptyMedian);
    std::printf("the same level without a renderer, %zu frames, %s: update median %.4f ms, worst %.3f ms; "
                "%.1f s of play in %.3f s, %.0f x real time\n",
                undrawn.frames.size(), undrawn.outcome, percentile(undrawn.frames, 0.5), percentile(undrawn.frames, 1),
                undrawn.gameSeconds, undrawn.wallSeconds, undrawn.gameSeconds / undrawn.wallSeconds);
    std::printf("level %d won as the newest level, drawn, with 12 s of bonus and results after it, %zu frames, %s: "
                "median %.3f ms (%.2f x empty), worst %.3f ms (%.2f x)\n",
                kLevel, newest.frames.size(), newest.outcome, percentile(newest.frames, 0.5),
                percentile(newest.frames, 0.5) / emptyMedian, percentile(newest.frames, 1),
                percentile(newest.frames, 1) / emptyMedian);
    const double fightMedian = percentile(fight, 0.5);
    const double fightWorst = percentile(fight, 1);
    std::printf("a 15-cell link with a row blast, drawn, %zu frames from the release to the fight's end: "
                "median %.3f ms (%.2f x empty), worst %.3f ms (%.2f x)\n",
                fight.size(), fightMedian, fightMedian / emptyMedian, fightWorst, fightWorst / emptyMedian);

    // The tuner's own loop: shipped levels played headless, each play on a fresh engine, by both players.
    for (const int level : {1, 50, 120}) {
        bot::LevelRunner runner(PROJECT_ROOT "/resources");
        for (const auto style : {bot::Policy::Style::Casual, bot::Policy::Style::Expert}) {
            constexpr int kPlays = 20;
            double gameSeconds = 0;
            int won = 0;
            const Watch::time_point start = Watch::now();
            for (int play = 0; play < kPlays; ++play) {
                bot::LevelBot::Options options;
                options.seed = static_cast<std::uint32_t>(play + 1);
                options.policy.style = style;
                const bot::PlayReport report = runner.play(PlayMode::Normal, level,
                                                           bot::PlayerProfile::forLevel(PlayMode::Normal, level),
                                                           options);
                gameSeconds += report.gameSeconds;
                won += report.won ? 1 : 0;
            }
            const double wall = millisecondsSince(start) / 1000;
            std::printf("shipped level %d, %s bot, %d plays undrawn: won %d, %.0f s of play in %.2f s, %.0f x real "
                        "time\n",
                        level, style == bot::Policy::Style::Expert ? "expert" : "casual", kPlays, won, gameSeconds,
                        wall, gameSeconds / wall);
        }
    }
    return 0;
}
