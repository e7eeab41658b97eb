/*
 * Builds the settings popup from its layout, binds the buttons it finds there to member methods,
 * and applies each choice through GameSound, GlobalData or FriendManager. The constructor loads
 * the sprite sheets first, because init and the head table look up pictures by frame name. A
 * tapped head leaves its id in m_chosenHead, and the confirm button sends that id with the typed
 * nickname to FriendManager. The answer is not awaited there: update polls m_nickNameState every
 * frame and closes the popup when it reads 0. The destructor undoes the constructor's loading and
 * clears Instance.
 */
#include "menus/settings/SettingViewLayer.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/friends/FriendManager.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/host/AdmobHelper.h"

using namespace engine;

// A raw pointer that does not keep the popup alive. The destructor resets it, so the next
// getInstance builds a fresh popup instead of returning a dead one.
SettingViewLayer* SettingViewLayer::Instance = nullptr;

namespace {

const RestoreOnShutdown restoreInstance{SettingViewLayer::Instance};
constexpr const char* kSheet = "set_up_box_1/Plist.plist";
constexpr const char* kHeadSheet = "headPic.plist";
constexpr const char* kWorldMapMusic = "sound/ogg/music_worldmap.ogg";
constexpr const char* kSoundOnEffect = "sound/ogg/LevelCompletedPetri.ogg";
// Only fills the "+10" label in init; handleShareCallback does not read it.
constexpr int kShareReward = 10;
constexpr float kHeadScale = 0.8f;
// Each 145 by 235 cell holds two heads at the same x and 110 units apart in y: the odd id goes to
// y 50, the even id to y 160.
constexpr Vec2 kUpperHead{60, 50};
constexpr Vec2 kLowerHead{60, 160};

void toast(const std::string& text) {
    GlobalData::getInstance()->addFloatLabel(text, {0, 0});
}

/// Quotes and backslashes would break the server's text handling.
bool hasForbiddenCharacter(const std::string& text) {
    // Empty text passes this test; the length check in clickButton_quedinganniu turns it away.
    return text.find_first_of("\"'\\") != std::string::npos;
}

// Accepts a null button and does nothing, so init can pass lookup results straight in and a layout
// lacking one button still gives a working popup.
template <class T>
void bind(T* button, SettingViewLayer* popup, void (SettingViewLayer::*action)()) {
    if (!button)
        return;
    // The listener holds a weak pointer, so a click that arrives after the popup is gone finds
    // null and calls nothing.
    const WeakPtr<SettingViewLayer> self(popup);
    button->addClickEventListener([self, action](ui::Widget*) {
        if (SettingViewLayer* alive = self.get())
            (alive->*action)();
    });
}

} // namespace

SettingViewLayer::SettingViewLayer() {
    if (!AdmobHelper::isAdShowing)
        AdmobHelper::bannerAdShow();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    setLocalZOrder(kZOrder);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kHeadSheet);
}

// Both caches are reached through peek and skipped when it gives null, because the popup may be
// destroyed after them.
SettingViewLayer::~SettingViewLayer() {
    AdmobHelper::bannerAdHide();
    // A popup made directly through create is not recorded in Instance, so its end must not clear
    // the pointer to another one.
    if (Instance == this)
        Instance = nullptr;
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek()) {
        frames->removeSpriteFramesFromFile(kSheet);
        frames->removeSpriteFramesFromFile(kHeadSheet);
    }
    if (TextureCache* textures = Singleton<TextureCache>::peek()) {
        for (const char* texture : {"set_up_box_1/Plist.png", "headPic.png", "set_up_box_1/zantingjiemiandibanhh.png",
                                    "set_up_box_1/zantingjiemianerjishanguang.png"})
            textures->removeTextureForKey(texture);
    }
}

SettingViewLayer* SettingViewLayer::getInstance() {
    if (!Instance)
        Instance = create();
    return Instance;
}

