#pragma once

/// What moves a level on. Everything that changes the level's phase sends one of these to `GameFSM::processEvent`.
enum GEvent : int {
    EVENT_INIT = 0,
    EVENT_INPUT,
    EVENT_FIGHT,
    EVENT_FIGHTOVER,
    EVENT_BOSSKILLED,
    EVENT_FIGHTAGAIN,
    EVENT_LOSE,
    EVENT_WIN,
    EVENT_ADDSTEP,
};

/// The name the log uses; empty for a value outside the list.
[[nodiscard]] const char* eventName(int event);
