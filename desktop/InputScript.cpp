/*
 * Turns a text script into a queue of timed input events and hands them out one at a time. Each
 * meaningful line holds a time, a command and its arguments, and may become several events that
 * share its time. One bad line rejects the whole script, so a run never starts with part of its
 * input. The queue keeps the order of the lines, which is why taking an event needs to look only
 * at the front.
 */
#include "desktop/InputScript.h"

#include "desktop/TextLines.h"
#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

using namespace engine;

namespace {

using Type = InputEvent::Type;

/// Empty unless the text is nothing but pairs of numbers.
std::vector<Vec2> parsePoints(const std::string& text) {
    std::vector<Vec2> points;
    std::istringstream numbers(text);
    // Skipping blanks before the test keeps trailing spaces from starting another point.
    while (!(numbers >> std::ws).eof()) {
        Vec2& point = points.emplace_back();
        // An odd count fails here: "10 20 30" gives no points at all, not one.
        if (!(numbers >> point.x >> point.y))
            return {};
    }
    return points;
}

/// Empty when the command is unknown or its arguments do not fit.
std::vector<InputEvent> eventsOf(const std::string& command, const std::string& arguments) {
    // Text is handled first because its arguments are free: "text 10 20" types the digits and is
    // not read as a point.
    if (command == "text" && !arguments.empty())
        return {InputEvent::typed(arguments)};

    const std::map<std::string, InputEvent> keys{{"back", InputEvent::keyReleased(KeyCode::Back)},
                                                 {"erase", InputEvent::deleteBackward()},
                                                 {"return", InputEvent::typed("\n")}};
    if (keys.count(command) && arguments.empty())
        return {keys.at(command)};

    const std::vector<Vec2> points = parsePoints(arguments);
    const std::map<std::string, Type> phases{
        {"down", Type::TouchBegan}, {"move", Type::TouchMoved}, {"up", Type::TouchEnded}};
    if (phases.count(command) && points.size() == 1)
        return {InputEvent::touch(phases.at(command), points[0])};

    std::vector<InputEvent> events;
    if ((command == "tap" && points.size() == 1) || (command == "drag" && points.size() > 1)) {
        // "drag 0 0 50 0 90 0" becomes four events: began at 0 0, moved to 50 0, moved to 90 0 and
        // ended at 90 0. A tap begins and ends at its one point.
        for (const Vec2 point : points)
            events.push_back(InputEvent::touch(events.empty() ? Type::TouchBegan : Type::TouchMoved, point));
        events.push_back(InputEvent::touch(Type::TouchEnded, points.back()));
    }
    return events;
}

/// "2.5" counts from the launch, "+2.5" from the line before. Time never runs backwards.
std::optional<double> parseTime(std::string_view word, double previous) {
    if (word.empty())
        return std::nullopt;
    const bool relative = word.front() == '+';
    const std::optional<double> number = parseNumber<double>(word.substr(relative ? 1 : 0));
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double seconds = relative ? previous + *number : *number;
    // The tolerance lets a time through that falls short of the previous one only by rounding.
    // After 2.5, both "+0.5" and "3" give 3.
    return seconds + kTimeTolerance >= previous ? std::optional(seconds) : std::nullopt;
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text) {
    InputScript script;
    for (const auto& [number, line] : meaningfulLines(text)) {
        std::istringstream words(line);
        std::string time, command, arguments;
        // The rest of the line stays whole, inner spaces included, so "1 text hello world" types
        // "hello world". After a command without arguments the read fails and leaves them empty.
        std::getline(words >> time >> command >> std::ws, arguments);

        const auto seconds = parseTime(time, script.m_steps.empty() ? 0 : script.m_steps.back().seconds);
        const std::vector<InputEvent> events = eventsOf(command, arguments);
        if (!seconds || events.empty()) {
            log("Input script, line %d: bad %s: %s", number, seconds ? "command" : "time", line.c_str());
            return std::nullopt;
        }
        // Events with the same time still go out in successive frames, so a tap lasts into a
        // second frame and a following line may start later than its time says.
        for (const InputEvent& event : events)
            script.m_steps.push_back({*seconds, event});
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    std::error_code ignored;
    // With an error code, exists reports a failure as false instead of throwing.
    if (std::filesystem::exists(path, ignored) && !FileUtils::isDirectoryExist(path))
        return parse(FileUtils::readFile(path));
    log("Input script: no such file: %s", path.c_str());
    return std::nullopt;
}

std::optional<InputEvent> InputScript::takeDueEvent(double seconds) {
    if (m_steps.empty() || m_steps.front().seconds > seconds + kTimeTolerance)
        return std::nullopt;
    InputEvent event = std::move(m_steps.front().event);
    m_steps.pop_front();
    return event;
}