// Fails only when the base, the layout or Image_bomb_box is missing. The other widgets are
// optional, and the code that uses them tests for null, so keep that test when adding one.
bool SettingViewLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    if (!layout)
        return false;
    m_root = ui::findChild<ui::Widget>(layout, "root");
    m_panel = ui::findChild<ui::ImageView>(m_root, "Image_bomb_box");
    if (!m_panel)
        return false;
    Util::popView(m_panel);
    m_panel->setCascadeColorEnabled(false);

    m_closeButton = ui::findUnder<ui::Button>(m_panel, "Button_closed");
    bind(m_closeButton, this, &SettingViewLayer::closeCallback);
    m_musicButton = ui::findUnder<ui::Button>(m_panel, "Button_yellow_music");
    m_musicOff = ui::findUnder<ui::Widget>(m_panel, "Image_notfound_music");
    bind(m_musicButton, this, &SettingViewLayer::handleMusicCallback);
    m_soundButton = ui::findUnder<ui::Button>(m_panel, "Button_yellow_volume");
    m_soundOff = ui::findUnder<ui::Widget>(m_panel, "Image_notfound_volume");
    bind(m_soundButton, this, &SettingViewLayer::handleVolumeCallback);
    // The mark means "off", so its visibility is the inverse of the flag; the sound mark below
    // works the same way.
    if (m_musicOff)
        m_musicOff->setVisible(!GRD_IS_MUSICON);
    if (m_soundOff)
        m_soundOff->setVisible(!GRD_IS_SOUNDON);

    if (auto* support = ui::findUnder<ui::Button>(m_panel, "Button_suppot"))
        support->setVisible(false);
    bind(ui::findUnder<ui::Button>(m_panel, "Button_verify"), this, &SettingViewLayer::handleVerifyCallback);

    GlobalData* data = GlobalData::getInstance();
    if (auto* share = ui::findUnder<ui::Button>(m_panel, "Button_Share_digital7")) {
        bind(share, this, &SettingViewLayer::handleShareCallback);
        share->setVisible(data->sharing.m_shareButtonsShown);
        if (auto* diamond = ui::findUnder<ui::Widget>(share, "Image_share_dimaond")) {
            if (auto* reward = ui::findUnder<ui::TextWidget>(diamond, "BitmapFontLabel_share_reward"))
                reward->setString(format("+%d", kShareReward));
            // The diamond is shown only while a map share can still earn its reward.
            diamond->setVisible(data->canGetShareRewards(ShareType::Map));
        }
    }

    // Both buttons open the same profile panel, and they are hidden together wherever the profile
    // is opened or already set.
    m_profileButton = ui::findUnder<ui::Button>(m_panel, "Button_kongbaixiangsuanniu");
    m_profileButton5 = ui::findUnder<ui::Button>(m_panel, "Button_5");
    bind(m_profileButton, this, &SettingViewLayer::clickButton_5Callback);
    bind(m_profileButton5, this, &SettingViewLayer::clickButton_5Callback);

    if (auto* frame = ui::findUnder<ui::Layout>(m_panel, "Panel_touxiangdibadkgajd")) {
        m_tableView = ui::TableView::create(this, frame->getContentSize());
        m_tableView->setDirection(ui::ScrollView::Direction::Horizontal);
        m_tableView->setDelegate(this);
        m_tableView->setPosition({0, 0});
        m_tableView->setTag(kTableTag);
        frame->addChild(m_tableView);
        // Comes after the delegate and the direction are set, since loading the data calls back
        // into this object for the cell count, sizes and cells.
        m_tableView->reloadData();
    }

    m_headPreview = ui::findUnder<ui::ImageView>(m_panel, "Image_touxiangsdgk");
    // Head 1 matches the initial m_chosenHead, so confirming without tapping a head sends the
    // picture that is on display.
    showHead(1);
    m_basicPanel = ui::findUnder<ui::Widget>(m_panel, "Panel_jichurongiqdiban1");
    m_profilePanel = ui::findUnder<ui::Widget>(m_panel, "Panel_jichurongiqdiban2");
    if (m_profilePanel)
        m_profilePanel->setVisible(false);
    bind(ui::findUnder<ui::Button>(m_panel, "Button_quedinganniu"), this,
         &SettingViewLayer::clickButton_quedinganniu);
    m_nicknameField = ui::findUnder<ui::TextField>(m_panel, "TextField_shurukuanglkdshuidgf");

    KeyValueStore* store = KeyValueStore::getInstance();
    // kNoNickname is the default for a missing key, so getting it back means that no profile has
    // been stored. Any other value locks the field, hides the buttons that open the panel and
    // previews the stored head.
    const std::string nickname = store->getStringForKey("grd_nickname", kNoNickname);
    if (nickname != kNoNickname) {
        for (ui::Button* button : {m_profileButton, m_profileButton5}) {
            if (button)
                button->setVisible(false);
        }
        if (m_nicknameField) {
            m_nicknameField->setString(nickname);
            m_nicknameField->setEnabled(false);
        }
        showHead(store->getIntegerForKey("grd_headPicID", 1));
    }
    scheduleUpdate();
    return true;
}

// Without a running scene the popup is not attached and no opening sound plays.
void SettingViewLayer::show() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logWarning("Popup", "no running scene to show the settings in");
        return;
    }
    scene->addChild(this, kZOrder);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void SettingViewLayer::update(float) {
    FriendManager* friends = FriendManager::getInstance();
    if (friends->m_nickNameState != 0)
        return;
    // Reset before closing, or the next settings popup would read the same 0 on its first frame
    // and close at once.
    friends->m_nickNameState = -1;
    closeCallback();
}

// Changes the preview only, not m_chosenHead. An id without a picture name falls back to head 1.
void SettingViewLayer::showHead(int id) {
    const std::string name = FriendManager::getHeadPicNameByID(id);
    if (m_headPreview)
        m_headPreview->loadTexture(name.empty() ? FriendManager::getHeadPicNameByID(1) : name, ui::TextureSource::Frame);
}

