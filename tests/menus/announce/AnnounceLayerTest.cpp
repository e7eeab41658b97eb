/*
 * Builds the announcement popup over pictures written on the spot and checks where the picture
 * lies, how far it scrolls and when the shared instance is replaced. SetUp only makes the scene,
 * so each test writes its picture before it creates a popup.
 */
#include "menus/announce/AnnounceLayer.h"
#include "engine/render/Image.h"
#include "engine/ui/Widgets.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AnnounceLayerTest : public GameTest {
protected:
    void SetUp() override { scene(); }
    void picture(int height) const {
        writeResource(AnnounceLayer::kContentPicture, Image(500, height, {255, 255, 255, 255}));
    }
    /// The top edge of the picture in the frame's space.
    static float pictureTop(AnnounceLayer* popup) {
        // The cell's top goes to world space and back into the table's, so any offset between cell
        // and table, scrolling included, is part of the result.
        ui::TableView* table = popup->getTableView();
        ui::TableViewCell* cell = table->cellAtIndex(0);
        const Vec2 top = cell->convertToWorldSpace({0, cell->getContentSize().height});
        return table->convertToNodeSpace(top).y;
    }
};

TEST_F(AnnounceLayerTest, ThePictureShowsFromItsTopAndScrollsOnlyWhenTallerThanTheFrame) {
    for (const int height : {300, 2400}) {
        picture(height);
        AnnounceLayer* popup = AnnounceLayer::create();
        ASSERT_NE(popup, nullptr);
        popup->show();
        stepFrames();
        ui::TableView* table = popup->getTableView();
        ASSERT_NE(table->cellAtIndex(0), nullptr) << height;
        const float frame = table->getViewSize().height;
        EXPECT_FLOAT_EQ(pictureTop(popup), frame) << height;
        // A picture shorter than the frame would give a negative difference, hence the floor of 0.
        EXPECT_FLOAT_EQ(table->getScrollRange(), std::max(0.0f, height - frame)) << height;
        popup->closeCallback();
    }
}

TEST_F(AnnounceLayerTest, TheDisplaysPopupIsFreshAfterEachCloseAndTheStartUpOneIsNeverIt) {
    picture(300);
    RefPtr<AnnounceLayer> own = AnnounceLayer::create();
    EXPECT_EQ(AnnounceLayer::Instance, nullptr);
    AnnounceLayer* first = AnnounceLayer::getInstance();
    EXPECT_EQ(AnnounceLayer::getInstance(), first);
    first->show();
    // The count of 2 takes in own, which was created but never shown; closing first brings it down
    // to 1.
    EXPECT_EQ(data()->map.m_openPopupCount, 2);
    stepSeconds(1);
    ASSERT_EQ(first->getParent(), scene());
    EXPECT_EQ(first->getLocalZOrder(), AnnounceLayer::kZOrder);
    tap(ui::findUnder<ui::Button>(first, "Button_close")->convertToWorldSpace({30, 30}));
    stepFrames();
    EXPECT_EQ(AnnounceLayer::Instance, nullptr);
    EXPECT_EQ(data()->map.m_openPopupCount, 1);
    AnnounceLayer* second = AnnounceLayer::getInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, own.get());
}

} // namespace
