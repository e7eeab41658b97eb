/*
 * Pairs each "shown" notification with one "closed": the constructor posts the first, and either
 * `close` or the destructor posts the second, with `m_closed` deciding which.
 */
#include "features/activities/ActivityPopupLayer.h"

#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widget.h"
#include "engine/ui/document/LoadedLayout.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"

#include <utility>

using namespace engine;

// The announcement precedes `init`, so a popup whose `init` fails still gets its closing
// notification from the destructor.
ActivityPopupLayer::ActivityPopupLayer(int localZOrder) {
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    setLocalZOrder(localZOrder);
}

ActivityPopupLayer::~ActivityPopupLayer() {
    // `peek` may give null when the singleton is gone, so destruction at shutdown does not depend
    // on it.
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    // The screens beneath paused when it opened; they would wait for it for ever.
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek(); centre && !m_closed)
        centre->postNotification(kBaseViewClosedNotification);
}

bool ActivityPopupLayer::init() {
    if (!initWithColor(kBackdrop))
        return false;
    listenToKeys();
    return true;
}

void ActivityPopupLayer::onKeyReleased(KeyCode key) {
    // `m_closed` is tested before `takeBackKey`, so a closed popup does not ask for the key.
    if (key == KeyCode::Back && !m_closed && BaseViewLayer::takeBackKey())
        close();
}

void ActivityPopupLayer::close() {
    // The flag is set before the removal: a nested call returns here, and a destructor run by the
    // removal posts nothing.
    if (std::exchange(m_closed, true))
        return;
    {
        // The removal may drop the last reference; the popup lives to the end of this block.
        const RefPtr<ActivityPopupLayer> keep(this);
        removeFromParent();
    }
    // The popup may already be destroyed here, so nothing from this line on may touch a member.
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
}

ui::LoadedLayout* ActivityPopupLayer::loadLayout(const std::string& file) {
    ui::LoadedLayout* layout = ui::loadScreenLayout(file);
    auto* root = layout ? dynamic_cast<ui::Widget*>(layout->getChildByName("root")) : nullptr;
    // Covers a missing layout, a missing child and a "root" that is not a widget. Only the last
    // two are logged here, as the loader logs the first.
    if (!root) {
        if (layout)
            logWarningf("Activities", "%s has no widget \"root\"; the popup is not built", file.c_str());
        return nullptr;
    }
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    addChild(layout);
    return layout;
}
