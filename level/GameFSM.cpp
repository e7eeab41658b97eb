/*
 * Runs a level's phases from a fixed transition table. An event enters through processEvent, which
 * logs it, has nextState build the state it leads to and passes that to changeState for the swap,
 * while update forwards each step to the state in place. These calls can nest, because a state may
 * send an event from its own entry or step.
 */
#include "level/GameFSM.h"

#include "engine/base/Log.h"
#include "level/GameScene.h"
#include "level/states/StateFight.h"
#include "level/states/StateLink.h"
#include "level/states/StateLose.h"
#include "level/states/StateNextboss.h"
#include "level/states/StateReady.h"
#include "level/states/StateRemap.h"
#include "level/states/StateStillFight.h"
#include "level/states/StateWin.h"

#include <array>

namespace {

// Indexed by the GEvent value, so the order must match the enum: 4 gives "EVENT_BOSSKILLED".
constexpr std::array<const char*, 9> kEventNames{"EVENT_INIT",      "EVENT_INPUT",      "EVENT_FIGHT",
                                                 "EVENT_FIGHTOVER", "EVENT_BOSSKILLED", "EVENT_FIGHTAGAIN",
                                                 "EVENT_LOSE",      "EVENT_WIN",        "EVENT_ADDSTEP"};
// Indexed by the GState value in the same way: 5 gives "STATE_NEXTBOSS".
constexpr std::array<const char*, 8> kStateNames{"STATE_READY", "STATE_LINK",     "STATE_FIGHT", "STATE_STILLFIGHT",
                                                 "STATE_REMAP", "STATE_NEXTBOSS", "STATE_WIN",   "STATE_LOSE"};

/// The state that `event` leads to from `current` (-1 for no state), or null when the pair is not in the table.
std::unique_ptr<I_State> nextState(int current, GEvent event) {
    switch (current) {
    case -1:
        if (event == EVENT_INIT)
            return std::make_unique<StateReady>();
        break;
    case STATE_READY:
        if (event == EVENT_INPUT)
            return std::make_unique<StateLink>();
        break;
    case STATE_LINK:
        if (event == EVENT_FIGHT)
            return std::make_unique<StateFight>();
        // The link phase alone accepts a win, so a win reached in a fight has to wait until the
        // level is back here.
        if (event == EVENT_WIN)
            return std::make_unique<StateWin>();
        if (event == EVENT_LOSE)
            return std::make_unique<StateLose>();
        break;
    case STATE_FIGHT:
    case STATE_STILLFIGHT:
        if (event == EVENT_FIGHTOVER)
            return std::make_unique<StateRemap>();
        if (event == EVENT_BOSSKILLED)
            return std::make_unique<StateNextboss>();
        break;
    case STATE_REMAP:
        if (event == EVENT_INPUT)
            return std::make_unique<StateLink>();
        if (event == EVENT_LOSE)
            return std::make_unique<StateLose>();
        break;
    case STATE_NEXTBOSS:
        if (event == EVENT_INPUT)
            return std::make_unique<StateLink>();
        if (event == EVENT_FIGHTOVER)
            return std::make_unique<StateRemap>();
        // Builds a second object of the same class, so the exit and entry both run again for the
        // next kill.
        if (event == EVENT_BOSSKILLED)
            return std::make_unique<StateNextboss>();
        if (event == EVENT_FIGHTAGAIN)
            return std::make_unique<StateStillFight>();
        if (event == EVENT_LOSE)
            return std::make_unique<StateLose>();
        break;
    // Bought moves resume at the link phase, without passing through STATE_READY again.
    case STATE_LOSE:
        if (event == EVENT_ADDSTEP)
            return std::make_unique<StateLink>();
        break;
    default:
        // The win state accepts nothing.
        break;
    }
    return nullptr;
}

} // namespace

const char* eventName(int event) {
    // The range check comes before the read, so -1 or 9 yields an empty string.
    return event >= 0 && event < static_cast<int>(kEventNames.size()) ? kEventNames[event] : "";
}

const char* stateName(int state) {
    return state >= 0 && state < static_cast<int>(kStateNames.size()) ? kStateNames[state] : "";
}

GameFSM::~GameFSM() = default;

void GameFSM::showSateAndEvent(GEvent event) const {
    engine::log("Gstate = %s , GEvent = %s", mState ? stateName(mState->id) : "NULL", eventName(event));
}

void GameFSM::processEvent(GEvent event) {
    showSateAndEvent(event);
    const int current = mState ? mState->id : -1;
    std::unique_ptr<I_State> next = nextState(current, event);
    if (!next)
        return;
    // Only a dead lock ends the level from here: the refill after an enemy's death leaves no link.
    if (current == STATE_NEXTBOSS && event == EVENT_LOSE)
        mGame->attempt.mDeadLockLose = 1;
    // The new state's entry runs inside this call, so the flag above must already be set.
    changeState(std::move(next));
}

void GameFSM::changeState(std::unique_ptr<I_State> next) {
    // The old state is still current during its exit; the assignment below frees it. The first
    // event finds nothing to exit.
    if (mState)
        mState->onExit(mGame);
    mState = std::move(next);
    // The entry may send the next event, which frees this state before the call returns; nothing follows it here.
    mState->onEnter(mGame);
}

void GameFSM::update(float dt) {
    // The step may send an event that frees the very state running it, so nothing may touch
    // mState's old object afterwards.
    if (mState)
        mState->execute(mGame, dt);
}
