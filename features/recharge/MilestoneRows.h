#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Geometry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class TableViewCell;
class Widget;
} // namespace ui
} // namespace engine

/// What the two milestone tables' rows share: how a reward item looks, its slot, the refusal of a claim that would
/// take energy or keys to 100, and the show of a claim.
namespace MilestoneRows {

/// The scale of a reward item by its type; the tables know types 0 to 6.
using ScaleTable = std::array<float, 7>;

/// The frame and scale one reward item is drawn with.
struct ItemLook {
    std::string picture;
    float scale = 1;
};

/// None for an item the tables do not know, whose slot then stays empty. A skill (type 1) looks as `skillPicture`
/// names it for its id.
[[nodiscard]] std::optional<ItemLook> itemLook(const RewardProp& reward, const ScaleTable& scales,
                                               std::string (*skillPicture)(int skill));

/// How a view's items look, and the names of its rows' reward slots: formats filled with the slot number from 1.
struct Slots {
    int count = 0;
    const char* background = "";
    const char* picture = "";
    const char* amount = "";
    ScaleTable scales{};
    std::string (*skillPicture)(int skill) = nullptr;

    [[nodiscard]] std::optional<ItemLook> look(const RewardProp& reward) const {
        return itemLook(reward, scales, skillPicture);
    }
};

/// The row layout's root in a new cell, tagged and placed; it passes touches on to the table. Null, logged, when
/// the layout cannot be used.
engine::ui::Widget* addRow(engine::ui::TableViewCell* cell, const char* file, int tag, engine::Vec2 place);

/// Each reward slot of a row: its background, picture and amount. A slot without a reward, or with one the tables
/// do not know, has its background hidden. A skill shows no amount.
void fillSlots(engine::Node* row, const std::vector<RewardProp>& rewards, const Slots& slots);

/// The toast that refuses a claim of these rewards, or none. Energy rewards (type 6, and type 7 when
/// `energyMaximumCounts`) and keys (type 5) may not bring their count to 100 or more.
[[nodiscard]] std::optional<std::string> refusal(const std::vector<RewardProp>& rewards, bool energyMaximumCounts);

/// The sound and fireworks of a claim, over the top of the screen.
void celebrate(engine::Node* view);
/// The claimed items' pictures rise from their slots of `row` over `view` and fade away.
void flyUp(engine::Node* view, const engine::Node* row, const std::vector<RewardProp>& rewards, const Slots& slots);

/// A threshold or total kept in tenths: "4.5" for 45, "30" for 300.
[[nodiscard]] std::string amountText(int tenths);

} // namespace MilestoneRows
