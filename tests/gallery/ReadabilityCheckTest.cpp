// The readability check on the fault fixture (tests/fixtures/gallery/faults.md): each fault found where it is, the
// declarations that let a node be, and a clean popup that passes.

#include "engine/storage/FileUtils.h"
#include "services/BaseViewLayer.h"
#include "tests/support/EngineTest.h"
#include "tools/screen_gallery/GalleryCalls.h"
#include "tools/screen_gallery/Readability.h"
#include "tools/screen_gallery/ScreenTable.h"

using namespace engine;
using namespace testing;

namespace {

// The path of the popup's root node: the view's name, the layout file, then the node. The expected
// paths below are built on it.
constexpr const char* kPopup = "Faults/faults/Faults.csb/root";

class ReadabilityCheckTest : public EngineTest {
protected:
    // Lets the fixture's layouts be named by short paths such as faults/Faults.csb.
    ReadabilityCheckTest() { FileUtils::getInstance()->addSearchPath(projectPath("tests/fixtures/gallery/resources")); }

    /// As the fixture's rows do it.
    static void show(const std::vector<std::string>& arguments) {
        scene();
        // An empty answer means that the call succeeded. A failed ASSERT leaves only this helper,
        // so the test goes on and its later checks fail too.
        ASSERT_EQ(galleryCalls().at("layout")(arguments), "");
    }
    // The last argument is the order in which the layouts are stacked. Above must stand higher
    // than Faults, or nothing would be drawn over the popup.
    static void showFaults() {
        show({"faults/Screen.csb", "Screen", "1"});
        show({"faults/Faults.csb", "Faults", "2"});
        show({"faults/Above.csb", "Above", "3"});
    }

