/*
 * Starts the desktop program's game in this process and moves it on frame by frame with a clock
 * that it sets itself. `launch` turns its request into program options, writes a saved game if one
 * is named and starts the application; `post` queues input, `run` plays frames, and `finish`
 * closes the game. The engine's parts are singletons shared by the whole process, so one game runs
 * at a time and `launch` ends the previous one first. Saved-game fixtures are text files whose
 * lines `writeEntries` puts into the key-value store.
 */
#include "tools/screen_gallery/GameDriver.h"

#include "app/StartUp.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "desktop/LevelStart.h"
#include "desktop/Program.h"
#include "desktop/TextLines.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

using namespace engine;

namespace {

// Goes through the same option parser as a command line, with one `--resources` for each folder in
// search order. None when the parser refuses them.
std::optional<Options> optionsFor(const GameDriver::Launch& launch) {
    std::vector<std::string> arguments{"--headless", "--seed", std::to_string(launch.seed), "--data-dir",
                                       launch.dataFolder};
    for (const std::string& folder : launch.resourceFolders) {
        arguments.emplace_back("--resources");
        arguments.push_back(folder);
    }
    return Options::load(arguments);
}

} // namespace

namespace {

// Writes entries as it reads them, so those before an unreadable line are already in the store
// when it answers false. In a file that includes another, a later line for the same key replaces
// the included value.
bool writeEntries(const std::string& path, int depth) {
    KeyValueStore* store = KeyValueStore::getInstance();
    for (const auto& [number, line] : meaningfulLines(FileUtils::readFile(path))) {
        std::istringstream words(line);
        std::string key, kind, value;
        std::getline(words >> key >> kind >> std::ws, value);
        // `include base` reads `base.txt` beside the including file. The first file has depth 0;
        // an include at depth 8 falls through to the error below, which ends files that include
        // each other.
        if (key == "include" && value.empty() && depth < 8) {
            if (!writeEntries((std::filesystem::path(path).parent_path() / (kind + ".txt")).string(), depth + 1))
                return false;
            continue;
        }
        const std::optional<int> amount = parseNumber<int>(value);
        const bool flag = value == "true" || value == "1";
        // Tells a written false from a word that is no flag: `0` is stored as false, while `yes`
        // is refused.
        const bool isFlag = flag || value == "false" || value == "0";
        if (kind == "text" && !value.empty())
            store->setStringForKey(key, value);
        else if (kind == "safe-text" && !value.empty())
            GlobalData::setSafeStringForKey(key, value);
        else if (kind == "bool" && isFlag)
            store->setBoolForKey(key, flag);
        else if (kind == "safe-bool" && isFlag)
            GlobalData::setSafeBoolForKey(key, flag);
        else if (kind == "int" && amount)
            store->setIntegerForKey(key, *amount);
        else if (kind == "safe" && amount)
            GlobalData::setSafeIntForKey(key, *amount);
        else if (kind == "held" && amount)
            GlobalData::setSafeIntForKey(key, toHeld(*amount));
        else {
            std::cerr << path << ':' << number
                      << ": expected include NAME, or KEY KIND VALUE with KIND one of int, bool, "
                      << "text, safe, safe-bool, safe-text, held: " << line << '\n';
            return false;
        }
    }
    return true;
}

} // namespace

bool writeSavedGame(const std::string& path) {
    // The first run writes the whole record; the fixture then changes what it names.
    GlobalData::getInstance();
    // The store is flushed only if every line was read.
    return writeEntries(path, 0) && KeyValueStore::getInstance()->flush();
}

// After a failed start the caller need not clean up: the next `finish` or `launch` shuts down
// whatever was marked as running.
bool GameDriver::launch(const Launch& launch, const std::string& savedGame) {
    finish();
    const std::optional<Options> options = optionsFor(launch);
    // Every run on one day and in one zone, so that what depends on the calendar shows the same each time.
    const auto setUp = [&] {
        if (!setUpProgram(*options))
            return false;
        Clock::getInstance()->pin(kStartTime);
        Clock::getInstance()->setTimeZone("UTC");
        return true;
    };
    // The options are tested first because `setUp` dereferences them.
    if (!options || !setUp())
        return false;
    if (!savedGame.empty()) {
        const bool written = writeSavedGame(savedGame);
        // The fixture is written with the engine up, then the engine is shut down and set up
        // again, so that the game starts on the saved record as on one from an earlier session.
        // The shutdown comes before the test of `written`, so a bad fixture does not leave the
        // engine up.
        Director::shutdown();
        if (!written || !setUp())
            return false;
    }
    startNativeApp(nullptr);
    Application* application = Application::getInstance();
    // Set before the application reports success, since `finish` does nothing without it and a
    // failed launch would leave the engine up.
    m_running = true;
    m_seconds = 0;
    if (!application || !application->applicationDidFinishLaunching()) {
        std::cerr << "the game failed to launch\n";
        return false;
    }
    if (launch.level && !openLevelAtLaunch(*launch.level)) {
        std::cerr << "level " << *launch.level << " does not open\n";
        return false;
    }
    return true;
}

// May be called at any time and repeatedly; `launch`, the gallery and the destructor all do so.
void GameDriver::finish() {
    if (!m_running)
        return;
    if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
    Director::shutdown();
    // Undelivered events would otherwise reach the next game.
    m_pending.clear();
    m_running = false;
}

// Only queues; the events reach the game when `run` plays frames.
void GameDriver::post(const std::vector<InputEvent>& events) {
    m_pending.insert(m_pending.end(), events.begin(), events.end());
}

void GameDriver::run(float seconds) {
    while (!m_pending.empty())
        frame();
    // Rounded, not cut off, so that a quotient just under a whole number loses no frame: 0.5 s
    // gives 30 frames and 0.01 s gives 1.
    for (int frames = static_cast<int>(std::lround(seconds / kFrameSeconds)); frames > 0; --frames)
        frame();
}

void GameDriver::frame() {
    Director* director = Director::getInstance();
    if (!m_pending.empty()) {
        director->postInput(std::move(m_pending.front()));
        m_pending.pop_front();
    }
    // The event is posted and the clock moved before the tick, so the frame sees both. Clock and
    // tick advance by the same amount, which keeps the game's time in step with its frames.
    Clock::getInstance()->advance(kFrameSeconds);
    director->tick(kFrameSeconds);
    m_seconds += kFrameSeconds;
}
