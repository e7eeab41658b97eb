/*
 * Checks the dialog that sells a single prop: the pictures, count and price it shows, what a
 * purchase charges and delivers, and when it cannot be created. The fixture writes a small price
 * table and collects each bought notification, while diamonds and prop counts are read from the
 * shared game data. That data outlives a dialog, so the purchase tests bring it to a known amount
 * before they buy. A relaunch then shows whether a purchase was really stored.
 */
#include "level/PropDialog.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "menus/LayerManager.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/support/GameTest.h"

#include <functional>

using namespace engine;

namespace {

// Every column differs, so a count or price read from the wrong one shows.
constexpr const char* kConfig = R"({"PROP_ITEM_0": [2, 40, 1, 10], "PROP_ITEM_1": [4, 50, 3, 20],
                                    "PROP_ITEM_2": [6, 60, 5, 30]})";

class PropDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene();
        // The screen switcher, which opens the shops.
        LayerManager::getInstance();
        // Has to be in place before a dialog is created, because creation fails without a usable
        // table.
        writeResource(PropDialog::kConfigFile, kConfig);
        NotificationCenter::getInstance()->addObserver(
            scene(),
            [this](Ref* object) {
                const auto* boxed = dynamic_cast<const BoxedInt*>(object);
                // A notification without an integer is recorded as -100, so it fails the
                // comparison instead of going unnoticed.
                bought.push_back(boxed ? boxed->getValue() : -100);
            },
            PropDialog::kBoughtNotification);
    }

    // Returns null when the dialog cannot be created. The mode is loaded before the dialog joins
    // the scene, and it decides which count and price are shown.
    PropDialog* openDialog(int mode) {
        PropDialog* dialog = PropDialog::create();
        if (dialog) {
            dialog->loadData(mode);
            addToScene(dialog);
        }
        return dialog;
    }

    static std::string textOf(Node* dialog, const char* name) {
        auto* text = dynamic_cast<ui::TextWidget*>(dialog->findDescendantByName(name));
        return text ? text->getString() : "<none>";
    }
    static std::string pictureOf(Node* dialog, const char* name) {
        auto* image = dynamic_cast<ui::ImageView*>(dialog->findDescendantByName(name));
        return image ? image->getTextureName() : "<none>";
    }

    static int diamonds() { return toReal(data()->getDiamond()); }
    static int bombs() { return toReal(data()->getPropNum(PROP_BOMB)); }

    std::vector<int> bought;
};

TEST_F(PropDialogTest, ShowsThePicturesOfEachPropAndTheCountAndPriceOfItsOwner) {
    // The pictures run pick, shield, bomb; the dialog is asked by `Enum_Prop`.
    const struct {
        // The mode picks a pair from the row of four. For the shield, [2, 40, 1, 10], the shop
        // shows 2 for 40 and the level 1 for 10.
        int mode;
        Enum_Prop prop;
        const char* icon;
        const char* info;
        const char* count;
        const char* price;
    } cases[] = {
        {PropDialog::kLevelMode, PROP_SHIELD, "daoju2.png", "daojudunpaijieshao.png", "1", "10"},
        {PropDialog::kLevelMode, PROP_BOMB, "daoju3.png", "daojuzhadanjieshao.png", "3", "20"},
        {PropDialog::kLevelMode, PROP_PICK, "daoju1.png", "daojuchuizijieshao.png", "5", "30"},
        {PropDialog::kShopMode, PROP_SHIELD, "daoju2.png", "daojudunpaijieshao.png", "2", "40"},
        {PropDialog::kShopMode, PROP_PICK, "daoju1.png", "daojuchuizijieshao.png", "6", "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", prop " << c.prop);
        PropDialog* dialog = openDialog(c.mode);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible()) << "a fresh dialog waits hidden";
        dialog->showDialog(c.prop);
        EXPECT_TRUE(dialog->isShowing());
        EXPECT_EQ(pictureOf(dialog, "Image_icon"), c.icon);
        EXPECT_EQ(pictureOf(dialog, "Image_info"), c.info);
        EXPECT_EQ(textOf(dialog, "BitmapFontLabel_num"), c.count);
        EXPECT_EQ(textOf(dialog, "TextBMF_price"), c.price);
        dialog->removeFromParent();
    }
}

