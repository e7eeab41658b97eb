#include "services/BaseViewLayer.h"

#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/document/LoadedLayout.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "services/GameSound.h"

#include <cstdint>

using namespace engine;

namespace {

/// Every popup hears each key, the topmost first. One press of the back key closes only that one: the frame it was
/// used in is remembered here, for the run of one director.
struct BackKeyUse {
    std::uint64_t frame = UINT64_MAX;
};

} // namespace

bool BaseViewLayer::init() {
    if (!initWithColor(kBackdrop))
        return false;
    listenToKeys();
    ++GlobalData::getInstance()->map.m_openPopupCount;
    m_counted = true;
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    return true;
}

BaseViewLayer::~BaseViewLayer() {
    // At shutdown the record may already be gone; there is nothing left to count then.
    if (!m_counted || !Singleton<GlobalData>::peek())
        return;
    countDown();
    // The screens beneath paused when it was counted; they would wait for it for ever.
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek())
        centre->postNotification(kBaseViewClosedNotification);
}

void BaseViewLayer::countDown() {
    m_counted = false;
    --GlobalData::getInstance()->map.m_openPopupCount;
}

void BaseViewLayer::show() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logWarning("Popup", "no running scene to show a popup in");
        return;
    }
    scene->addChild(this);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void BaseViewLayer::closeCallback() {
    // The back key and a close button in one frame count once.
    if (!m_counted)
        return;
    m_counted = false;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    {
        // The removal may drop the last reference; the popup lives to the end of this block.
        const RefPtr<BaseViewLayer> keep(this);
        removeFromParent();
    }
    // From here on the popup may be gone: no member is touched.
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    --GlobalData::getInstance()->map.m_openPopupCount;
}

void BaseViewLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || NewPlayerGuiderManager::getInstance()->isInGuiding() || !m_counted)
        return;
    if (takeBackKey())
        closeCallback();
}

bool BaseViewLayer::takeBackKey() {
    BackKeyUse* use = Singleton<BackKeyUse>::get();
    const std::uint64_t frame = Director::getInstance()->getTotalFrames();
    if (use->frame == frame)
        return false;
    use->frame = frame;
    return true;
}

ui::LoadedLayout* BaseViewLayer::loadPopupLayout(const std::string& file) {
    ui::LoadedLayout* layout = ui::loadScreenLayout(file);
    if (!layout)
        return nullptr;
    auto* root = dynamic_cast<ui::Widget*>(layout->getChildByName("root"));
    if (!root) {
        logWarningf("Popup", "%s has no widget \"root\"; the popup is not built", file.c_str());
        return nullptr;
    }
    if (!root->isTouchEnabled()) {
        logWarningf("Popup", "the root of %s takes no touches; switched on so the screen beneath hears none",
                    file.c_str());
        root->setTouchEnabled(true);
    }
    root->setSwallowTouches(true);
    addChild(layout);
    return layout;
}
