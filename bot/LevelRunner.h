#pragma once

#include "bot/LevelBot.h"
#include "bot/PlayerProfile.h"
#include "features/PlayMode.h"
#include "level/FinishData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bot {

/// How a play ended, a fault first: a play that hung, lost before its first move or met a hole the refill never
/// filled is named for that, whatever else it did. `None` is a sound win.
enum class LossCause { None, OutOfMoves, DeadBoardAtStart, DeadBoard, StuckHole, Hang, NoLevel };
[[nodiscard]] const char* nameOf(LossCause cause);
/// The faults no level may show: the player could do nothing about them.
[[nodiscard]] bool isFault(LossCause cause);

/// One play of a level, as the tuner and CI read it.
struct PlayReport {
    /// Won, and its results screen came up.
    bool won = false;
    /// At the end of the level, before the bonus spent them.
    int movesLeft = 0;
    int movesUsed = 0;
    /// Links the bot drew.
    int links = 0;
    LossCause cause = LossCause::None;
    /// The level reached its win, whether or not its results came.
    bool reachedWin = false;
    /// What the results screen was handed; empty until it came.
    std::optional<FinishData> results;
    /// Turns that ended on a board without a link: each is reshuffled, or loses the level.
    int deadBoards = 0;
    int reshuffles = 0;
    /// Turns that started with a square left empty.
    int holes = 0;
    /// Turns that started with a square left empty since the turn before, which the refill cannot reach.
    int stuckHoles = 0;
    /// The board at the first of them, top row first.
    std::string stuckBoard;
    /// Where the first of them was, as a cell index; -1 for none.
    int firstHole = -1;
    double gameSeconds = 0;
    std::string script;
};

/// The game installed headless in a scratch folder, no renderer and a fixed 1/60 s clock, so that a bot can play its
/// levels as fast as the machine allows. Each play starts the engine afresh and seeds it with the play's seed, so that
/// (level, seed, settings) replays the same play in any order and any process.
class LevelRunner {
public:
    /// `overlays` are laid over the `shipped` resources folder, the first one on top.
    explicit LevelRunner(std::string shipped, std::vector<std::string> overlays = {});
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    [[nodiscard]] PlayReport play(PlayMode mode, int number, const PlayerProfile& profile,
                                  const LevelBot::Options& options);
    /// The plays that follow also leave the saved game they start from, "store.db", in `folder` (none when empty),
    /// so that the desktop program replays them from the same heroes.
    void keepSavedGameIn(std::string folder) { m_savedGameFolder = std::move(folder); }

private:
    void startEngine(std::uint32_t seed);

    std::string m_shipped;
    std::vector<std::string> m_resources;
    std::string m_folder;
    int m_reshuffles = 0;
    std::optional<FinishData> m_results;
    std::string m_savedGameFolder;
};

} // namespace bot
