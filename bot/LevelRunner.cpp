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
#include "engine/storage/FileUtils.h"
#include "features/dungeons/DungeonsManager.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"
#include "level/LevelFile.h"
#include "menus/LayerManager.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace bot {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
/// A Friday noon, as the tests use: no daily offer or event depends on the wall clock.
constexpr std::int64_t kStartTime = 1'710'504'000;
const Size kDesign{720, 1280};
/// The line the dead-board repair writes first for each set of cells it may swap into a link.
constexpr const char* kReshuffleLine = "teplist-------------------------------- 0";
/// The screen switcher's line with the values it hands to the results.
constexpr const char* kResultsLine = "AddFinishScene ";

std::optional<FinishData> resultsIn(const std::string& line) {
    const size_t at = line.find(kResultsLine);
    if (at == std::string::npos)
        return std::nullopt;
    FinishData result{};
    const char* text = line.c_str() + at + std::char_traits<char>::length(kResultsLine);
    for (int& value : result) {
        char* end = nullptr;
        value = static_cast<int>(std::strtol(text, &end, 10));
        if (end == text)
            return std::nullopt;
        text = end;
    }
    return result;
}

const GameScene* runningLevel() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<const GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
}

} // namespace

const char* nameOf(LossCause cause) {
    switch (cause) {
    case LossCause::None:
        return "none";
    case LossCause::OutOfMoves:
        return "moves";
    case LossCause::DeadBoardAtStart:
        return "dead-board-at-move-0";
    case LossCause::DeadBoard:
        return "dead-board";
    case LossCause::StuckHole:
        return "stuck-hole";
    case LossCause::Hang:
        return "hang";
    case LossCause::NoLevel:
        return "no-level";
    }
    return "?";
}

bool isFault(LossCause cause) {
    return cause == LossCause::DeadBoardAtStart || cause == LossCause::StuckHole || cause == LossCause::Hang ||
           cause == LossCause::NoLevel;
}

LevelRunner::LevelRunner(std::string shipped, std::vector<std::string> overlays)
    : m_shipped(std::filesystem::absolute(shipped).string()) {
    // The file search takes a relative folder from where it was started, which a test does not choose.
    for (const std::string& folder : overlays)
        m_resources.push_back(std::filesystem::absolute(folder).string());
    // The saved game is synced to disk at every change; in memory that costs nothing, which a run of plays needs.
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    std::string pattern = (base / "critterlink-bot-XXXXXX").string();
    m_folder = mkdtemp(pattern.data()) ? pattern : std::string();
    setLogSink([this](const std::string& line) {
        if (line.find(kReshuffleLine) != std::string::npos)
            ++m_reshuffles;
        else if (std::optional<FinishData> results = resultsIn(line))
            m_results = results;
    });
}

LevelRunner::~LevelRunner() {
    Director::shutdown();
    setLogSink(nullptr);
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

void LevelRunner::startEngine(std::uint32_t seed) {
    Director::shutdown();
    std::error_code ignored;
    const std::string data = m_folder + "/data/";
    std::filesystem::remove_all(data, ignored);
    std::filesystem::create_directories(data, ignored);
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(data);
    files->setResourceRoot(m_shipped);
    // The last one added is searched first, and the first one named lies on top.
    for (auto folder = m_resources.rbegin(); folder != m_resources.rend(); ++folder)
        files->addSearchPath(*folder + "/", true);
    Clock::getInstance()->pin(kStartTime);
    Clock::getInstance()->setTimeZone("UTC");
    Random::getInstance()->setFixedSeed(seed);
    TextureCache::getInstance()->setWaitsForAsyncLoads(true);
    Director* director = Director::getInstance();
    director->createView("bot", kDesign);
    director->runWithScene(Scene::create());
    loadGameConfig();
    loadTunables();
    GlobalData::getInstance()->loadSkillData();
}

PlayReport LevelRunner::play(PlayMode mode, int number, const PlayerProfile& profile,
                             const LevelBot::Options& options) {
    startEngine(options.seed);
    m_reshuffles = 0;
    m_results.reset();
    PlayReport report;
    DungeonsManager* dungeons = DungeonsManager::getInstance();
    dungeons->m_inSpringDungeon = mode == PlayMode::SpringDungeon;
    dungeons->m_inLanternDungeon = mode == PlayMode::LanternDungeon;
    const std::optional<LevelSummary> summary = LevelFile::loadSummary(mode, number);
    if (!summary) {
        report.cause = LossCause::NoLevel;
        return report;
    }
    GlobalData::getInstance();
    profile.apply();
    GRD_MAXLEVEL_ID = toHeld(mode == PlayMode::Normal ? number : 1);
    GD_CURRENTLEVEL_ID = number;
    GD_LEVEL_STYLE = summary->style;
    GD_CURRENTLEVEL_ENERGY = summary->energy;
    // One that cannot be written is logged, and the play goes on.
    if (!m_savedGameFolder.empty())
        profile.writeSavedGame(toReal(GRD_MAXLEVEL_ID), m_savedGameFolder);
    if (!LayerManager::getInstance()->AddGameScene() || !runningLevel()) {
        report.cause = LossCause::NoLevel;
        return report;
    }

    LevelBot player(options);
    const LevelBot::Outcome outcome = player.play(
        runningLevel,
        [](float dt) {
            Clock::getInstance()->advance(dt);
            Director::getInstance()->tick(dt);
        },
        kFrameSeconds);

    // The level is gone once its results show: what it ended with, the bot saw.
    const GameScene* level = runningLevel();
    const bool ended = player.ending() != LevelBot::Ending::None;
    report.won = outcome == LevelBot::Outcome::Won;
    report.reachedWin = player.ending() == LevelBot::Ending::Won;
    report.movesUsed = ended ? player.movesUsedAtEnd() : level ? level->moves.mMovesUsed : 0;
    report.movesLeft = ended ? player.movesLeftAtEnd() : level ? level->getMovesLeft() : 0;
    report.links = player.linksDrawn();
    report.results = m_results;
    // The bonus spends its first move in the frame of the win: the results count the moves left as the win found them.
    if (m_results && report.reachedWin)
        report.movesLeft = (*m_results)[FinishData::kMovesLeft];
    report.reshuffles = m_reshuffles;
    const bool deadLock = player.ending() == LevelBot::Ending::Lost && player.deadLockAtEnd();
    report.deadBoards = m_reshuffles + (deadLock ? 1 : 0);
    report.holes = player.turnsWithHoles();
    report.stuckHoles = player.turnsWithStuckHoles();
    report.stuckBoard = player.stuckBoard();
    report.firstHole = player.firstHole();
    report.gameSeconds = player.elapsedSeconds();
    report.script = player.script();
    if (outcome == LevelBot::Outcome::NoLevel)
        report.cause = LossCause::NoLevel;
    else if (outcome == LevelBot::Outcome::TimedOut)
        report.cause = LossCause::Hang;
    else if (deadLock && report.movesUsed == 0)
        report.cause = LossCause::DeadBoardAtStart;
    else if (report.stuckHoles > 0)
        report.cause = LossCause::StuckHole;
    else if (outcome == LevelBot::Outcome::Lost)
        report.cause = deadLock ? LossCause::DeadBoard : LossCause::OutOfMoves;
    return report;
}

} // namespace bot
