#include "menus/offers/SalesPromotionView.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "menus/offers/SkillOfferArt.h"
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
    const Vec2 centre{visible.width / 2, visible.height / 2};
    // On a panel of its own, its close on the panel's corner, well below the heads-up display.
    const Size panel{520, 320};
    SkillOfferArt::addPanel(this, centre, panel);
    Label* name = Label::createWithSystemFont("Super-value pack", "Arial", 40);
    name->setPosition(centre);
    name->setColor(SkillOfferArt::kInk);
    addChild(name);
    ui::Button* close = ui::Button::create("ui_common/button_closed.png", "ui_common/button_closed_down.png");
    close->setPressedScale(0.95f);
    close->setPosition(centre.x + panel.width / 2 - 20, centre.y + panel.height / 2 - 20);
    close->addClickEventListener([this](ui::Widget*) {
        Util::playSoundButtonPress();
        removeFromParent();
    });
    addChild(close);
    // Above the heads-up display (899), which an opener that gives no order of its own would leave over it.
    setLocalZOrder(kZOrder);
    return true;
}

void SalesPromotionView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        removeFromParent();
}
