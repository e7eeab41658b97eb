#pragma once

#include "engine/core/Input.h"

#include <deque>
#include <optional>
#include <string>

/// Timed touches and keys that play the game in a test or a demo. docs/desktop.md describes the format.
class InputScript {
public:
    /// None, with a log line that names the place, when a line makes no sense.
    static std::optional<InputScript> parse(const std::string& text);
    static std::optional<InputScript> load(const std::string& path);

    /// The event for the frame that begins `seconds` into the run. One per frame, so that the game sees each.
    std::optional<engine::InputEvent> takeDueEvent(double seconds);

private:
    struct Step {
        double seconds;
        engine::InputEvent event;
    };

    std::deque<Step> m_steps;
};
