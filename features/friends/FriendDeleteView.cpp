/*
 * Asks about deleting one friend entry and passes a yes on to FriendManager. The calls must come
 * in order: create() runs init(), which loads the layout and binds the buttons, then
 * setFriendInfo() stores and shows the entry, and only then does a confirm click have an entry to
 * send. Confirming and closing both end by taking the layer off its parent.
 */
#include "features/friends/FriendDeleteView.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

FriendDeleteView::FriendDeleteView() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

FriendDeleteView::~FriendDeleteView() {
    // The sound singleton may be absent when the layer is destroyed, so the pointer is tested
    // first.
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
}

bool FriendDeleteView::init() {
    if (!initWithColor({0, 0, 0, 150}))
        return false;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    m_panel = ui::findChild<ui::Widget>(layout, "root/Image_shanchuhaoyoudikuang");
    auto* close = ui::findUnder<ui::Button>(m_panel, "Button_querenanniudfjkafdSV");
    auto* closeToo = ui::findUnder<ui::Button>(m_panel, "Button_querenanniudfjkafdf");
    auto* confirm = ui::findUnder<ui::Button>(m_panel, "Button_querenanniudfjka");
    // setFriendInfo() looks up the last three widgets again and uses them without a test, so a
    // layout that lacks one has to be refused here.
    if (!close || !closeToo || !confirm || !ui::findUnder<ui::TextWidget>(m_panel, "Text_haoyouxitongzi_3") ||
        !ui::findUnder<ui::ImageView>(m_panel, "Image_youxiangicon") ||
        !ui::findUnder<ui::TextWidget>(m_panel, "BitmapFontLabel_20_4")) {
        logWarningf("Friends", "no delete confirmation: %s cannot be used", kLayoutFile);
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(layout);
    Util::popView(m_panel);
    for (ui::Button* button : {close, closeToo})
        button->addClickEventListener([this](ui::Widget*) { clickBtnCloseCallback(); });
    confirm->addClickEventListener([this](ui::Widget*) { clickBtnOkCallback(); });
    return true;
}

void FriendDeleteView::setFriendInfo(const FriendManager::FriendInfo& info) {
    m_info = info;
    ui::findUnder<ui::TextWidget>(m_panel, "Text_haoyouxitongzi_3")->setString(info.nick_name);
    ui::findUnder<ui::ImageView>(m_panel, "Image_youxiangicon")
        ->loadTexture(FriendManager::getHeadPicNameByID(info.img), ui::TextureSource::Frame);
    ui::findUnder<ui::TextWidget>(m_panel, "BitmapFontLabel_20_4")->setString(format("%d", info.level_max));
}

void FriendDeleteView::onKeyReleased(KeyCode key) {
    // The order of the test matters: takeBackKey() is asked only for the back key, so other keys
    // do not reach it.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        clickBtnCloseCallback();
}

// The list changes when the server answers, not here.
void FriendDeleteView::clickBtnOkCallback() {
    // The request goes out before the removal, which may destroy this layer and m_info with it.
    FriendManager::getInstance()->RequestDeleteFriend(m_info);
    removeFromParent();
}

void FriendDeleteView::clickBtnCloseCallback() {
    Util::playSoundButtonPress();
    removeFromParent();
}
