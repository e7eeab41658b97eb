#include "features/zorvel_tree/ZorvelTreeHelpView.h"

#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

ZorvelTreeHelpView::ZorvelTreeHelpView() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    m_openedByHand = KeyValueStore::getInstance()->getBoolForKey(kShownKey, false);
}

ZorvelTreeHelpView::~ZorvelTreeHelpView() {
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey(kTexture);
}

bool ZorvelTreeHelpView::init() {
    if (!initWithColor({0, 0, 0, 150}))
        return false;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    auto* panel = layout ? ui::findUnder<ui::Widget>(layout, "Image_evolutiondiban") : nullptr;
    auto* close = ui::findUnder<ui::Button>(panel, "Button_2");
    auto* ok = ui::findUnder<ui::Button>(panel, "Button_1");
    if (!close || !ok) {
        logWarningf("ZorvelTree", "no tree help: %s cannot be used", kLayoutFile);
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(layout);
    Util::popView(panel);
    for (ui::Button* button : {close, ok})
        button->addClickEventListener([this](ui::Widget*) {
            Util::playSoundButtonPress();
            clickCloseBtnCallback();
        });
    return true;
}

void ZorvelTreeHelpView::onEnter() {
    LayerColor::onEnter();
    if (m_openedByHand)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->postNotification(kLayerUponTreeViewOpenNotification);
    centre->postNotification(kBaseViewShownNotification);
}

// Also when the screen beneath goes with it, so that what paused for the view is never left waiting.
void ZorvelTreeHelpView::onExit() {
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek()) {
        centre->postNotification(kLayerUponTreeViewCloseNotification);
        centre->postNotification(kBaseViewClosedNotification);
    }
    LayerColor::onExit();
}

void ZorvelTreeHelpView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        clickCloseBtnCallback();
}

void ZorvelTreeHelpView::clickCloseBtnCallback() {
    close();
}

void ZorvelTreeHelpView::close() {
    removeFromParent();
}
