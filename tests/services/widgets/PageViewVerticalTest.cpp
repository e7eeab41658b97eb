/*
 * Drives a vertical page view by calls and by touches, and checks where the pages stand and which
 * events are sent. At rest on page c, page i stands at y = (c - i) * 600, so later pages lie below
 * and a finger moving up pulls the next one in. The fixture builds the view but leaves adding it
 * to the scene to the tests, because calls made before the first layout behave differently. A
 * listener records the events, and settleOn() brings the view to rest and empties those records,
 * so a test counts just what it caused itself.
 */
#include "services/widgets/PageViewVertical.h"

#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using engine::ui::Layout;
using testing::ElementsAre;
using Event = PageViewVertical::EventType;

namespace {

/// Three pages 600 high in a view at (100, 100).
class PageViewVerticalTest : public EngineTest {
protected:
    PageViewVerticalTest() {
        view->setViewSize({200, 600});
        view->setPosition(100, 100);
        for (int page = 0; page < 3; ++page)
            view->addPage(view->createPage());
        // The index is read while the event is being delivered, so turns also proves that the view
        // updates its page before it reports.
        view->addEventListener([this](PageViewVertical* sender, Event event) {
            events.push_back(event);
            if (event == Event::Turned)
                turns.push_back(sender->getCurPageIndex());
        });
    }

    /// Where the page stands on screen, relative to the view.
    [[nodiscard]] float screenY(int page) const { return view->getPage(page)->getPositionY(); }
    // Half a second outlasts the 0.2 s scroll, so its Turned event has arrived before the records
    // are cleared.
    void settleOn(int page) {
        view->scrollToPage(page);
        stepSeconds(0.5f);
        events.clear();
        turns.clear();
    }

    // The view spans y 100 to 700 on screen, which puts its centre at (100 + 100, 100 + 300).
    static constexpr Vec2 kMiddle{200, 400};

    PageViewVertical* view = PageViewVertical::create();
    std::vector<Event> events;
    std::vector<int> turns;
};

} // namespace

TEST_F(PageViewVerticalTest, TheFirstScrollJumpsBeforeLayoutAndIsReportedOnceWhenTheViewRuns) {
    // With pages 0 to 2, the requests for 3 and -1 are out of range and must not replace the
    // waiting request for 2.
    view->scrollToPage(2);
    view->scrollToPage(3);
    view->scrollToPage(-1);
    addToScene(view);
    stepFrames();
    EXPECT_EQ(view->getCurPageIndex(), 2);
    EXPECT_EQ(screenY(2), 0);
    // The earlier pages stand above it: page 1 one view higher.
    EXPECT_EQ(screenY(1), 600);
    stepSeconds(1);
    EXPECT_THAT(turns, ElementsAre(2));
}

TEST_F(PageViewVerticalTest, EveryScrollTakesAFifthOfASecondAndEndsInOneEvent) {
    addToScene(view);
    settleOn(0);
    view->scrollToPage(1);
    // Page 1 starts one view below, at -600, and half of the 0.2 s brings it to -300. No event may
    // come on the way.
    stepSeconds(0.1f);
    EXPECT_NEAR(screenY(1), -300, 1);
    EXPECT_THAT(turns, ElementsAre());
    stepSeconds(0.12f);
    EXPECT_EQ(screenY(1), 0);
    EXPECT_THAT(turns, ElementsAre(1));
    // Asking for the page it is on is a scroll too.
    view->scrollToPage(1);
    stepSeconds(1);
    EXPECT_THAT(turns, ElementsAre(1, 1));
}

