/*
 * Drives a view of three 600 x 400 pages with simulated touches and stepped time, then checks
 * where the pages lie and which index the listener saw at each event. The fixture leaves the view
 * outside the scene, so a test can choose a page before or after adding it.
 */
#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;

namespace {

class PageViewTest : public EngineTest {
protected:
    PageViewTest() {
        view->setContentSize({600, 400});
        for (int page = 0; page < 3; ++page)
            view->addPage(Layout::create());
        view->addEventListener([this](PageView*, PageView::EventType) { turns.push_back(view->getCurPageIndex()); });
    }

    static constexpr Vec2 kMiddle{300, 200};

    PageView* view = PageView::create();
    std::vector<int> turns;
    int clicks = 0;
};

TEST_F(PageViewTest, OpensOnTheChosenPageAndReportsItOnce) {
    // Pages run from 0 to 2, so 3 and -1 are ignored and the choice stays at 2.
    view->scrollToPage(2);
    view->scrollToPage(3);
    view->scrollToPage(-1);
    addToScene(view);
    EXPECT_EQ(view->getPage(2)->getBoundingBox(), Rect(0, 0, 600, 400));
    stepSeconds(1);
    EXPECT_THAT(turns, ElementsAre(2));
}

TEST_F(PageViewTest, ScrollsToAPageInAFixedTime) {
    addToScene(view)->scrollToPage(2);
    EXPECT_EQ(view->getCurPageIndex(), 2);
    // The index changes at once, but page 2 travels from x 1200 to 0 in 0.2 s: halfway it is at
    // 600, and the event waits for its arrival.
    stepSeconds(0.1f);
    EXPECT_NEAR(view->getPage(2)->getPositionX(), 600, 0.1f);
    EXPECT_THAT(turns, ElementsAre());
    stepSeconds(0.1f);
    EXPECT_EQ(view->getPage(2)->getPositionX(), 0);
    EXPECT_THAT(turns, ElementsAre(2));
}

TEST_F(PageViewTest, ADragReportsItsOffsetAndTurnsPastTheThreshold) {
    struct Case {
        int from;
        float dragged;
        float offset;
        int to;
    };
    addToScene(view)->setCustomScrollThreshold(150);
    // With the threshold at 150, a drag of 149 px springs back and one of 151 turns. The offset
    // stays 0 where there is no neighbour and stops at one page width, so -900 gives -600.
    // Springing back still reports the page.
    for (const Case& c : {Case{1, -149, -149, 1}, Case{1, -151, -151, 2}, Case{1, 151, 151, 0}, Case{0, 200, 0, 0},
                          Case{2, -200, 0, 2}, Case{1, -900, -600, 2}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.from << " by " << c.dragged);
        view->scrollToPage(c.from);
        // Lets the turn finish, so that its event is cleared before the drag begins.
        stepSeconds(0.2f);
        turns.clear();
        touchDown(kMiddle);
        touchMove(kMiddle + Vec2(c.dragged, 0));
        EXPECT_EQ(view->getDragOffset(), c.offset);
        EXPECT_EQ(view->getPage(c.from)->getPositionX(), c.offset);
        touchUp(kMiddle + Vec2(c.dragged, 0));
        stepSeconds(1);
        EXPECT_THAT(turns, ElementsAre(c.to));
        EXPECT_EQ(view->getDragOffset(), 0);
    }
}

TEST_F(PageViewTest, AButtonOnAPageTakesTapsAndHandsOverDrags) {
    addTarget(addToScene(view)->getPage(0), {0, 0, 600, 400}, clicks);
    tap(kMiddle);
    drag({500, 200}, {100, 200});
    stepSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(turns, ElementsAre(1));
}

TEST_F(PageViewTest, DisabledInMidDragItSettlesAndIgnoresTheFinger) {
    addToScene(view);
    touchDown({500, 200});
    touchMove({400, 200});
    // The page is 100 px off its place here; it must slide back to 0 and report page 0 just once.
    view->setEnabled(false);
    touchMove({50, 200});
    touchUp({50, 200});
    drag({500, 200}, {50, 200});
    stepSeconds(1);
    EXPECT_THAT(turns, ElementsAre(0));
    EXPECT_EQ(view->getDragOffset(), 0);
}

TEST_F(PageViewTest, RemovingPagesLeavesAValidCurrentPage) {
    view->scrollToPage(2);
    addToScene(view)->getPage(2)->removeFromParent();
    stepFrames();
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(view->getPage(1)->getPositionX(), 0);

    view->removeAllChildren();
    drag({500, 200}, {50, 200});
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_EQ(view->getDragOffset(), 0);
}

} // namespace
