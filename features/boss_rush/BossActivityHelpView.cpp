/*
 * Shows the boss-rush rules as a dimmed page over the pre-level popup. `registerView` stores a
 * maker under the view's name, and that maker attaches the page to the popup on request. `init`
 * wires both buttons, and these and the back key all end in `clickCloseBtnCallback`, which takes
 * the page out of the scene.
 */
#include "features/boss_rush/BossActivityHelpView.h"

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "menus/LayerManager.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

BossActivityHelpView* BossActivityHelpView::create() {
    return createObject<BossActivityHelpView>();
}

void BossActivityHelpView::registerView() {
    LayerManager::getInstance()->setViewMaker("BossActivityHelpView", []() -> Node* {
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        // Without a popup there is nothing to lie over, so no page is built and the maker returns
        // null.
        BossActivityHelpView* page = popup ? create() : nullptr;
        if (page)
            popup->addChild(page, LevelInfoViewLayer::kHelpZOrder);
        return page;
    });
}

BossActivityHelpView::~BossActivityHelpView() {
    unscheduleAllCallbacks();
}

bool BossActivityHelpView::init() {
    if (!initWithColor(kBackdrop))
        return false;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadScreenLayout(kLayoutFile);
    Node* root = layout ? ui::findChild<ui::Widget>(layout, "root") : nullptr;
    Node* page = ui::findUnder<Node>(root, "Image_zhanqianzhunbeidikuang33");
    auto* close = ui::findUnder<ui::Button>(root, "Button_guanbggg");
    auto* ok = ui::findUnder<ui::Button>(root, "Button_haodeanniu");
    // All three nodes are checked before the layout is attached or a listener set, so the code
    // below can use them without further tests.
    if (!page || !close || !ok) {
        logWarningf("BossRush", "no boss-rush rules: %s cannot be used", kLayoutFile);
        return false;
    }
    addChild(layout);
    Util::popView(page);
    close->addClickEventListener([this](ui::Widget*) { clickCloseBtnCallback(); });
    ok->addClickEventListener([this](ui::Widget*) { clickOKBtnCallback(); });
    return true;
}

void BossActivityHelpView::onEnter() {
    LayerColor::onEnter();
    // A flag not stored yet counts as false and keeps the opening silent. The closing sound in
    // `onExit` does not depend on it.
    if (KeyValueStore::getInstance()->getBoolForKey(kAutoOpenKey, false))
        GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void BossActivityHelpView::onExit() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    LayerColor::onExit();
}

bool BossActivityHelpView::onTouchBegan(Touch*) {
    return true;
}

void BossActivityHelpView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        clickCloseBtnCallback();
}

void BossActivityHelpView::clickCloseBtnCallback() {
    // Leaving the parent may drop the last reference while this method and the button's listener
    // are still running. The extra reference keeps the page alive until the method returns.
    const RefPtr<BossActivityHelpView> keep(this);
    removeFromParent();
}

void BossActivityHelpView::clickOKBtnCallback() {
    clickCloseBtnCallback();
}