    // Runs the check on the current scene as if a row named faults listed this one popup. The
    // declarations are table rows put under a fixed header; with none given, the table is valid
    // but lets nothing be.
    static std::vector<Finding> check(const std::string& popup, const std::string& declarations = {}) {
        const std::optional<ScreenTable> table =
            ScreenTable::parse("| Node | Declared | Why |\n|---|---|---|\n" + declarations, "declarations");
        EXPECT_TRUE(table);
        // A frame passes first, so that the nodes just added are laid out before they are
        // measured.
        stepFrames(1);
        // A table that cannot be parsed is already reported above; the empty list only avoids
        // reading a missing value.
        return table ? checkReadability(scene(), {"faults", {popup}}, *table) : std::vector<Finding>();
    }
};

// The rule and the path must be equal, while measured need only occur somewhere in the finding's
// text.
MATCHER_P3(IsFinding, rule, path, measured, "") {
    return arg.screen == "faults" && arg.rule == rule && arg.path == path &&
           arg.measured.find(measured) != std::string::npos;
}

TEST_F(ReadabilityCheckTest, FindsEachFaultOfTheFixtureAndNothingElse) {
    showFaults();
    const std::vector<Finding> findings = check("Faults");
    const std::string panel = std::string(kPopup) + "/Image_panel";
    struct Case {
        const char* rule;
        std::string path;
        std::string measured;
    };
    const Case cases[] = {
        // White on cream, large text.
        {"contrast", panel + "/Text_pale", "1.20:1, needs 3.0:1 at 34 px"},
        {"cut", std::string(kPopup) + "/Text_off_screen", "runs 100 px off the screen's right edge"},
        {"cut", panel + "/Panel_clip/Text_clipped", "at the right by " + panel + "/Panel_clip"},
        {"overlap", panel + "/Text_first & " + panel + "/Text_second", "share 13 × 24 px"},
        {"covered", panel + "/Text_covered", "lies 100% under " + panel + "/Image_cover"},
        {"button-shape", panel + "/Button_bare", "a shape behind 0% of it"},
        {"touch-area", panel + "/Button_small", "touch area 40 × 40"},
        // The popup's layer has no colour.
        {"popup-dim", "Faults", "100% of the screen outside its panel is not dimmed"},
        {"popup-above", "Above/faults/Above.csb/root/Image_above", "draws 48 × 48 at (616, 1176) above Faults"},
        {"plain-box", panel + "/Panel_box", "a plain box 200 × 120 of #5A3C1E"},
        {"missing", panel + "/Image_missing", "the picture \"faults/missing.png\" is missing"},
        // A number half out of its card.
        {"straddle", panel + "/Image_card/Text_run_off", "on " + panel + "/Image_card and runs off it"},
    };
    // Contains alone would let extra findings pass. The count after the loop closes that gap:
    // twelve cases, so exactly twelve findings.
    for (const Case& fault : cases)
        EXPECT_THAT(findings, Contains(IsFinding(fault.rule, fault.path, fault.measured))) << fault.rule;
    // The readable text, the proper button and the nine-slice panel with its plain middle raise nothing.
    EXPECT_EQ(findings.size(), std::size(cases));
}

TEST_F(ReadabilityCheckTest, DeclaredDecorationsBackdropsAndHiddenLabelsAreLetBe) {
    showFaults();
    // Each row lifts one finding: a decoration may stand above the popup, a backdrop may be a
    // plain box and a hidden label may be covered. The star in front stands for the whole path
    // down to the node.
    const std::vector<Finding> findings = check("Faults", "| `Above/*` | decoration | a badge over every popup |\n"
                                                          "| `*/Panel_box` | backdrop | the list's well |\n"
                                                          "| `*/Text_covered` | hidden | a prize in its box |\n");
    EXPECT_THAT(findings, Not(Contains(Field(&Finding::rule, "popup-above"))));
    EXPECT_THAT(findings, Not(Contains(Field(&Finding::rule, "plain-box"))));
    EXPECT_THAT(findings, Not(Contains(Field(&Finding::rule, "covered"))));
    // The pale text is not declared, so its finding must remain; this shows that declarations do
    // not silence the rest.
    EXPECT_THAT(findings, Contains(Field(&Finding::rule, "contrast")));
}

TEST_F(ReadabilityCheckTest, APopupOfLoosePartsHasNoPanel) {
    show({"faults/Screen.csb", "Screen", "1"});
    // The four extra values give the layer a dark colour, which keeps popup-dim out of the result.
    // ElementsAre then demands that the missing panel is the only finding.
    show({"faults/NoPanel.csb", "NoPanel", "2", "0", "0", "0", "160"});
    EXPECT_THAT(check("NoPanel"), ElementsAre(IsFinding("popup-panel", "NoPanel", "draws no panel")));
}

TEST_F(ReadabilityCheckTest, ADimmedPopupWithAPanelReadableTextAndProperButtonsPasses) {
    show({"faults/Screen.csb", "Screen", "1"});
    // Dimmed in the same way, where the faults popup has no colour; with a panel as well, no rule
    // may fire.
    show({"faults/Clean.csb", "Clean", "2", "0", "0", "0", "200"});
    EXPECT_THAT(check("Clean"), IsEmpty());
}

TEST_F(ReadabilityCheckTest, ANamedPopupThatIsNotOnScreenIsReported) {
    show({"faults/Screen.csb", "Screen", "1"});
    // Nothing but the base screen is up, and the absent popup gives this single finding rather
    // than a list of faults measured on something else.
    EXPECT_THAT(check("PauseDialog"), ElementsAre(IsFinding("reached", "PauseDialog", "not on screen")));
}

TEST_F(ReadabilityCheckTest, ANamedPopupUnderAnotherPopupIsReported) {
    // A popup of the popup base left over from an earlier step, above the one the row names.
    struct Leftover : BaseViewLayer {};
    show({"faults/Screen.csb", "Screen", "1"});
    show({"faults/Clean.csb", "Clean", "2", "0", "0", "0", "200"});
    auto* leftover = createObject<Leftover>();
    ASSERT_TRUE(leftover);
    // Order 3 puts it over Clean, which stands at 2. The finding names it by its class, so the
    // expected text depends on the name of the struct.
    scene()->addChild(leftover, 3);
    // Only this finding is asked for; what else the bare layer may raise is left open.
    EXPECT_THAT(check("Clean"), Contains(IsFinding("reached", "Clean", "not the topmost: Leftover is above it")));
}

TEST(ContrastRatioTest, FollowsTheWcagFormula) {
    // The ratio adds 0.05 to both luminances, so white on black gives 1.05 / 0.05 = 21, and two
    // equal colours give 1, the lowest value possible.
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    // The art direction's ink on its cream, and mid grey on white, the usual example near 4.5.
    EXPECT_NEAR(contrastRatio({59, 42, 32}, {246, 231, 200}), 11.17, 0.01);
    // Grey 118 has a luminance of about 0.181, so the ratio is 1.05 / 0.231, or about 4.54.
    EXPECT_NEAR(contrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
}

} // namespace
