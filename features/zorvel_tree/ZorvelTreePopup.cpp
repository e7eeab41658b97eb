/*
 * Carries the shared life of the tree's popups: the constructor loads the sprite sheet, loadPopup
 * builds the layer, and the destructor drops sheet and texture. Entering and leaving the scene
 * post matching notifications, so listeners can pair each open with a close. A subclass calls
 * loadPopup from its init and finds its widgets under the returned panel.
 */
#include "features/zorvel_tree/ZorvelTreePopup.h"

#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

ZorvelTreePopup::ZorvelTreePopup(std::string sheet, std::string texture, bool counted)
    : m_sheet(std::move(sheet)), m_texture(std::move(texture)), m_counted(counted) {
    // The parameter has been moved from, so the member is read.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_sheet);
}

ZorvelTreePopup::~ZorvelTreePopup() {
    // peek can give null, so teardown goes on when the cache no longer exists.
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(m_sheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey(m_texture);
}

ui::Widget* ZorvelTreePopup::loadPopup(const char* file, const char* panel) {
    if (!initWithColor({0, 0, 0, 150}))
        return nullptr;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(file);
    // The panel is looked for before the layout is added, so a failure leaves no half-built popup
    // on the layer.
    auto* found = layout ? ui::findUnder<ui::Widget>(layout, panel) : nullptr;
    if (!found) {
        logWarningf("ZorvelTree", "no popup: %s cannot be used", file);
        return nullptr;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(layout);
    Util::popView(found);
    return found;
}

void ZorvelTreePopup::onEnter() {
    LayerColor::onEnter();
    // Asked here and not in the constructor, where a subclass's override would not yet be reached.
    if (playsOpenSound())
        GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->postNotification(kLayerUponTreeViewOpenNotification);
    if (m_counted)
        centre->postNotification(kBaseViewShownNotification);
}

// Also when the screen beneath goes with it, so that what paused for the popup is never left waiting.
void ZorvelTreePopup::onExit() {
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek()) {
        centre->postNotification(kLayerUponTreeViewCloseNotification);
        if (m_counted)
            centre->postNotification(kBaseViewClosedNotification);
    }
    LayerColor::onExit();
}

void ZorvelTreePopup::onKeyReleased(KeyCode key) {
    // The test order matters: takeBackKey is called for the back key alone.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        close();
}
