#include "features/activities/UpdateGiftViewLayer.h"

#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ActivityViews.h"
#include "menus/hud/MainViewLayer.h"

#include "tests/features/activities/ClaimViewFixture.h"

using namespace engine;

namespace {

class UpdateGiftViewLayerTest : public ClaimViewFixture {
protected:
    void SetUp() override {
        ClaimViewFixture::SetUp();
        registerActivityViews();
    }
    /// The first map of a launch, as the display offers its launch popups over it.
    static UpdateGiftViewLayer* firstMap() {
        data()->map.m_firstMapShow = true;
        Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder)->showIn(MainViewLayer::kMapView);
        stepSeconds(0.6f);
        return dynamic_cast<UpdateGiftViewLayer*>(scene()->getChildByTag(UpdateGiftViewLayer::kTag));
    }
};

} // namespace

// Offered once per version: it can only be left by taking it, which grants the row and stores the version's mark
// together; the next launch of that version offers nothing, another version offers it again.
TEST_F(UpdateGiftViewLayerTest, TheGiftIsTakenOncePerVersionAndTheBackKeyDoesNothing) {
    UpdateGiftViewLayer* gift = firstMap();
    ASSERT_NE(gift, nullptr);
    pressBack();
    stepFrames(2);
    EXPECT_NE(gift->getParent(), nullptr);
    const int gems = diamonds();
    const int keysBefore = keys();
    const int energyBefore = energy();
    tapNode(gift->getTakeButton());
    tapNode(gift->getTakeButton());
    stepSeconds(0.3f);
    EXPECT_EQ(diamonds(), gems) << "the items are still flying";
    stepSeconds(0.5f);
    EXPECT_EQ(scene()->getChildByTag(UpdateGiftViewLayer::kTag), nullptr);
    EXPECT_EQ(diamonds(), gems + 20);
    EXPECT_EQ(keys(), keysBefore + 2);
    EXPECT_EQ(energy(), energyBefore + 10);
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("Updated_1.1.4"));
    EXPECT_EQ(data()->map.m_openPopupCount, 0);

    relaunch();
    registerActivityViews();
    EXPECT_EQ(firstMap(), nullptr);
    EXPECT_EQ(diamonds(), gems + 20);
    relaunch();
    registerActivityViews();
    data()->host.m_version = "1.2.0";
    EXPECT_NE(firstMap(), nullptr);
}

// Without its row there would be nothing to take and no way out: the gift waits for a configuration that has one.
TEST_F(UpdateGiftViewLayerTest, WithoutItsRowTheGiftIsNotOffered) {
    setRows(UpdateGiftViewLayer::kActivity, {});
    EXPECT_EQ(firstMap(), nullptr);
    EXPECT_EQ(countLogged("the update gift has no reward row"), 1);
    EXPECT_FALSE(GlobalData::getSafeBoolForKey("Updated_1.1.4"));
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
}

TEST_F(UpdateGiftViewLayerTest, ARowOfTwoRewardsHidesTheThirdItem) {
    setRows(UpdateGiftViewLayer::kActivity, {{-1, {{4, 20}, {1, 7}}}});
    UpdateGiftViewLayer* gift = firstMap();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->findDescendantByName("Image_1")->isVisible());
    EXPECT_FALSE(gift->findDescendantByName("Image_2")->isVisible());
    EXPECT_FALSE(ui::findUnder<ui::Widget>(gift->findDescendantByName("Image_1"), "BitmapFontLabel_num")->isVisible())
        << "a skill shows no amount";
}
