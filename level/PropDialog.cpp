/*
 * Sells one of three in-level props for diamonds through a popup that is built once and stays
 * hidden between uses. `init` reads the counts and prices for both modes and binds the widgets,
 * `loadData` then picks the columns of one mode, and `showDialog` fills in the pictures and
 * numbers of a prop and makes the dialog visible. A click on buy runs through `buyCallback` into
 * the static `purchase`, which checks the stock and the diamonds before it adds props, and the
 * dialog closes whatever the result. `m_shown` holds the prop on display and is negative while the
 * dialog is closed.
 */
#include "level/PropDialog.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Boxed.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/LevelScreens.h"
#include "services/GameSound.h"
#include "services/Util.h"

#include <string>

using namespace engine;

namespace {

constexpr std::uint8_t kOpacity = 150;
constexpr const char* kSheet = "Plist1.plist";

// Guards each use of a prop number as an index into the three-entry arrays; 0, 1 and 2 pass, -1
// and 3 do not.
bool isProp(int prop) {
    return prop >= 0 && prop < PropDialog::kPropCount;
}

} // namespace

int PropDialog::pictureRow(Enum_Prop prop) {
    switch (prop) {
    case PROP_PICK:
        return 0;
    case PROP_SHIELD:
        return 1;
    case PROP_BOMB:
        return 2;
    }
    // A value that is none of the three props gets the row of the pick, so the result is a valid
    // index into the picture tables.
    return 0;
}

bool PropDialog::init() {
    // The sheet is shared with the shop and the level's prop bar; it stays loaded when this dialog goes.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    const std::string text = FileUtils::getInstance()->getStringFromFile(kConfigFile);
    const JsonDocument config(text);
    if (text.empty() || !config.isParsed() || !config.root().isObject()) {
        engine::log("get prop_config json data err!");
        return false;
    }
    // Reads the keys PROP_ITEM_0 to PROP_ITEM_2 with four numbers each, all required to lie
    // between 0 and 1,000,000.
    for (int prop = 0; prop < kPropCount; ++prop) {
        const JsonValue item = config[format("PROP_ITEM_%d", prop)];
        for (int column = 0; column < 4; ++column)
            m_config[static_cast<size_t>(prop)][static_cast<size_t>(column)] =
                item[column].requireInRange(0, 1'000'000);
    }
    // One check after the loop judges all twelve numbers, so a single bad one means no dialog
    // rather than a prop sold at a wrong price.
    if (!config.isValid()) {
        engine::log("get prop_config json data err!");
        return false;
    }
    if (!initWithColor(Color4B{0, 0, 0, kOpacity}))
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    if (!layout) {
        logWarningf("Level", "no prop dialog: %s cannot be used", kLayoutFile);
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setPosition(visible.width / 2, visible.height / 2);
    m_background = ui::findChild<Node>(layout, "root/Image_bg");
    m_video = ui::findUnder<Node>(m_background, "Panel_video");
    m_icon = ui::findUnder<ui::ImageView>(m_background, "Image_icon");
    m_name = ui::findUnder<ui::ImageView>(m_background, "Image_name");
    m_info = ui::findUnder<ui::ImageView>(m_background, "Image_info");
    m_count = ui::findUnder<ui::TextWidget>(m_background, "BitmapFontLabel_num");
    auto* close = ui::findUnder<ui::Button>(m_background, "Button_close");
    auto* buy = ui::findUnder<ui::Button>(m_background, "Button_buy");
    m_price = ui::findUnder<ui::TextWidget>(buy, "TextBMF_price");
    // The lookups above are judged together, so the other methods can use these members without
    // testing them again.
    if (!m_background || !m_video || !m_icon || !m_name || !m_info || !m_count || !close || !buy || !m_price) {
        logWarningf("Level", "no prop dialog: %s lacks a widget it needs", kLayoutFile);
        return false;
    }
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    buy->addClickEventListener([this](ui::Widget*) { buyCallback(); });
    // Not counted, so the base's key handling passes it by; it takes the back key itself while it is up.
    listenToKeys();
    // Its owner opens it for a prop; until then it is hidden, without the close sound of a dialog that was up.
    setVisible(false);
    return true;
}

PropDialog::~PropDialog() {
    // The flag is set by the first opening, so a dialog that was never shown removes no
    // registration it did not make.
    if (m_demoRegistered)
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(kDemoFile);
}

void PropDialog::loadData(int mode) {
    // Each mode owns two neighbouring columns, count and then price. `kLevelMode` is 1, below
    // `kShopMode`, so it reads columns 2 and 3; mode 2 reads columns 0 and 1.
    const size_t countColumn = mode < kShopMode ? 2 : 0;
    for (size_t prop = 0; prop < kPropCount; ++prop) {
        m_counts[prop] = m_config[prop][countColumn];
        m_prices[prop] = m_config[prop][countColumn + 1];
    }
}

int PropDialog::countOf(Enum_Prop prop) const {
    return isProp(prop) ? m_counts[static_cast<size_t>(prop)] : 0;
}

int PropDialog::priceOf(Enum_Prop prop) const {
    return isProp(prop) ? m_prices[static_cast<size_t>(prop)] : 0;
}

void PropDialog::removeDemonstration() {
    if (!m_demonstration)
        return;
    // The pointer is cleared along with the node, so a second call, or a close after a close,
    // finds nothing to do.
    m_demonstration->stop();
    m_demonstration->removeFromParent();
    m_demonstration = nullptr;
}

void PropDialog::showDialog(int prop) {
    // Closing path, for negative values and for numbers past the last prop. The close sound plays
    // here even if the dialog was already hidden.
    if (!isProp(prop)) {
        removeDemonstration();
        setVisible(false);
        GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
        // `m_shown` must end up negative, since `isShowing` and `buyCallback` rely on it: -2 is
        // kept as -2, while 7 becomes -1.
        m_shown = prop < 0 ? prop : -1;
        return;
    }
    m_shown = prop;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    setVisible(true);
    Util::popView(m_background);
    // The row picks the pictures and the demonstration's movement; the counts and prices below go
    // by the prop's own number instead, as the two orders need not agree.
    const auto row = static_cast<size_t>(pictureRow(static_cast<Enum_Prop>(prop)));
    m_icon->loadTexture(propPic[row], ui::TextureSource::Frame);
    m_name->loadTexture(propSkillNamePic[row], ui::TextureSource::Frame);
    m_info->loadTexture(propIntroPic[row], ui::TextureSource::Frame);
    m_count->setString(std::to_string(countOf(static_cast<Enum_Prop>(prop))));
    m_price->setString(std::to_string(priceOf(static_cast<Enum_Prop>(prop))));

    // Opening for another prop without closing first would otherwise leave the previous figure
    // playing under the new one.
    removeDemonstration();
    // Registered on the first opening and kept for later ones, so that the destructor's single
    // removal matches a single registration.
    if (!m_demoRegistered) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kDemoFile);
        m_demoRegistered = true;
    }
    m_demonstration = Armature::create("demonstration_1");
    // Without the figure the dialog stays open and can still sell; only the video area remains
    // empty.
    if (!m_demonstration)
        return;
    m_demonstration->play(propDemoArmature[row], Armature::Loop::Forever);
    const Size area = m_video->getContentSize();
    m_demonstration->setPosition(area.width / 2, area.height / 2);
    m_video->addChild(m_demonstration);
}