TEST_F(PageViewVerticalTest, ReleasingADragTurnsPastTheThresholdAndSpringsBackAtTheEnds) {
    struct Case {
        int from;
        float fingerUp; // screen points; up pulls the next page in
        float threshold; // 0: the default, half the view
        int to;
        bool turned;
    };
    // At the first and the last page the edges hold the pages, so the release snaps back to the same page.
    addToScene(view);
    // Half of the 600 high view is 300: from page 1, 301 up turns to page 2, while 299 springs
    // back to page 1. With a custom threshold of 150, the same split falls between 151 and 149. A
    // spring back sends Turned as well, with the unchanged index.
    for (const Case& c : {Case{1, 301, 0, 2, true}, Case{1, 299, 0, 1, true}, Case{1, -301, 0, 0, true},
                          Case{1, -299, 0, 1, true}, Case{1, 151, 150, 2, true}, Case{1, 149, 150, 1, true},
                          Case{2, 400, 0, 2, true}, Case{0, -400, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.from << " finger up " << c.fingerUp);
        // The cases share one view, so the flag is written both ways; otherwise the threshold of
        // 150 would leak into the cases after it.
        view->setUsingCustomScrollThreshold(c.threshold > 0);
        if (c.threshold > 0)
            view->setCustomScrollThreshold(c.threshold);
        settleOn(c.from);
        touchDown(kMiddle);
        touchMove(kMiddle + Vec2(0, c.fingerUp));
        touchUp(kMiddle + Vec2(0, c.fingerUp));
        stepSeconds(0.5f);
        EXPECT_EQ(view->getCurPageIndex(), c.to);
        EXPECT_EQ(screenY(c.to), 0);
        EXPECT_EQ(turns, c.turned ? std::vector<int>{c.to} : std::vector<int>{});
        EXPECT_EQ(events.front(), Event::TouchBegan);
    }
}

TEST_F(PageViewVerticalTest, TheOuterPagesNeverLeaveTheViewsEdges) {
    addToScene(view);
    settleOn(2);
    touchDown(kMiddle);
    touchMove(kMiddle + Vec2(0, 250));
    touchMove(kMiddle + Vec2(0, 900));
    EXPECT_EQ(screenY(2), 0);
    // The finger comes back from 900 to 600 and the page follows by those 300 at once. Moves count
    // from the last finger position, so the distance spent against the edge is not stored up.
    touchMove(kMiddle + Vec2(0, 600));
    EXPECT_EQ(screenY(2), -300);
    touchUp(kMiddle + Vec2(0, 600));

    settleOn(0);
    drag(kMiddle, kMiddle - Vec2(0, 1500));
    EXPECT_EQ(screenY(0), 0);
}

TEST_F(PageViewVerticalTest, ADragFromAButtonOnAPageScrollsOnceItLeavesTheCancelOffset) {
    auto* button = ui::Button::create();
    // The button fills the whole page, so the touch lands on it first and the view must take the
    // drag over from it.
    button->setContentSize({200, 600});
    button->setAnchorPoint({0, 0});
    int clicks = 0;
    button->addClickEventListener([&](ui::Widget*) { ++clicks; });
    view->getPage(0)->addChild(button);
    addToScene(view);
    settleOn(0);

    touchDown(kMiddle);
    ASSERT_TRUE(button->isHighlighted());
    touchMove(kMiddle + Vec2(40, 0));
    EXPECT_TRUE(button->isHighlighted()) << "a move across the pages is no drag";
    EXPECT_EQ(screenY(0), 0);
    touchMove(kMiddle + Vec2(40, 5));
    EXPECT_TRUE(button->isHighlighted());
    // 5 points along the scroll axis leave the press alone and the 6th cancels it. The page then
    // stands at 6, the full distance and not just the part beyond the offset.
    touchMove(kMiddle + Vec2(40, 6));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(screenY(0), 6);
    touchUp(kMiddle + Vec2(40, 6));
    stepSeconds(0.5f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(screenY(0), 0);
    EXPECT_THAT(turns, ElementsAre(0));
}

TEST_F(PageViewVerticalTest, ATapSettlesThePagesAndADisabledViewHearsNothing) {
    addToScene(view);
    settleOn(1);
    // A release without movement still settles on the current page, and so sends Turned.
    tap(kMiddle);
    stepSeconds(0.5f);
    EXPECT_THAT(events, ElementsAre(Event::TouchBegan, Event::Turned));

    events.clear();
    view->setEnabled(false);
    drag(kMiddle, kMiddle + Vec2(0, 400));
    stepSeconds(0.5f);
    EXPECT_THAT(events, ElementsAre());
    EXPECT_EQ(view->getCurPageIndex(), 1);
}

TEST_F(PageViewVerticalTest, AnEmptyViewIgnoresScrollsAndTouches) {
    view->removeAllPages();
    addToScene(view);
    view->scrollToPage(0);
    drag(kMiddle, kMiddle + Vec2(0, 400));
    stepSeconds(0.5f);
    EXPECT_EQ(view->getPageCount(), 0);
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_THAT(turns, ElementsAre());
}

TEST_F(PageViewVerticalTest, PagesAreListedOnceAndRemovedWithTheirPlace) {
    Layout* first = view->getPage(0);
    // A page already listed and a null page are both ignored, so the count stays at 3.
    view->addPage(first);
    view->insertPage(first, 1);
    view->insertPage(nullptr, 0);
    EXPECT_EQ(view->getPageCount(), 3);
    Layout* inserted = view->createPage();
    view->insertPage(inserted, 1);
    EXPECT_EQ(view->getPage(1), inserted);
    // The list is now first, inserted and the two old pages; dropping index 0 leaves three with
    // inserted in front. Index 7 does not exist and changes nothing.
    view->removePageAtIndex(0);
    view->removePageAtIndex(7);
    EXPECT_EQ(view->getPage(0), inserted);
    EXPECT_EQ(view->getPageCount(), 3);
    EXPECT_EQ(first->getParent(), nullptr);
    addToScene(view);
    settleOn(2);
    EXPECT_EQ(screenY(2), 0);
    EXPECT_EQ(screenY(0), 1200);
}
