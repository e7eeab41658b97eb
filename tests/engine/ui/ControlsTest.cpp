/*
 * Widgets are placed in the scene at known rectangles, driven by simulated touches, and judged by
 * the pixels of a screenshot, by their sizes or by the events they report. The pictures are mostly
 * plain coloured frames registered by the fixture's constructor, so one pixel is enough to tell
 * which picture is showing. Expected numbers follow from the rectangle passed to place().
 */
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;

namespace {

constexpr auto kFrame = TextureSource::Frame;

class ControlsTest : public EngineTest {
protected:
    ControlsTest() { addColorFrames(); }

    static Color3B colorAt(Vec2 point) { return Screenshot().at(point); }
};

// The button reaches to x = 300, so green at 304 can come only from an enlarged picture. The scale
// of 1 shows that the zoom is not put on the button itself. Disabling and dimming are separate:
// the picture changes with setBright(), not with setEnabled().
TEST_F(ControlsTest, AButtonShowsThePictureOfItsState) {
    const Vec2 middle(200, 200);
    Button* button = place(Button::create("red", "green", "blue", kFrame), scene(), {100, 100, 200, 200});
    touchDown(middle);
    EXPECT_EQ(colorAt(middle), colors::Green);
    EXPECT_EQ(colorAt({304, 200}), colors::Green) << "zoomed";
    EXPECT_EQ(button->getScale(), 1);
    touchUp(middle);

    button->setEnabled(false);
    EXPECT_EQ(colorAt(middle), colors::Red) << "disabled but bright";
    button->setBright(false);
    EXPECT_EQ(colorAt(middle), colors::Blue);
    button->loadTextureDisabled("");
    EXPECT_THAT(colorAt(middle), IsColor({128, 0, 0}));
}

TEST_F(ControlsTest, AWidgetFollowsItsPictureUntilItIsGivenASize) {
    makeFrame({10, 20}, colors::White, "small");
    ImageView* image = ImageView::create("red", kFrame);
    image->loadTexture("small", kFrame);
    EXPECT_EQ(image->getCustomSize(), Size(10, 20));
    // From here on the size is the caller's, and loading another picture no longer changes it.
    image->setContentSize({70, 70});
    image->loadTexture("red", kFrame);
    EXPECT_EQ(image->getContentSize(), Size(70, 70));

    Button* button = Button::create("absent.png");
    EXPECT_FALSE(button->getContentSize().isEmpty()) << "a placeholder keeps it pressable";
    EXPECT_EQ(countLogged("absent.png"), 1);
}

TEST_F(ControlsTest, ClearingTheChildrenOrCascadingLeavesAWidgetsOwnPicture) {
    ImageView* panel = place(ImageView::create("red", kFrame), scene(), {0, 0, 100, 100});
    place(ImageView::create("green", kFrame), panel, {0, 0, 50, 50});
    panel->setOpacity(0);
    EXPECT_NE(colorAt({25, 25}), colors::Green);
    panel->setCascadeOpacityEnabled(false);
    EXPECT_EQ(colorAt({25, 25}), colors::Green);
    // The point lies outside the 50 by 50 child, so it shows that the panel's own picture stays
    // transparent while the child has become visible.
    EXPECT_NE(colorAt({75, 75}), colors::Red);

    panel->setOpacity(255);
    panel->removeAllChildren();
    EXPECT_EQ(colorAt({25, 25}), colors::Red);
}

TEST_F(ControlsTest, ABarShowsItsShareFromEitherEndAndSurvivesAnyPercent) {
    LoadingBar* bar = place(LoadingBar::create(), scene(), {100, 0, 200, 1});
    bar->loadTexture("green", kFrame);
    // The bar is 200 pixels wide, so 30 percent is 60 pixels. Values past either end are held to 0
    // or 100, and a percent that is not a number counts as 0.
    const std::pair<float, int> cases[] = {{30, 60}, {250, 200}, {-5, 0}, {std::nanf(""), 0}};
    for (const auto& [percent, pixels] : cases) {
        bar->setPercent(percent);
        EXPECT_EQ(Screenshot().count(colors::Green, {0, 0, 720, 1}), pixels) << percent;
    }
    bar->setPercent(30);
    bar->setDirection(LoadingBar::Direction::RightToLeft);
    // Filling from the right end at x = 300, the 60 pixels start at 240.
    EXPECT_EQ(Screenshot().count(colors::Green, {240, 0, 60, 1}), 60);
}

TEST_F(ControlsTest, ACheckBoxTogglesOnTaps) {
    CheckBox* box = place(CheckBox::create(), scene(), {0, 0, 50, 50});
    std::vector<CheckBox::EventType> events;
    box->addEventListener([&](CheckBox*, CheckBox::EventType event) { events.push_back(event); });
    tap({25, 25});
    // The touch is released at x = 200, outside the 50 pixel box, so it does not count as a tap:
    // three gestures give two events.
    drag({25, 25}, {200, 25});
    tap({25, 25});
    EXPECT_THAT(events, ElementsAre(CheckBox::EventType::Selected, CheckBox::EventType::Unselected));
}

TEST_F(ControlsTest, ASliderKeepsItsDragFromTheScrollViewAroundIt) {
    ScrollView* view = place(ScrollView::create(), scene(), {0, 0, 400, 100});
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setInnerContainerSize({1000, 100});
    Slider* slider = place(Slider::create(), view, {100, 0, 200, 50});
    std::vector<long> reported;
    slider->addEventListener(
        [&](Slider*, Slider::EventType) { reported.push_back(std::lround(slider->getPercent())); });
    // The slider spans x = 100 to 300. The touch starts at 250, which is 75 percent, then moves to
    // 150, 50 and -50: 25, 0 and 0 again. The repeated 0 is not reported, so three values arrive.
    drag({250, 25}, {-50, 25}, 3);
    EXPECT_THAT(reported, ElementsAre(75, 25, 0));
    EXPECT_EQ(view->getScrolledDistance(), 0);
}

TEST_F(ControlsTest, TextFollowsItsStringAndWrapsAtAGivenWidth) {
    writeResource("digits.png", Image(120, 20, colors::White));
    TextAtlas* counter = TextAtlas::create();
    // The 120 pixel strip holds 12 glyphs of 10 pixels, from '.' through '/' to '9'; five
    // characters therefore measure 50.
    counter->setCharMap("digits.png", 10, 20, '.');
    counter->setString("05/20");
    EXPECT_EQ(counter->getContentSize(), Size(50, 20));

    Text* text = Text::create();
    text->setString("one two");
    const Size line = text->getContentSize();
    // A height of 0 leaves the height to the text. One pixel more than the measured line still
    // fits "one two" but not a third word, so the longer string takes two lines.
    text->setContentSize({line.width + 1, 0});
    text->setString("one two one two");
    EXPECT_EQ(text->getContentSize(), Size(line.width + 1, line.height * 2));
}

TEST_F(ControlsTest, APanelClipsAlsoWhenTurned) {
    Layout* panel = place(Layout::create(), scene(), {100, 300, 200, 50});
    // Turning clockwise about (100, 300) makes the 200 by 50 panel cover x 100 to 150 and y 100 to
    // 300. The equal count over the larger area below shows that nothing is drawn outside it.
    panel->setRotation(90);
    panel->setClippingEnabled(true);
    place(ImageView::create("red", kFrame), panel, {-50, -50, 400, 400});
    const Screenshot shot;
    EXPECT_EQ(shot.count(colors::Red, {100, 100, 50, 200}), 50 * 200);
    EXPECT_EQ(shot.count(colors::Red, {0, 0, 500, 500}), 50 * 200);
}

} // namespace