void PropDialog::closeCallback() {
    showDialog(-1);
}

void PropDialog::onKeyReleased(KeyCode key) {
    // `takeBackKey` stands last so that it is not called while the dialog is hidden or the guide
    // is running.
    if (key == KeyCode::Back && isShowing() && !NewPlayerGuiderManager::getInstance()->isInGuiding() && takeBackKey())
        closeCallback();
}

void PropDialog::buyCallback() {
    if (!isProp(m_shown))
        return;
    const auto prop = static_cast<Enum_Prop>(m_shown);
    switch (purchase(prop, countOf(prop), priceOf(prop))) {
    case Purchase::Bought:
        // Posted while the dialog is still up and `m_shown` still names the prop; the close
        // follows below for each outcome, the refused ones included.
        NotificationCenter::getInstance()->postNotification(kBoughtNotification, BoxedInt::create(prop));
        break;
    case Purchase::TooFewDiamonds:
        if (LevelScreens* screens = LevelScreens::get())
            screens->openDiamondShop();
        break;
    case Purchase::StockFull:
        break;
    }
    showDialog(-1);
}

PropDialog::Purchase PropDialog::purchase(Enum_Prop prop, int count, int price) {
    GlobalData* data = GlobalData::getInstance();
    // The whole bundle has to fit: with 96 held, a bundle of 3 reaches exactly 99 and is sold,
    // with 97 it would reach 100 and is refused.
    if (toReal(data->getPropNum(prop)) + count > kMaxProps) {
        data->addFloatLabel(format("You can hold at most %d of a prop", kMaxProps));
        return Purchase::StockFull;
    }
    // The price and the props in one flush: a process ended between two would keep the one without the other.
    const KeyValueStore::Batch oneFlush;
    // The props are added only after `addDiamond` has accepted the charge; a refusal there is
    // reported like a balance below the price.
    if (toReal(data->getDiamond()) < price || !data->addDiamond(-price))
        return Purchase::TooFewDiamonds;
    data->addPropNum(prop, count);
    data->updatePropNum();
    return Purchase::Bought;
}
