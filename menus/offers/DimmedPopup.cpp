/*
 * Gives popups a dimmed backdrop, a centred layout and paired opening and closing signals. A
 * derived popup calls `initPopup` first and then `addPopupLayout`; entering and leaving the scene
 * does the rest.
 */
#include "menus/offers/DimmedPopup.h"

#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"
#include "services/GameSound.h"

#include <utility>

using namespace engine;

bool DimmedPopup::initPopup(std::uint8_t opacity) {
    if (!initWithColor({0, 0, 0, opacity}))
        return false;
    listenToTouches(true);
    listenToKeys();
    return true;
}

ui::LoadedLayout* DimmedPopup::addPopupLayout(const std::string& file) {
    ui::LoadedLayout* layout = ui::loadScreenLayout(file);
    auto* root = layout ? dynamic_cast<ui::Widget*>(layout->getChildByName("root")) : nullptr;
    // A root that is no widget is refused too, since touch handling is set on it below.
    if (!root) {
        logWarningf("Popup", "%s cannot be used: it is missing or has no widget \"root\"", file.c_str());
        return nullptr;
    }
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    layout->setAnchorPoint({0.5f, 0.5f});
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout);
    return layout;
}

void DimmedPopup::onEnter() {
    LayerColor::onEnter();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    // `m_shown` pairs the notifications: one "shown" is sent before each "closed", even if
    // `onEnter` runs twice.
    if (!m_shown) {
        m_shown = true;
        NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    }
}

void DimmedPopup::onExit() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    // At shutdown the notification centre may already be gone, and nothing is left to hear it.
    if (std::exchange(m_shown, false)) {
        if (NotificationCenter* centre = Singleton<NotificationCenter>::peek())
            centre->postNotification(kBaseViewClosedNotification);
    }
    LayerColor::onExit();
}

void DimmedPopup::close() {
    // Removal may release the last reference, so this one keeps the object alive until
    // `removeFromParent`, and the `onExit` it triggers, have returned.
    const RefPtr<DimmedPopup> keep(this);
    removeFromParent();
}
