#pragma once

/// The phases of a level, each the id of one state class.
enum GState : int {
    STATE_READY = 0,
    STATE_LINK,
    STATE_FIGHT,
    STATE_STILLFIGHT,
    STATE_REMAP,
    STATE_NEXTBOSS,
    STATE_WIN,
    STATE_LOSE,
};

/// The name the log uses; empty for a value outside the list.
[[nodiscard]] const char* stateName(int state);
