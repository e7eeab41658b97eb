#pragma once

#include "board/BoardCodes.h"
#include "features/PlayMode.h"

#include <array>
#include <string>

namespace bot {

/// What a player brings to a level: which heroes stand in the colour slots and the level of each one's skill. The
/// gates on the world map ask for skills of a level, so a level is tuned for the profile a player must have to reach
/// it, not for a fresh install.
struct PlayerProfile {
    /// By colour 1 to 5, entry colour - 1; 0 leaves the slot empty.
    std::array<int, kColorCount> skillLevels{};
    /// By colour: which of the hero's three skills is selected, 1 to 3.
    std::array<int, kColorCount> series{1, 1, 1, 1, 1};

    /// The profile that just opens the gate before `level` on the world map; a dungeon lends its hero on top.
    [[nodiscard]] static PlayerProfile forLevel(PlayMode mode, int level);
    /// "3,3,1,1,1": the skill level of each colour.
    [[nodiscard]] static bool parse(const std::string& text, PlayerProfile& profile);
    [[nodiscard]] std::string describe() const;

    /// Writes the profile into the player's record, as if the player owned exactly this.
    void apply() const;
    /// `apply`, then the record's heroes, skills and the highest level `highestLevel` are stored in the saved game of
    /// the running game, and a copy of it, "store.db", is put in `folder` (created when needed), from which the
    /// desktop program replays a play of this profile. False, with nothing copied, when the folder cannot be written.
    bool writeSavedGame(int highestLevel, const std::string& folder) const;
};

} // namespace bot
