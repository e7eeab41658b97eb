/*
 * Checks two menus that outlive a single use and react to posted notifications: a request for
 * diamonds reveals the shop on its diamonds page, and the end of advertisements takes the button
 * off the display. Each test obtains its menu through getInstance before it posts, then reads the
 * menu's state back at once, with no frame stepped in between.
 */
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/host/AdmobHelper.h"

#include "tests/support/GameTest.h"

using engine::NotificationCenter;

class ResidentMenusTest : public GameTest {};

TEST_F(ResidentMenusTest, ARequestForDiamondsShowsTheOneShopOnItsDiamondsPage) {
    scene();
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    EXPECT_FALSE(shop->isVisible());

    NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getParent(), scene());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);

    // Hidden and asked again, it is the same shop, and it still hears the request.
    engine::Resident<ShopViewLayer>::hide();
    // Moving the shop off the diamonds page makes the second request prove itself; otherwise the
    // last check would pass on the value left by the first.
    shop->setOpenShopType(ShopViewLayer::kFullShop);
    stepFrames(2);
    NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
    EXPECT_EQ(ShopViewLayer::getInstance(), shop);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);
}

TEST_F(ResidentMenusTest, TheDisplayDropsItsAdvertisementButtonWhenAPurchaseEndsThem) {
    ASSERT_TRUE(AdmobHelper::areAdsOn());
    MainViewLayer* display = MainViewLayer::getInstance();
    EXPECT_TRUE(display->isAdsButtonShown());
    NotificationCenter::getInstance()->postNotification(kAdsRemovedMsg);
    EXPECT_FALSE(display->isAdsButtonShown());
}
