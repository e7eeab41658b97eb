/*
 * Offers one locked skill for purchase, with its hero, attack and range on show. `open` is the
 * entry point: it checks the skill, builds the view, fills it and only then adds it to the scene.
 * `init` lays out what is the same for any skill, and `setPushSkillInfo` adds the rest. `buy`
 * records the skill with the hint manager and starts the purchase. `update` polls it and closes
 * the view when the shared `m_unlockHeroDoneForHint` flag comes up.
 */
#include "menus/offers/FailHintUnlockSkillView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "level/heroes/Hero.h"
#include "menus/offers/SkillOfferArt.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <array>
#include <string_view>

using namespace engine;

namespace {

constexpr std::array<const char*, 5> kSheets{"guid/guid_ui.plist", "FailHintUnlockSkillView/FailUnlockSkill.plist",
                                             "LotteryFiend/Plist.plist", "LotteryFiend/Plist1.plist",
                                             "ui_common/Plist.plist"};
/// Released with the popup; "ui_common/Plist.plist" is shared with every screen and stays.
constexpr std::array<const char*, 4> kOwnSheets{"guid/guid_ui.plist", "FailHintUnlockSkillView/FailUnlockSkill.plist",
                                                "LotteryFiend/Plist.plist", "LotteryFiend/Plist1.plist"};
// This font's picture belongs to no sheet in `kOwnSheets`, so the destructor releases it by name.
constexpr const char* kDigits = "FailHintUnlockSkillView/Full_digital_level.fnt";
constexpr float kDegreesPerSecond = 90;
constexpr float kHintWidth = 500;
/// The hero's and the skill's columns, from the screen's centre.
constexpr float kHeroColumnX = -150;
constexpr float kSkillColumnX = 110;
/// The range fits the well of its description.
constexpr float kRangeScale = 0.8f;
/// The panel everything of the offer stands on, around the screen's centre.
constexpr float kPanelWidth = 640;
constexpr float kPanelHeight = 780;

// Cuts at the last dot, so "LotteryFiend/Plist1.plist" becomes "LotteryFiend/Plist1.png". A sheet
// listed in `kOwnSheets` must therefore share its base name with its picture, or the picture stays
// cached.
std::string textureOf(std::string_view sheet) {
    return std::string(sheet.substr(0, sheet.rfind('.'))) + ".png";
}

// Returns null when the frame is unknown. Callers that style the sprite test for that, so a
// missing picture costs one element and not the whole offer.
Sprite* addFrame(Node* parent, const std::string& frame, Vec2 anchor, Vec2 position, int z = 0) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

FailHintUnlockSkillView* FailHintUnlockSkillView::open(int skill, int hintIndex) {
    if (!isSkillId(skill)) {
        logWarningf("Offers", "no unlock offer for skill %d", skill);
        return nullptr;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without a running scene nothing is built, which also avoids loading the sheets for a view
    // that could not be shown.
    FailHintUnlockSkillView* view = scene ? create() : nullptr;
    if (!view) {
        logWarningf("Offers", "no unlock offer for skill %d: %s", skill, scene ? "it could not be built" : "no scene");
        return nullptr;
    }
    // Filled before it joins the scene, so `onEnter` and the first `update` find a complete view.
    view->setPushSkillInfo(skill, hintIndex);
    scene->addChild(view, FailHintUnlockSkillManager::kUnlockZOrder);
    return view;
}

// The sheets must be registered before `init` and `setPushSkillInfo`, which both create sprites
// from frame names.
FailHintUnlockSkillView::FailHintUnlockSkillView() {
    for (const char* sheet : kSheets)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

bool FailHintUnlockSkillView::init() {
    if (!initWithColor(kBackdrop))
        return false;
    AnalyseManager::getInstance()->setTollType(kTollType);
    listenToTouches(true);
    listenToKeys();
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 centre{visible.width / 2, visible.height / 2};

    SkillOfferArt::addPanel(this, centre, {kPanelWidth, kPanelHeight});
    m_closeButton = ui::Button::create("ui_common/button_closed.png", "ui_common/button_closed_down.png");
    m_closeButton->setPressedScale(0.95f);
    // Just inside the panel's top right corner: 640 / 2 - 20 = 300 to the right of the centre and
    // 780 / 2 - 20 = 370 above it.
    m_closeButton->setPosition(centre.x + kPanelWidth / 2 - 20, centre.y + kPanelHeight / 2 - 20);
    m_closeButton->addClickEventListener([this](ui::Widget*) {
        Util::playSoundButtonPress();
        removeFromParent();
    });
    // The z-order of 10 keeps the button above the hero figure and the texts, which
    // `setPushSkillInfo` adds later at the default order.
    addChild(m_closeButton, 10);

    m_buyButton = ui::Button::create("The_buy_button5.png");
    m_buyButton->setPressedScale(0.95f);
    m_buyButton->setPosition(centre.x, centre.y - 310);
    m_buyButton->addClickEventListener([this](ui::Widget*) { buy(); });
    addChild(m_buyButton, 10);

    // The price is a child of the button, so it is placed in the button's own coordinates and not
    // from the screen's centre.
    const float middle = m_buyButton->getContentSize().width / 2;
    // Edition 0 shows a localized price text. The others show a diamond and a number, and only
    // they set `m_priceLabel`, which is why later code tests it for null.
    if (game_version == 0) {
        const std::string price = GlobalData::getInstance()->getLocalString("SDK_ID_UNLOCK_HERO", 1);
        Label* text = Label::createWithBMFont("ui_common/White_digital.fnt", price);
        text->setPosition(middle, 30);
        text->setColor(kPriceColour);
        text->setScale(0.36f);
        m_buyButton->addChild(text);
    } else {
        if (Sprite* diamond = Sprite::createWithSpriteFrameName("ui_common/element6.png")) {
            diamond->setPosition(middle - 20, 30);
            diamond->setScale(0.3f);
            m_buyButton->addChild(diamond);
        }
        // `setPushSkillInfo` overwrites this text with the skill's own unlock cost.
        m_priceLabel = Label::createWithBMFont(kDigits, "1200");
        m_priceLabel->setPosition(middle + 20, 28);
        m_priceLabel->setColor(kPriceColour);
        m_priceLabel->setScale(0.4f);
        m_buyButton->addChild(m_priceLabel);
    }
    scheduleUpdate();
    return true;
}

FailHintUnlockSkillView::~FailHintUnlockSkillView() {
    // Counterpart of `setTollType` in `init`. It runs however the view goes, after a purchase as
    // well as after a plain close.
    if (auto* analytics = Singleton<AnalyseManager>::peek())
        analytics->analyseBuy();
    auto* frames = Singleton<SpriteFrameCache>::peek();
    auto* textures = Singleton<TextureCache>::peek();
    for (const char* sheet : kOwnSheets) {
        if (frames)
            frames->removeSpriteFramesFromFile(sheet);
        if (textures)
            textures->removeTextureForKey(textureOf(sheet));
    }
    if (textures)
        textures->removeTextureForKey("FailHintUnlockSkillView/Full_digital_level.png");
}

// Meant to run once per view: it adds new children each time, so a second call would draw a second
// offer over the first.
void FailHintUnlockSkillView::setPushSkillInfo(int skill, int hintIndex) {
    if (!isSkillId(skill)) {
        logWarningf("Offers", "no unlock offer for skill %d", skill);
        // `m_skill` stays 0 here as well, so `buy` would return early even if the button were
        // enabled again.
        m_buyButton->setEnabled(false);
        return;
    }
    m_skill = skill;
    const GlobalData* data = GlobalData::getInstance();
    const HeroID hero = GlobalData::getHeroIDBySkillID(skill);
    const int type = data->getSkillType(skill);
    const Size visible = Director::getInstance()->getVisibleSize();
    const float cx = visible.width / 2;
    const float cy = visible.height / 2;
    // Two columns under the hint, the hero on the left and the skill on the right, then the skill's attack, its
    // description with its range and the buy button across the panel.
    const float x0 = static_cast<float>(static_cast<int>(cx + kSkillColumnX));

    for (const float y : {cy + 250, cy - 75}) {
        if (Sprite* line = addFrame(this, "xian.png", {0.5f, 1}, {cx, y}))
            line->setScaleX(1.4f);
    }
    // Hero ids start at 1 and the name table at 0, so hero 1 reads entry 0.
    const std::string file = Game_Armature_Name[static_cast<size_t>(hero - 1)];
    // The figure keeps its file registered while it lives.
    if (Hero* figure = Hero::create(file.substr(0, file.find(".ExportJson")))) {
        figure->setAnchorPoint({0.5f, 0.5f});
        figure->setPosition(cx + kHeroColumnX, cy + 40);
        figure->play("idle", Armature::Loop::Forever);
        addChild(figure);
    }

    // Wrapped, so a long hint stays on the panel and clear of the close button.
    m_hintLabel = Label::createWithSystemFont(FailHintUnlockSkillManager::getInstance()->getDialogByIndex(hintIndex),
                                              "Arial", 28, {kHintWidth, 0}, TextHAlignment::Center);
    // Anchored at its top edge, so extra lines of a wrapped hint grow downwards from a fixed
    // height.
    m_hintLabel->setAnchorPoint({0.5f, 1});
    m_hintLabel->setPosition(cx, cy + 340);
    m_hintLabel->setColor(SkillOfferArt::kInk);
    addChild(m_hintLabel);

    if (Sprite* glow = addFrame(this, "light5.png", {0.5f, 0.5f}, {x0, cy + 20})) {
        glow->setScale(0.9f);
        // A quarter turn per second, repeated without end, makes a full turn every 4 seconds.
        glow->runAction(RepeatForever::create(RotateBy::create(1, kDegreesPerSecond)));
    }
    // The lottery's own pictures of the skill elements carry an "a" before the board's names.
    const std::string element = SkillOfferArt::skillElementPicture(type, hero);
    // Order 10 puts the icon in front of the glow turning at the same spot.
    if (Sprite* icon = addFrame(this, "LotteryFiend/a" + element, {0.5f, 0.5f}, {x0, cy + 20}, 10))
        icon->setScale(0.8f);
    if (Sprite* name = addFrame(this, SkillOfferArt::skillNamePicture(type), {0.5f, 1}, {x0, cy + 200}))
        name->setColor(SkillOfferArt::skillNameTint(hero));
    // The caption's picture is wider than its word: the number stands just right of the word.
    addFrame(this, "LotteryFiend/jiesuojiemiangongjilkiziti.png", {0.5f, 0.5f}, {cx - 50, cy - 125});
    // The attack is read for level 1, the level an unlock starts from.
    Label* attack = Label::createWithBMFont(kDigits, std::to_string(data->getConfigSkillData(skill, 1).Attack));
    // Anchored on its left edge, so a longer number extends to the right and keeps its distance
    // from the caption.
    attack->setAnchorPoint({0, 0.5f});
    attack->setPosition(cx + 20, cy - 125);
    attack->setColor(kAttackColour);
    addChild(attack);

    if (Sprite* info = addFrame(this, SkillOfferArt::skillInfoPicture(type, hero), {0.5f, 0.5f}, {cx, cy - 205})) {
        // The number is a child of the description picture because `kRangeWell` is a position
        // inside that picture. Without the picture the number is left out too.
        Label* number = Label::createWithBMFont(kDigits, std::to_string(SkillOfferArt::gradeValue(skill, 0)));
        number->setPosition(SkillOfferArt::kRangeWell);
        number->setScale(kRangeScale);
        number->setColor(kAttackColour);
        info->addChild(number);
    }
    if (m_priceLabel)
        m_priceLabel->setString(std::to_string(skillUnlockCost(skill)));
}

void FailHintUnlockSkillView::buy() {
    Util::playSoundButtonPress();
    // Still 0 when no valid skill was set, and then there is nothing to buy.
    if (m_skill == 0)
        return;
    // A second purchase before the popup goes would buy the skill's next level.
    FailHintUnlockSkillManager::getInstance()->m_pendingUnlockSkill = m_skill;
    // Started after the pending skill is recorded, so the record is already in place whenever the
    // purchase completes.
    m_purchase.start(m_buyButton, "SDK_ID_UNLOCK_HERO", m_skill);
}

void FailHintUnlockSkillView::onEnter() {
    LayerColor::onEnter();
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void FailHintUnlockSkillView::onExit() {
    // Pairs with the notification in `onEnter`. Both are sent on scene entry and exit, so the
    // close button, the back key and a finished purchase need no code of their own for it.
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    LayerColor::onExit();
}

void FailHintUnlockSkillView::update(float) {
    // Polled before the flag is read, so a flag raised during the poll closes the view in the same
    // frame.
    m_purchase.poll();
    GlobalData* data = GlobalData::getInstance();
    if (!data->purchases.m_unlockHeroDoneForHint)
        return;
    // The flag lives in `GlobalData` and outlasts this view. Left set, it would close the next
    // offer on its first update. Removal comes last because it may free the view.
    data->purchases.m_unlockHeroDoneForHint = false;
    removeFromParent();
}

void FailHintUnlockSkillView::onKeyReleased(KeyCode key) {
    // `takeBackKey` is asked only when the key is Back, and the view stays if it returns false.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        removeFromParent();
}