TEST_F(PropDialogTest, ABuyChargesOnlyWhatItDeliversAndRefusesAFullStockBeforeCharging) {
    // In a level, 3 bombs cost 20 diamonds and at most 99 can be held. With 96 held the purchase
    // reaches 99 and goes through; with 97 it would reach 100 and is refused with a toast. With 19
    // diamonds the shop opens instead.
    const struct {
        const char* name;
        int diamonds;
        int held;
        bool sold;
        bool toast;
    } cases[] = {
        {"enough diamonds", 100, 0, true, false},
        {"the last diamond", 20, 96, true, false},
        {"too few diamonds", 19, 0, false, false},
        {"a full stock", 100, 99, false, true},
        {"a stock the purchase would overfill", 100, 97, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bought.clear();
        clearLog();
        // The amounts can only be added to, so the difference is added: going from 100 to 20 adds
        // -80. The bombs are set the same way.
        data()->addDiamond(c.diamonds - diamonds());
        data()->addPropNum(PROP_BOMB, c.held - bombs());
        PropDialog* dialog = openDialog(PropDialog::kLevelMode);
        ASSERT_NE(dialog, nullptr);
        dialog->showDialog(PROP_BOMB);
        dialog->buyCallback();
        EXPECT_EQ(diamonds(), c.sold ? c.diamonds - 20 : c.diamonds);
        EXPECT_EQ(bombs(), c.sold ? c.held + 3 : c.held);
        EXPECT_EQ(bought, c.sold ? std::vector<int>{PROP_BOMB} : std::vector<int>{});
        EXPECT_EQ(countLogged("addFloatLabel"), c.toast ? 1 : 0);
        ShopViewLayer* shop = ShopViewLayer::getInstance();
        EXPECT_EQ(shop->isVisible(), !c.sold && !c.toast) << "the shop opens for the diamonds lacking";
        if (shop->isVisible()) {
            EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);
        }
        // There is one shared shop; if it stayed visible, the next case would read this one's
        // result.
        engine::Resident<ShopViewLayer>::hide();
        EXPECT_FALSE(dialog->isShowing());
        dialog->removeFromParent();
    }
}

// The props bought and the diamonds they cost are stored together at once: a process ended with the shop or the
// level still open keeps both.
TEST_F(PropDialogTest, APurchaseIsStoredWithItsPriceAtOnceWhereverItIsMade) {
    // Both ways to buy a bomb, each with the price and count of its own columns: 3 for 20 in the
    // level, 4 for 50 in the shop.
    const struct {
        const char* name;
        std::function<void()> buy;
        int price;
        int count;
    } cases[] = {
        {"the level's dialog",
         [this] {
             PropDialog* dialog = openDialog(PropDialog::kLevelMode);
             dialog->showDialog(PROP_BOMB);
             dialog->buyCallback();
         },
         20, 3},
        {"the shop's prop page",
         [] {
             ShopViewLayer* shop = ShopViewLayer::getInstance();
             shop->popVisibleToSceneTop();
             // The shop's prop rows are found by tag, 4000 plus the prop's index.
             Node* item = shop->propList()->getChildByTag(4000 + PROP_BOMB);
             shop->buyPropCallback(dynamic_cast<ui::Widget*>(item->findDescendantByName("Button_buy")));
         },
         50, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        // Run again by hand so that the scene, the observer and the price table are there for this
        // case.
        SetUp();
        data()->addDiamond(200 - diamonds());
        // Read afresh in each case, because bombs bought in an earlier one are stored and still
        // held.
        const int held = bombs();
        c.buy();
        // Relaunching before the checks means that the numbers read come from storage; neither the
        // shop nor the dialog was closed first.
        relaunch();
        EXPECT_EQ(diamonds(), 200 - c.price);
        EXPECT_EQ(bombs(), held + c.count);
    }
}

TEST_F(PropDialogTest, WithoutAUsableConfigOrLayoutThereIsNoDialog) {
    const struct {
        // The table fails in three ways: cut off in the middle, without the third prop, and with a
        // negative count. Only these log the config error; the two unusable layouts fail without
        // it.
        const char* file;
        const char* content;
        bool configLine;
    } cases[] = {
        {PropDialog::kConfigFile, "{\"PROP_ITEM_0\": [1, 2", true},
        {PropDialog::kConfigFile, R"({"PROP_ITEM_0": [1, 2, 3, 4], "PROP_ITEM_1": [1, 2, 3, 4]})", true},
        {PropDialog::kConfigFile, R"({"PROP_ITEM_0": [1, 2, 3, 4], "PROP_ITEM_1": [1, 2, 3, 4],
                                      "PROP_ITEM_2": [1, 2, -3, 4]})",
         true},
        {PropDialog::kLayoutFile, "{}", false},
        {PropDialog::kLayoutFile, R"({"size": [720, 1280], "children": [{"type": "Panel", "name": "root",
                                      "touchEnabled": true}]})",
         false},
    };
    // The config cases come first: they keep the shipped layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // The good table is restored before each case's own file is written. Otherwise a layout
        // case would fail because of the bad table left by the case before it.
        writeResource(PropDialog::kConfigFile, kConfig);
        writeResource(c.file, c.content);
        clearLog();
        EXPECT_EQ(PropDialog::create(), nullptr);
        EXPECT_EQ(countLogged("get prop_config json data err!"), c.configLine ? 1 : 0);
    }
}

TEST_F(PropDialogTest, ItsDestructionLeavesTheSharedSheetToTheOthers) {
    FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
    {
        // The dialog never joins the scene, so this is the reference that keeps it alive, and the
        // end of the block lets it go.
        const RefPtr<PropDialog> dialog(PropDialog::create());
        ASSERT_NE(dialog, nullptr);
        dialog->showDialog(PROP_PICK);
    }
    // Gives anything put off to a later frame the chance to run before the sheet is checked.
    stepFrames();
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("daoju1.png"));
}

} // namespace
