#include "menus/offers/SalesPromotionView.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"

using namespace engine;

bool SalesPromotionView::init() {
    if (!initWithColor({0, 0, 0, 200}))
        return false;
    setTag(kTag);
    listenToTouches(true);
    listenToKeys();
    const Size visible = Director::getInstance()->getVisibleSize();
    Label* name = Label::createWithSystemFont("Super-value pack", "Arial", 40);
    name->setPosition(visible.width / 2, visible.height / 2);
    addChild(name);
    ui::Button* close = ui::Button::create("ui_common/button_closed.png");
    close->setPosition(visible.width - 100, visible.height - 100);
    close->addClickEventListener([this](ui::Widget*) {
        Util::playSoundButtonPress();
        removeFromParent();
    });
    addChild(close);
    return true;
}

void SalesPromotionView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        removeFromParent();
}
