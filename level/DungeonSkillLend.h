#pragma once

#include "features/PlayMode.h"

/// A dungeon lends the player a hero's skill for its levels: skill 8 in the spring dungeon, skill 2 in the lantern
/// one. The lend lives in memory only, the level and the selection of the skill included, so a process that is killed
/// mid-level leaves the saved game as it was, and nothing at launch has to undo it.
namespace DungeonSkillLend {

/// Selects the dungeon's skill, lending it at level 1 when it is not owned. A skill still lent is left as it is.
void lendFor(PlayMode mode);
/// Takes back a lent skill and selects again what was selected before.
void giveBack();
/// The skill lent now; 0 for none.
[[nodiscard]] int lentSkill();

} // namespace DungeonSkillLend
