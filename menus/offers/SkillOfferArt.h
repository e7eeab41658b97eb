#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
}

/// What the skill offers (the unlock popup, the one-level and full-level offers) show of a skill: the value its
/// description carries at a grade, the hero tints, and its pictures. The picture tables are indexed by values from the
/// player record and the configuration, so every lookup is range-checked: a bad index is logged and shows the
/// labelled placeholder tile of a missing picture instead of reading past a table.
namespace SkillOfferArt {

/// The description's number for a skill at a grade (a skill level / 5); grades beyond 0 to 4 are clamped.
[[nodiscard]] int gradeValue(int skill, int grade);

/// By hero 1 to 5; white for any other.
[[nodiscard]] engine::Color3B shineTint(int hero);
[[nodiscard]] engine::Color3B skillNameTint(int hero);
inline constexpr engine::Color3B kTargetTint{255, 88, 55};

/// The skill element picture of a skill type for a hero, e.g. "element9_c.png".
[[nodiscard]] std::string skillElementPicture(int skillType, int hero);
/// The caption of a skill type, under "LotteryFiend/".
[[nodiscard]] std::string skillNamePicture(int skillType);
/// The description of a skill: by hero for the recolouring type, by type otherwise; under "LotteryFiend/".
[[nodiscard]] std::string skillInfoPicture(int skillType, int hero);
/// Where a description picture holds the skill's range, in the picture's own coordinates.
inline constexpr engine::Vec2 kRangeWell{338, 54};
/// The colour tile of a hero.
[[nodiscard]] std::string skillBackgroundPicture(int hero);
/// The name shown for an index outside a table: missing on purpose, so the placeholder tile names the table.
[[nodiscard]] std::string outOfRange(const char* table, int index);

/// The ink of words on the cream panels.
inline constexpr engine::Color3B kInk{59, 42, 32};
/// The interface kit's cream panel with its wooden edge, stretched to `size` around `centre`, below the rest of a
/// popup built in code.
void addPanel(engine::Node* parent, engine::Vec2 centre, engine::Size size);

/// Plays a movement on an offer's figure, if it has one.
void playIdle(engine::Node* figure);

} // namespace SkillOfferArt
