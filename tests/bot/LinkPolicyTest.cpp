// How the bot weighs the links of a board: small boards of ground with a few runs of colour, whose best link is
// known for what the level wants.

#include "board/LinkRules.h"
#include "bot/LinkChooser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using bot::Policy;
using bot::Wants;

namespace {

/// A board drawn as seven rows, top row first: '.' ground, 'p' 'r' 'g' 'b' 'y' the colours, 'd' a diamond.
BoardModel boardOf(const std::array<const char*, grid::kSide>& rows) {
    BoardLayout layout;
    layout.horizontalEdges.fill(EdgeValue::Open);
    layout.verticalEdges.fill(EdgeValue::Open);
    const std::string kinds = ".prgbyd";
    for (int line = 0; line < grid::kSide; ++line) {
        for (int column = 0; column < grid::kSide; ++column) {
            const size_t kind = kinds.find(rows[static_cast<size_t>(line)][column]);
            layout.cells[grid::indexOf({column, grid::kSide - 1 - line})] = static_cast<int>(kind);
        }
    }
    return BoardModel::fromLayout(layout);
}

/// Green five along the bottom, red three above the middle with a diamond over it.
const BoardModel kTwoRuns = boardOf({
    ".......",
    ".......",
    "...d...",
    "..rrr..",
    ".......",
    ".......",
    "ggggg..",
});

int colorOf(const BoardModel& model, const std::vector<GridPos>& path) {
    return path.empty() ? 0 : LinkRules::linkColorOf(*model.cellAt(path.front()));
}

Wants wanting(int red, int green) {
    Wants wants;
    wants.colors[ElementId::Red - 1] = red;
    wants.colors[ElementId::Green - 1] = green;
    return wants;
}

TEST(LinkPolicy, BothPlayersTakeTheLinkThatServesTheLevelBest) {
    Wants immuneToGreen;
    immuneToGreen.enemy = true;
    immuneToGreen.immune = ElementId::Green;
    immuneToGreen.enemyBlood = 100;
    Wants diamonds;
    diamonds.diamonds = 1;
    struct Case {
        const char* name;
        Wants wants;
        int color;
        size_t length;
    };
    const Case cases[] = {
        {"nothing asked: the longest", Wants{}, ElementId::Green, 5},
        {"green asked", wanting(0, 10), ElementId::Green, 5},
        {"red asked: three of a target beat five of nothing", wanting(10, 0), ElementId::Red, 3},
        {"an enemy that shrugs off green", immuneToGreen, ElementId::Red, 3},
        {"a diamond beside the red run", diamonds, ElementId::Red, 3},
    };
    for (const Case& c : cases) {
        for (const Policy::Style style : {Policy::Style::Casual, Policy::Style::Expert}) {
            std::mt19937 random(7);
            // A cold casual player is all but greedy.
            const Policy policy{style, 0.05f};
            const std::vector<GridPos> path = bot::chooseLink(kTwoRuns, c.wants, policy, random);
            EXPECT_EQ(colorOf(kTwoRuns, path), c.color) << c.name;
            EXPECT_EQ(path.size(), c.length) << c.name;
            EXPECT_TRUE(LinkRules::isDrawable(kTwoRuns, path)) << c.name;
        }
    }
}

TEST(LinkPolicy, TheCasualPlayerMostlyTakesTheBestLinkButNotAlways) {
    std::mt19937 random(3);
    const Policy policy{Policy::Style::Casual, 2.0f};
    int green = 0;
    int red = 0;
    for (int draw = 0; draw < 400; ++draw) {
        const int color = colorOf(kTwoRuns, bot::chooseLink(kTwoRuns, Wants{}, policy, random));
        green += color == ElementId::Green ? 1 : 0;
        red += color == ElementId::Red ? 1 : 0;
    }
    EXPECT_EQ(green + red, 400);
    EXPECT_GT(green, red);
    EXPECT_GT(red, 20);
}

TEST(LinkPolicy, TheExpertTakesTheLinkThatLeavesTheBestNextTurn) {
    // Three links of three now; taking the blue one drops the top purple onto the purple corner, a four for later.
    const BoardModel model = boardOf({
        "p......",
        "b......",
        "b......",
        "b......",
        "pp.....",
        "p......",
        "....rrr",
    });
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        const std::vector<GridPos> path = bot::chooseLink(model, Wants{}, {Policy::Style::Expert, 0}, random);
        EXPECT_EQ(colorOf(model, path), ElementId::Blue) << seed;
    }
}

