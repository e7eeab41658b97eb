// The gallery's table of screens as docs/screens.md writes it: rows, launches and the rows that cannot be played.

#include "tools/screen_gallery/ScreenTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

// The header of a table of screens. Rows are appended straight to it, so it has to end with a line
// break.
constexpr const char* kHeader = "| Screen | How reached | Popup | What it must show |\n|---|---|---|---|\n";

TEST(ScreenTableTest, ReadsTheStepsAndPopupsAndChainsTheRowsThatGoOn) {
    // One text holds three tables, told apart by their headers: screens, declarations and
    // exceptions.
    const std::optional<ScreenTable> table = ScreenTable::parse(
        std::string("Text between tables is left alone.\n\n") + kHeader +
            "| `map` | a player at 20: `save hl20` `+3` `press Button_start` | | the map |\n"
            "| `shop` | `after map` `press Button_shop` `+1` | `ShopViewLayer` | the shop |\n"
            "| `tab` | `after shop` `press Button_shop_button2` | `ShopViewLayer` | the other tab |\n"
            "\n| Node | Declared | Why |\n|---|---|---|\n| `Toast*` | decoration | toasts float over all |\n"
            "\n| Finding | Why |\n|---|---|\n| `map touch-area Hud/Button_x` | a corner button |\n",
        "table");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->screens.size(), 3U);
    // Only the parts in backticks become steps; the words before them in the cell are left out.
    EXPECT_THAT(table->screens[0].steps, ElementsAre("save hl20", "+3", "press Button_start"));
    EXPECT_THAT(table->screens[1].popups, ElementsAre("ShopViewLayer"));
    std::vector<std::string> chain;
    // The chain runs from the launching row down to the one asked for, which is the order in which
    // they must be played.
    for (const ScreenRow* row : table->chainOf(table->screens[2]))
        chain.push_back(row->name);
    EXPECT_THAT(chain, ElementsAre("map", "shop", "tab"));
    // The star also runs across slashes, so Toast* covers Toast/Label, but only for the kind that
    // was declared.
    EXPECT_TRUE(table->isDeclared("Toast/Label", Declaration::Kind::Decoration));
    EXPECT_FALSE(table->isDeclared("Toast/Label", Declaration::Kind::Backdrop));
    EXPECT_TRUE(table->exceptionFor("map touch-area Hud/Button_x"));
}

TEST(ScreenTableTest, RefusesRowsThatCannotBePlayed) {
    struct Case {
        const char* what;
        std::string rows;
    };
    const Case cases[] = {
        {"three cells", "| `a` | `save fresh` | the start |\n"},
        {"goes on from a row not above it", "| `a` | `after b` | | x |\n| `b` | `save fresh` | | x |\n"},
        {"neither launches nor goes on", "| `a` | `+1` | | x |\n"},
        {"listed twice", "| `a` | `save fresh` | | x |\n| `a` | `save fresh` | | y |\n"},
        {"no name", "| a | `save fresh` | | x |\n"},
    };
    // One bad row refuses the whole table, even where the other rows are good, as with the name
    // listed twice.
    for (const Case& bad : cases)
        EXPECT_FALSE(ScreenTable::parse(kHeader + bad.rows, "table")) << bad.what;
    // The kind of a declaration must be a known one; ornament is not.
    EXPECT_FALSE(ScreenTable::parse("| Node | Declared | Why |\n|---|---|---|\n| `x` | ornament | y |\n", "table"));
}

TEST(ScreenTableTest, PatternsTakeAStarForAnyRunOfCharacters) {
    EXPECT_TRUE(matchesPattern("MainViewLayer/*/Panel_top_bar", "MainViewLayer/MainUIView/x.csb/root/Panel_top_bar"));
    // A star may stand for no characters at all.
    EXPECT_TRUE(matchesPattern("*", ""));
    // The second star has to take in Yb when the first stops at the earlier b, so an early match
    // must not end the search.
    EXPECT_TRUE(matchesPattern("a*b*c", "aXbYbc"));
    // The pattern must cover the text to its end, and here the Y is left over.
    EXPECT_FALSE(matchesPattern("a*b", "aXbY"));
    EXPECT_FALSE(matchesPattern("Toast", "Toast/Label"));
}

} // namespace
