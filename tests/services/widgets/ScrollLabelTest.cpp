/*
 * Checks a text shown inside a scroll view of fixed size: a short one sits at the top and cannot
 * scroll, a long one starts at its first line and scrolls by what overflows.
 */
#include "services/widgets/ScrollLabel.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class ScrollLabelTest : public GameTest {
protected:
    static constexpr Size kView{400, 300};
    static ScrollLabel* make(const std::string& text) {
        return ScrollLabel::create(text, "", 31, TextHAlignment::Left, TextVAlignment::Top, kView);
    }
    /// The label's top edge in the view's space.
    static float labelTop(ScrollLabel* widget) {
        // Going through world space makes the result include whatever the view has scrolled. Since
        // y grows upwards, a label flush with the top of the view gives 300.
        Label* label = widget->getLabel();
        const Vec2 top = label->convertToWorldSpace({0, label->getContentSize().height});
        return widget->getScrollView()->convertToNodeSpace(top).y;
    }
};

TEST_F(ScrollLabelTest, ShortTextSitsAtTheTopAndLongTextShowsItsTopFirstAndScrolls) {
    ScrollLabel* brief = addToScene(make("A short rule."));
    EXPECT_EQ(brief->getScrollView()->getScrollRange(), 0);
    EXPECT_FLOAT_EQ(labelTop(brief), kView.height);

    std::string rules;
    while (true) {
        rules += "Each key opens one box of prizes, and the boxes refill every day at midnight. ";
        // Measures with the font size and wrap width that make() uses, so the text ends up taller
        // than 900, three views, whatever the system font.
        if (Label::createWithSystemFont(rules, "", 31, {kView.width, 0})->getContentSize().height > 3 * kView.height)
            break;
    }
    ScrollLabel* longer = addToScene(make(rules));
    const float height = longer->getLabel()->getContentSize().height;
    EXPECT_FLOAT_EQ(longer->getScrollView()->getScrollRange(), height - kView.height);
    EXPECT_FLOAT_EQ(labelTop(longer), kView.height) << "the first lines show";
    EXPECT_EQ(longer->getLabel()->getDimensions().width, kView.width);

    // The finger rises 150 points; asking for more than 100 leaves some slack in how far the text
    // follows.
    drag({200, 100}, {200, 250});
    stepSeconds(2);
    EXPECT_GT(labelTop(longer), kView.height + 100) << "dragged up through the rest";
}

TEST_F(ScrollLabelTest, ALabelIsSetUpOnlyOnce) {
    ScrollLabel* widget = addToScene(make("first"));
    // A second init() must fail without touching the text, the view size or the children of the
    // first.
    EXPECT_FALSE(widget->init("second", "", 20, TextHAlignment::Center, TextVAlignment::Center, {10, 10}));
    EXPECT_EQ(widget->getLabel()->getString(), "first");
    EXPECT_EQ(widget->getScrollView()->getViewSize(), kView);
    EXPECT_EQ(widget->getChildrenCount(), 1);
}

} // namespace