TEST(LinkPolicy, AfterALinkWhatStandsAboveFallsIntoTheHolesAndWallsHoldIt) {
    BoardModel model = boardOf({
        "g......",
        "r.....b",
        "rrr...b",
        "......b",
        "......y",
        "......y",
        "......y",
    });
    // A wall under the top blue holds it where it is.
    model.mGridW[grid::edgeUnder({6, 5})] = EdgeValue::Solid;
    const std::vector<GridPos> reds{{0, 4}, {1, 4}, {2, 4}};
    BoardModel after = bot::afterLink(model, reds);
    EXPECT_EQ(after.cellAt({0, 4})->id, ElementId::Red);
    EXPECT_EQ(after.cellAt({0, 5})->id, ElementId::Green);
    EXPECT_EQ(after.cellAt({0, 6})->id, ElementId::Empty);
    EXPECT_EQ(after.cellAt({1, 4})->id, ElementId::Empty);

    after = bot::afterLink(model, {{6, 0}, {6, 1}, {6, 2}});
    EXPECT_EQ(after.cellAt({6, 0})->id, ElementId::Blue);
    EXPECT_EQ(after.cellAt({6, 1})->id, ElementId::Blue);
    EXPECT_EQ(after.cellAt({6, 2})->id, ElementId::Empty);
    EXPECT_EQ(after.cellAt({6, 5})->id, ElementId::Blue);
}

TEST(LinkPolicy, WhatSeveralCellsOfALinkTouchCountsOnce) {
    // A red hook round a diamond, which the top cell and the cell under the diamond both touch.
    BoardModel model = boardOf({
        ".......",
        ".......",
        "..rd...",
        "..rr...",
        ".......",
        ".......",
        ".......",
    });
    const std::vector<GridPos> hook{{2, 4}, {2, 3}, {3, 3}};
    // A breakable wall between the two ends of a red U, both of which touch it.
    BoardModel walled = boardOf({
        ".......",
        ".......",
        "..rr...",
        "..rr...",
        ".......",
        ".......",
        ".......",
    });
    walled.mGridH[grid::edgeLeftOf({3, 3})] = EdgeValue::Breakable;
    const std::vector<GridPos> u{{2, 3}, {2, 4}, {3, 4}, {3, 3}};
    Wants twoDiamonds;
    twoDiamonds.diamonds = 2;
    struct Case {
        const char* name;
        const BoardModel& model;
        const std::vector<GridPos>& path;
        Wants wants;
        double score;
    };
    const Case cases[] = {
        {"a diamond nobody asks for is worth a key", model, hook, Wants{}, 3 + 1},
        {"two asked for, one taken", model, hook, twoDiamonds, 3 + 5},
        {"a wall broken once", walled, u, Wants{}, 4 + 0.5},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LinkRules::isDrawable(c.model, c.path)) << c.name;
        EXPECT_DOUBLE_EQ(bot::scoreLink(c.model, c.wants, c.path.data(), c.path.size()), c.score) << c.name;
    }
}

TEST(LinkPolicy, ABoardWithoutALinkGivesNone) {
    const BoardModel model = boardOf({
        "p.r.g..",
        ".......",
        "b.y.p..",
        ".......",
        ".......",
        ".......",
        "rr.....",
    });
    std::mt19937 random(1);
    for (const Policy::Style style : {Policy::Style::Casual, Policy::Style::Expert})
        EXPECT_TRUE(bot::chooseLink(model, Wants{}, {style, 2}, random).empty());
}

} // namespace
