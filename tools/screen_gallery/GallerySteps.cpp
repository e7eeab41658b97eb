/*
 * Reads the steps of a table row: first those that say how the game starts, then those played in
 * it. `readLaunchSteps` collects the launching steps before there is a game and passes over the
 * rest; `playStep` later gets the same list and skips the launching ones. Taps and script lines
 * become input events that are posted to the `GameDriver` and delivered by running it, so a step's
 * events have gone in by the time it returns. Failures come back as text.
 */
#include "tools/screen_gallery/GallerySteps.h"

#include "desktop/InputScript.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "tools/screen_gallery/GalleryCalls.h"
#include "tools/screen_gallery/SceneSurvey.h"

#include <filesystem>
#include <sstream>

using namespace engine;

namespace {

// Cuts a step after its first word: `press shop button` gives `press` and `shop button`. The rest
// is empty for a step of one word.
std::pair<std::string, std::string> split(const std::string& step) {
    std::istringstream words(step);
    std::string command, rest;
    std::getline(words >> command >> std::ws, rest);
    return {command, rest};
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

/// Taps the middle of the topmost widget of that name that takes touches now.
std::string press(GameDriver& driver, const std::string& name) {
    // Surveyed anew for each press, because the steps before it may have changed the scene.
    const SceneSurvey survey(Director::getInstance()->getRunningScene());
    const DrawnNode* target = nullptr;
    for (const DrawnNode& entry : survey.nodes()) {
        // Several widgets can share a name; the one with the highest order was drawn last and lies
        // on top.
        if (entry.touchable && pathEndsWith(entry.path, name) && (!target || entry.order > target->order))
            target = &entry;
    }
    if (!target)
        return "no widget " + name + " takes touches on this screen";
    const Vec2 middle = target->touchArea.center();
    // The two events take a frame each, and `run(0)` adds none after them, so a press lasts two
    // frames.
    driver.post({InputEvent::touch(InputEvent::Type::TouchBegan, middle),
                 InputEvent::touch(InputEvent::Type::TouchEnded, middle)});
    driver.run(0);
    return {};
}

} // namespace

std::optional<LaunchSteps> readLaunchSteps(const std::vector<std::string>& steps, const std::string& projectRoot,
                                           std::string& error) {
    LaunchSteps launch;
    for (const std::string& step : steps) {
        const auto [command, rest] = split(step);
        if (command == "save") {
            // `fresh` leaves the path empty, which starts the game without a saved-game fixture.
            if (rest != "fresh")
                launch.savedGame = projectRoot + "/tests/fixtures/gallery/saves/" + rest + ".txt";
            // Checked here so that a misspelt fixture is reported before a game is started for it.
            if (!launch.savedGame.empty() && !std::filesystem::is_regular_file(launch.savedGame)) {
                error = "there is no saved-game fixture " + launch.savedGame;
                return std::nullopt;
            }
        } else if (command == "level") {
            launch.level = parseNumber<int>(rest);
            if (!launch.level) {
                error = "`level` takes a level number: " + step;
                return std::nullopt;
            }
        } else if (command == "resources") {
            // Kept in the order of the steps, which is the order they are searched in.
            launch.resourceFolders.push_back(projectRoot + '/' + rest);
        }
    }
    return launch;
}

std::string playStep(GameDriver& driver, const std::string& step) {
    const auto [command, rest] = split(step);
    if (command == "save" || command == "level" || command == "resources" || command == "after")
        return {};
    // `+0.5` runs 30 frames of 1/60 s. A `+` step with a second word does not match and goes on to
    // the input script's parser.
    if (!command.empty() && command.front() == '+' && rest.empty()) {
        const std::optional<float> seconds = parseNumber<float>(command.substr(1));
        if (!seconds || *seconds < 0)
            return "a wait is +SECONDS: " + step;
        driver.run(*seconds);
        return {};
    }
    if (command == "press")
        return rest.empty() ? "`press` takes a widget's name" : press(driver, rest);
    if (command == "call") {
        std::vector<std::string> words = wordsOf(rest);
        // A bare `call` takes the same way out as an unknown name.
        const auto call = words.empty() ? galleryCalls().end() : galleryCalls().find(words.front());
        if (call == galleryCalls().end())
            return "there is no call " + rest;
        // The first word is the call's name; the call itself gets its arguments alone.
        words.erase(words.begin());
        const std::string failure = call->second(words);
        return failure.empty() ? failure : step + ": " + failure;
    }
    // Anything else is a line of an input script, due at once.
    std::optional<InputScript> script = InputScript::parse("0 " + step);
    if (!script)
        return "not a step: " + step;
    std::vector<InputEvent> events;
    // One script line may yield several events. The time 1 lies past the line's time of 0, so the
    // loop takes them until none is left.
    while (std::optional<InputEvent> event = script->takeDueEvent(1))
        events.push_back(std::move(*event));
    driver.post(events);
    driver.run(0);
    return {};
}