int SettingViewLayer::numberOfCellsInTableView(ui::TableView*) {
    // Two heads to a cell, so 19 cells offer the ids 1 to 38.
    return kHeadCells;
}

Size SettingViewLayer::tableCellSizeForIndex(ui::TableView*, int) {
    return kCellSize;
}

ui::TableViewCell* SettingViewLayer::tableCellAtIndex(ui::TableView* table, int index) {
    log("%d", index);
    ui::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
        cell = ui::TableViewCell::create();
    // A dequeued cell still carries the two heads of its former index, which would otherwise stay
    // under the new ones.
    cell->removeAllChildren();
    const WeakPtr<SettingViewLayer> self(this);
    // Index 0 gives the ids 1 and 2, index 18 gives 37 and 38. Ids start at 1, not 0.
    for (const auto& [id, place] : {std::pair{2 * index + 1, kUpperHead}, std::pair{2 * index + 2, kLowerHead}}) {
        ui::Button* head =
            ui::Button::create(FriendManager::getHeadPicNameByID(id), {}, {}, ui::TextureSource::Frame);
        head->setScale(kHeadScale);
        // The tag carries the head id to clickBtnHeadCallback, which stores it unchanged.
        head->setTag(id);
        head->setPosition(place);
        head->addClickEventListener([self](ui::Widget* button) {
            if (SettingViewLayer* popup = self.get())
                popup->clickBtnHeadCallback(button);
        });
        cell->addChild(head);
    }
    return cell;
}

void SettingViewLayer::clickBtnHeadCallback(ui::Widget* button) {
    if (!button)
        return;
    m_chosenHead = button->getTag();
    showHead(m_chosenHead);
}

void SettingViewLayer::clickButton_5Callback() {
    const BossActivityManager* boss = BossActivityManager::getInstance();
    if (!boss->m_scheduleReady) {
        toast(boss->m_noInternetHint);
        return;
    }
    Util::playSoundButtonPress();
    // The list needs a single element type, hence the casts of the two buttons to Widget*.
    for (ui::Widget* widget : {static_cast<ui::Widget*>(m_profileButton), static_cast<ui::Widget*>(m_profileButton5),
                               m_basicPanel}) {
        if (widget)
            widget->setVisible(false);
    }
    if (m_profilePanel)
        m_profilePanel->setVisible(true);
}

// Counts the bytes outside 0x80 to 0xBF. The bytes 61 C3 A9 give 2: 61 and C3 count, A9 does not.
// The cast to unsigned matters where char is signed, as C3 would be negative there. Malformed text
// is counted, not rejected.
int SettingViewLayer::countCharacters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte > 0xBF)
            ++count;
    }
    return count;
}

void SettingViewLayer::clickButton_quedinganniu() {
    const std::string text = m_nicknameField ? m_nicknameField->getString() : std::string();
    FriendManager* friends = FriendManager::getInstance();
    if (hasForbiddenCharacter(text) || friends->isMaskWord(text)) {
        toast(friends->maskStringHint);
        return;
    }
    const int length = countCharacters(text);
    // The limit is in characters, not bytes: five characters of three bytes each pass with 15
    // bytes, while six ASCII letters are refused.
    if (length < 1 || length > kMaxNicknameLength) {
        toast(friends->stringLengthHint);
        return;
    }
    friends->RequsetRegistNikeName(text, m_chosenHead);
}

void SettingViewLayer::handleMusicCallback() {
    GameSound* sound = GameSound::getInstance();
    sound->setMusicEnable(!GRD_IS_MUSICON);
    // The flag is read again after the setter, so the mark and the playback below follow the new
    // state, not the old one.
    if (m_musicOff)
        m_musicOff->setVisible(!GRD_IS_MUSICON);
    if (GRD_IS_MUSICON)
        sound->playBgSound(kWorldMapMusic);
    else
        sound->stopBgSound();
}

void SettingViewLayer::handleVolumeCallback() {
    GameSound* sound = GameSound::getInstance();
    sound->setSoundEnalbe(!GRD_IS_SOUNDON);
    if (m_soundOff)
        m_soundOff->setVisible(!GRD_IS_SOUNDON);
    // Plays a sample only when the sound has just been turned on.
    if (GRD_IS_SOUNDON)
        sound->playEffect(kSoundOnEffect);
}

void SettingViewLayer::handleVerifyCallback() {
    Util::playSoundButtonPress();
    GlobalData::getInstance()->SDKExchange();
}

// The display has no share mark of its own, so the share shows none; it closes the popup so that the capture shows
// the screen beneath.
void SettingViewLayer::handleShareCallback() {
    Util::playSoundButtonPress();
    closeCallback();
    GlobalData::getInstance()->captureScreen("");
}
