/*
 * Builds a modal hint from a layout: a frozen enemy, a hint text, a button to hero growth and a
 * close button. Setup stops before anything is added if a needed layout part is missing; only the
 * enemy is optional. The close button and the back key take the layer off its parent, and the
 * sounds hang on entering and leaving the scene, so they play whichever way it goes.
 */
#include "menus/offers/FailHintUpgradeSkillView.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "level/stage/Enemy.h"
#include "menus/LayerManager.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

bool FailHintUpgradeSkillView::init() {
    if (!initWithColor(kBackdrop))
        return false;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    Node* content = ui::findUnder<Node>(layout, "Panel_Content");
    Node* mouth = ui::findUnder<Node>(content, "Node_MouseArmature");
    auto* hint = ui::findUnder<ui::TextWidget>(content, "Text_HintInfo");
    auto* upgrade = ui::findUnder<ui::Button>(content, "Button_Upgrade");
    auto* close = ui::findUnder<ui::Button>(content, "Button_Close");
    if (!layout || !mouth || !hint || !upgrade || !close) {
        logWarningf("Offers", "no upgrade hint: %s cannot be used", kLayoutFile);
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout);

    if (Enemy* enemy = Enemy::create("devour")) {
        enemy->play("fight");
        // The animation is started first so that there is one to stop at frame 45.
        enemy->gotoAndPause(kEnemyFrame);
        enemy->setAnchorPoint({0.5f, 0});
        enemy->setPosition(0, 0);
        // Facing the heroes' side.
        enemy->setScaleX(-1.1f);
        enemy->setScaleY(1.1f);
        mouth->addChild(enemy);
    }
    hint->setString(FailHintUnlockSkillManager::getInstance()->getUpgradeHintText());
    upgrade->addClickEventListener([](ui::Widget*) {
        Util::playSoundButtonPress();
        LayerManager::getInstance()->AddGrowScene();
    });
    close->addClickEventListener([this](ui::Widget*) {
        Util::playSoundButtonPress();
        removeFromParent();
    });
    // Comes to half the visible width plus 380. In a parent 960 wide and centred on the screen
    // that is 100 from the screen's right edge: at width 1136, x is 948, which lies at 1036 on
    // screen.
    close->setPositionX((visible.width - 100) - visible.width / 2 + 480);
    return true;
}

void FailHintUpgradeSkillView::onEnter() {
    LayerColor::onEnter();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void FailHintUpgradeSkillView::onExit() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    LayerColor::onExit();
}

void FailHintUpgradeSkillView::onKeyReleased(KeyCode key) {
    // The key is tested first, so `takeBackKey` is called for the back key alone.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        removeFromParent();
}
