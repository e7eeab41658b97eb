/*
 * Scrolls a 300 x 400 view over content 1200 high and checks its offset, its distance from the top
 * and its events, with touches that begin on the view or on its children. The content offset runs
 * from -800 at the top to 0 at the bottom, while the scrolled distance runs from 0 to 800. A list
 * view built on the same scrolling is checked last.
 */
#include "engine/ui/ScrollView.h"
#include "engine/ui/ListView.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;
using Event = ScrollView::EventType;

namespace {

class ScrollViewTest : public EngineTest {
protected:
    ScrollViewTest() {
        view->setInnerContainerSize({300, 1200});
        // Scrolling events are dropped, as their number depends on the frames stepped; what
        // remains is an exact sequence of ends reached and rests.
        view->addEventListener([this](ScrollView*, Event event) {
            if (event != Event::Scrolling)
                events.push_back(event);
        });
    }

    /// Rests before lifting, so nothing coasts.
    static void dragSlowly(Vec2 from, Vec2 to) {
        touchDown(from);
        touchMove(to);
        stepSeconds(0.5f);
        touchUp(to);
    }

    int clicks = 0;
    std::vector<Event> events;
    ScrollView* view = place(ScrollView::create(), scene(), {0, 0, 300, 400});
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsWithinItsEnds) {
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    // A quarter of the 800 px range below the top: -800 + 200 = -600.
    view->jumpToPercent(25);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    // The content is as wide as the view, so the 40 px sideways is dropped.
    view->setContentOffset({40, -100});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    view->setContentOffset({0, 500});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->jumpToTop();
    EXPECT_THAT(events, ElementsAre(Event::ReachedEnd, Event::ReachedStart));
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewDoesNotMove) {
    view->jumpToBottom();
    // The inner size never falls below the view's own, so a height of 100 becomes 400 and leaves
    // no range to scroll.
    view->setInnerContainerSize({300, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 400));
    drag({100, 100}, {100, 300});
    EXPECT_EQ(view->getContentOffset(), Vec2());
}

TEST_F(ScrollViewTest, ContentSticksToTheFingerInARotatedAndScaledView) {
    view->setPosition(0, 600);
    view->setRotation(90);
    view->setScale(2);
    // Turned by 90 degrees, the view's upward axis points right on the screen. The finger's 300 px
    // to the right are 150 px in a view scaled by 2, and its 50 px upwards run across the
    // scrolling direction and count for nothing.
    dragSlowly({100, 300}, {400, 350});
    stepSeconds(1);
    EXPECT_NEAR(view->getScrolledDistance(), 150, 0.01f);
    EXPECT_THAT(events, ElementsAre(Event::Settled));
}

TEST_F(ScrollViewTest, AFlickCoastsAndCatchingItIsNoTap) {
    addTarget(view, {0, 0, 300, 1200}, clicks);
    drag({100, 100}, {100, 300});
    stepFrames(5);
    const float caught = view->getScrolledDistance();
    // The finger moved 200 px, so anything above that is coasting.
    EXPECT_GT(caught, 240);
    // This touch stops the coasting content, so it must not also click the target beneath it.
    tap({100, 100});
    stepSeconds(1);
    EXPECT_EQ(view->getScrolledDistance(), caught);
    EXPECT_EQ(clicks, 0);

    view->setInertiaEnabled(false);
    drag({100, 100}, {100, 300});
    stepSeconds(1);
    EXPECT_NEAR(view->getScrolledDistance(), caught + 200, 0.01f);
}

TEST_F(ScrollViewTest, AlwaysComesToRestWithinItsEnds) {
    for (const bool bounce : {true, false}) {
        SCOPED_TRACE(bounce);
        view->setBounceEnabled(bounce);
        view->jumpToTop();
        touchDown({100, 300});
        touchMove({100, 100});
        // Pulling 200 px past the top shows a gap only with bounce, and even then less than the
        // finger travelled.
        EXPECT_EQ(view->getScrolledDistance() < 0, bounce);
        EXPECT_GT(view->getScrolledDistance(), -200);
        touchUp({100, 100});
        stepSeconds(1);
        EXPECT_EQ(view->getScrolledDistance(), 0);

        events.clear();
        // Three large moves throw the content towards its far end; it must stop at 1200 - 400 =
        // 800, with or without bounce.
        drag({100, 10}, {100, 390}, 3);
        stepSeconds(2);
        EXPECT_EQ(view->getScrolledDistance(), 800);
        EXPECT_THAT(events, ElementsAre(Event::ReachedEnd, Event::Settled));
    }
}

TEST_F(ScrollViewTest, ADragThatBeginsOnAChildScrollsOnceAndClicksNothing) {
    Widget* row = addTarget(view, {0, 0, 300, 1200}, clicks);
    Widget* button = addTarget(row, {0, 0, 300, 1200}, clicks);
    // Five pixels still count as a tap. Row and button share one counter, so 1 means that only the
    // button on top was clicked.
    drag({100, 100}, {100, 105});
    EXPECT_EQ(std::exchange(clicks, 0), 1);

    // With the row not swallowing, and in the second round the button neither, the same touch can
    // reach the view by several ways. The content must still move 120 px, not a multiple of it.
    row->setSwallowTouches(false);
    for (const bool swallow : {true, false}) {
        view->jumpToTop();
        button->setSwallowTouches(swallow);
        dragSlowly({100, 100}, {100, 220});
        EXPECT_NEAR(view->getScrolledDistance(), 120, 0.01f);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ADragOutlivesTheChildItBeganOn) {
    Widget* button = addTarget(view, {0, 800, 300, 400}, clicks);
    touchDown({100, 100});
    touchMove({100, 150});
    // The touch began on the button, yet the view must go on following the finger: 50 px before
    // the removal and 100 after it.
    button->removeFromParent();
    touchMove({100, 250});
    EXPECT_NEAR(view->getScrolledDistance(), 150, 0.01f);
}

TEST_F(ScrollViewTest, WithTouchOffItStaysPutWhileItsChildrenWork) {
    addTarget(view, {0, 0, 300, 1200}, clicks);
    view->setTouchEnabled(false);
    drag({100, 100}, {100, 300});
    EXPECT_EQ(view->getScrolledDistance(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AListGrowsWithItsItemsAndReportsTheTappedOne) {
    ListView* list = place(ListView::create(), scene(), {400, 0, 200, 250});
    list->setSpacing(10);
    const auto item = [](const char* name) {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setContentSize({200, 100});
        return widget;
    };
    for (const char* name : {"a", "c", "gone", "d"})
        list->addItem(item(name));
    list->removeItem(2);
    list->insertItem(item("b"), 1);
    list->jumpToBottom();
    // Four items of 100 and three gaps of 10 make 430, of which the view shows 250.
    EXPECT_EQ(list->getScrolledDistance(), 430 - 250);

    std::string tapped;
    list->addItemTouchListener([&](ListView*, int index) { tapped += list->getItem(index)->getName(); });
    // At the bottom d covers y 0 to 100, c 110 to 210 and b starts at 220, so the tap at 105 falls
    // into a gap and reports nothing.
    for (const float y : {50.f, 105.f, 160.f, 240.f})
        tap({500, y});
    EXPECT_EQ(tapped, "dcb");
}

} // namespace
