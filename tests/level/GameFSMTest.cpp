/*
 * Sends every event to the level's state machine in every state, and to a machine without one, and
 * compares the outcome with a table of the accepted pairs. Each pair gets a new machine, placed
 * directly in its starting state and given one event. The level scene is shared by all the pairs,
 * so its dead-lock mark and the log are reset before each event.
 */
#include "level/GameFSM.h"

#include "level/states/StateFight.h"
#include "level/states/StateLink.h"
#include "level/states/StateLose.h"
#include "level/states/StateNextboss.h"
#include "level/states/StateReady.h"
#include "level/states/StateRemap.h"
#include "level/states/StateStillFight.h"
#include "level/states/StateWin.h"
#include "tests/level/GameSceneFixture.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// One below the first state's id, so that the loop over the states can begin with a machine that
// has none.
constexpr int kNone = -1;
// Differs from kNone and from every state id, so it cannot be mistaken for a state to expect.
constexpr int kIgnored = -2;

std::unique_ptr<I_State> makeState(int id) {
    switch (id) {
    case STATE_READY:
        return std::make_unique<StateReady>();
    case STATE_LINK:
        return std::make_unique<StateLink>();
    case STATE_FIGHT:
        return std::make_unique<StateFight>();
    case STATE_STILLFIGHT:
        return std::make_unique<StateStillFight>();
    case STATE_REMAP:
        return std::make_unique<StateRemap>();
    case STATE_NEXTBOSS:
        return std::make_unique<StateNextboss>();
    case STATE_WIN:
        return std::make_unique<StateWin>();
    default:
        // STATE_LOSE lands here, as would any id without a case of its own.
        return std::make_unique<StateLose>();
    }
}

/// The pairs that change the state; all others are ignored.
const std::map<std::pair<int, int>, int> kTransitions{
    {{kNone, EVENT_INIT}, STATE_READY},
    {{STATE_READY, EVENT_INPUT}, STATE_LINK},
    {{STATE_LINK, EVENT_FIGHT}, STATE_FIGHT},
    {{STATE_LINK, EVENT_WIN}, STATE_WIN},
    {{STATE_LINK, EVENT_LOSE}, STATE_LOSE},
    {{STATE_FIGHT, EVENT_FIGHTOVER}, STATE_REMAP},
    {{STATE_FIGHT, EVENT_BOSSKILLED}, STATE_NEXTBOSS},
    {{STATE_STILLFIGHT, EVENT_FIGHTOVER}, STATE_REMAP},
    {{STATE_STILLFIGHT, EVENT_BOSSKILLED}, STATE_NEXTBOSS},
    {{STATE_REMAP, EVENT_INPUT}, STATE_LINK},
    {{STATE_REMAP, EVENT_LOSE}, STATE_LOSE},
    {{STATE_NEXTBOSS, EVENT_INPUT}, STATE_LINK},
    {{STATE_NEXTBOSS, EVENT_FIGHTOVER}, STATE_REMAP},
    {{STATE_NEXTBOSS, EVENT_BOSSKILLED}, STATE_NEXTBOSS},
    {{STATE_NEXTBOSS, EVENT_FIGHTAGAIN}, STATE_STILLFIGHT},
    {{STATE_NEXTBOSS, EVENT_LOSE}, STATE_LOSE},
    {{STATE_LOSE, EVENT_ADDSTEP}, STATE_LINK},
};

class GameFSMTest : public GameSceneFixture {};

TEST_F(GameFSMTest, EveryStateAndEventFollowsTheTableAndIsLogged) {
    GameScene* game = openLevel(fixture::BottomLink);
    ASSERT_NE(game, nullptr);
    for (int current = kNone; current <= STATE_LOSE; ++current) {
        for (int event = EVENT_INIT; event <= EVENT_ADDSTEP; ++event) {
            SCOPED_TRACE(engine::format("state %d, event %d", current, event));
            // A machine of its own, so that no timer of the level's opening interferes.
            engine::RefPtr<GameFSM> machine = GameFSM::createWithGame(*game);
            // The state is set without an event, so the test of one pair does not rest on other
            // transitions working.
            if (current != kNone)
                machine->changeState(makeState(current));
            // Kept only to compare addresses: once an event is accepted the old state may be gone,
            // so it must not be read through.
            const I_State* before = machine->state();
            // Any value but 1 would do; a 7 that survives shows that the event left the mark
            // alone.
            game->attempt.mDeadLockLose = 7;
            // Entering the starting state may have logged lines too.
            clearLog();

            machine->processEvent(static_cast<GEvent>(event));

            // The line names the state the event met, not the one it led to.
            const std::string line = engine::format("Gstate = %s , GEvent = %s",
                                                    current == kNone ? "NULL" : stateName(current), eventName(event));
            EXPECT_EQ(countLogged(line), 1) << line;
            const auto found = kTransitions.find({current, event});
            const int expected = found == kTransitions.end() ? kIgnored : found->second;
            if (expected == kIgnored) {
                EXPECT_EQ(machine->state(), before);
            } else {
                ASSERT_NE(machine->state(), nullptr);
                EXPECT_EQ(machine->state()->id, expected);
                // The id alone would not tell for a boss killed in STATE_NEXTBOSS, which leads to
                // the same id again.
                EXPECT_NE(machine->state(), before) << "every accepted event makes a new state";
            }
            const bool deadLock = current == STATE_NEXTBOSS && event == EVENT_LOSE;
            EXPECT_EQ(game->attempt.mDeadLockLose, deadLock ? 1 : 7) << "only the next enemy's loss is a dead lock";
        }
    }
}

TEST_F(GameFSMTest, NamesOutsideTheListsAreEmpty) {
    GameScene* game = openLevel(fixture::BottomLink);
    engine::RefPtr<GameFSM> machine = GameFSM::createWithGame(*game);
    clearLog();
    // One past EVENT_ADDSTEP, so the logged line ends right after the equals sign, and the machine
    // stays without a state.
    machine->processEvent(static_cast<GEvent>(9));
    EXPECT_EQ(countLogged("Gstate = NULL , GEvent = "), 1);
    EXPECT_EQ(machine->state(), nullptr);
    EXPECT_STREQ(stateName(8), "");
}

} // namespace
