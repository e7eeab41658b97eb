#pragma once

#include "board/BoardLayout.h"
#include "engine/base/Json.h"
#include "tests/level/LevelFixture.h"

#include <gtest/gtest.h>

/// Fixture levels of the link rules, besides those of tests/level.
namespace fixture {

enum LinkLevel : int {
    /// Plant style: colours, skill elements, a cover, slime, a glow worm and obstacles round two walls.
    LinkRules = 7,
    /// Ice style: every colour, and no two of one colour side by side.
    DeadBoard,
    /// Plant style: four reds along the bottom under a diamond, a one-hit and a two-hit block and a breakable wall;
    /// its tutorial demonstrates the first three reds.
    Booking = 20,
    /// Plant style: a red blasting skill element, then two reds, a red cover and a red along the bottom.
    SkillLead,
};

/// The board of a fixture level, read straight from its file with no engine running: the grid, the walls and the
/// side lists that give the cells their kinds.
inline BoardLayout layoutOf(int level) {
    const engine::JsonDocument document(levelText(level));
    BoardLayout layout;
    const auto readInto = [&](const char* name, auto& out) {
        const std::vector<engine::JsonValue> items = document[name].requireItems();
        EXPECT_EQ(items.size(), out.size()) << name;
        for (size_t index = 0; index < items.size() && index < out.size(); ++index)
            out[index] = items[index].require<int>();
    };
    readInto("grid", layout.cells);
    readInto("gridw", layout.horizontalEdges);
    readInto("gridh", layout.verticalEdges);
    const auto readList = [&](const char* name) {
        std::vector<int> list;
        if (document[name].exists()) {
            for (const engine::JsonValue& item : document[name].requireItems())
                list.push_back(item.require<int>());
        }
        return list;
    };
    layout.skillTypes = readList("gridskill");
    layout.glowWormColors = readList("lanternsFirst");
    for (const int type : readList("spawnerType"))
        layout.spawners.push_back({type, 0, {}});
    EXPECT_TRUE(document.isValid()) << level;
    return layout;
}

} // namespace fixture
