#include "menus/offers/LotteryView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/HeroTables.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/heroes/Hero.h"
#include "menus/LayerManager.h"
#include "menus/offers/SkillOfferArt.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace engine;

namespace {

constexpr int kLotteryFeature = 5;
constexpr int kShareReward = 10;
constexpr int kLevelShortTag = 101;
constexpr float kConfirmX = 378;
constexpr std::uint8_t kInfoDimming = 150;
constexpr float kShareSeconds = 0.2f;

/// Hero names on the skill card, by hero - 1.
constexpr std::array<const char*, 5> kSkillCardHeroNames{
    "LotteryFiend/jiesuojiemianfeilunshaonianziti2.png", "LotteryFiend/jiesuojiemiantunvlangziti2.png",
    "LotteryFiend/jiesuojiemianjitashouziti2.png", "LotteryFiend/jiesuojiemainmeishaonvlaladui2.png",
    "LotteryFiend/jiesuojiemianjinganglangziti2.png"};
/// The hero's element icon keeps its own proportions, by hero - 1.
constexpr std::array<Size, 5> kElementSizes{
    {{83.2f, 93.6f}, {90, 93.75f}, {100.8f, 86.8f}, {93.8f, 93.8f}, {98.55f, 83.7f}}};
constexpr std::array<const char*, 5> kLevelColourWords{"purple", "red", "yellow", "pink", "green"};

/// The hero's first skill is rank 1, its second 2, its third 3.
int rankOf(int skill) {
    return std::clamp((skill - 1) / kHeroCount + 1, 1, 3);
}

std::size_t heroIndex(int hero) {
    return static_cast<std::size_t>(std::clamp(hero, 1, kHeroCount) - 1);
}

template <class T = Node>
T* optional(Node* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->findDescendantByName(name)) : nullptr;
}

void setFrame(Node* parent, const char* name, const std::string& frame) {
    if (auto* image = optional<ui::ImageView>(parent, name))
        image->loadTexture(frame, ui::TextureSource::Frame);
    else if (auto* sprite = optional<Sprite>(parent, name))
        sprite->setSpriteFrame(frame);
}

void setText(Node* parent, const char* name, const std::string& text) {
    if (auto* label = optional<ui::TextWidget>(parent, name))
        label->setString(text);
}

void setShown(Node* parent, const char* name, bool shown) {
    if (Node* node = optional(parent, name))
        node->setVisible(shown);
}

void spinForever(Node* node, float secondsPerQuarter) {
    if (node)
        node->runAction(RepeatForever::create(RotateBy::create(secondsPerQuarter, 90)));
}

} // namespace

LotteryView::LotteryView() {
    GlobalData::getInstance()->sharing.m_lotteryShareArmed = true;
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kLevelArmature);
}

LotteryView::~LotteryView() {
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kLevelArmature);
    AnalyseManager::getInstance()->analyseBuy();
}

int LotteryView::skill() const {
    return m_data.empty() ? 0 : m_data.front();
}

void LotteryView::showView(const std::vector<int>& data) {
    m_data = data;
    GlobalData* record = GlobalData::getInstance();
    if (m_showType == kSkillObtained && record->getFiendLock(GlobalData::getHeroIDBySkillID(skill())))
        m_showType = kHeroObtained;
    const char* file = m_showType == kGiftList ? kGiftLayout : m_showType == kHeroObtained ? kHeroLayout : kSkillLayout;
    if (m_showType == kGiftList)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryView/Plist.plist");
    if (m_showType == kHeroObtained)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryFiend/Plist.plist");
    ui::LoadedLayout* layout = loadPopupLayout(file);
    m_root = layout ? layout->getChildByName("root") : nullptr;
    m_panel = m_root ? m_root->getChildByName("Image_bg") : nullptr;
    m_great = optional<ui::Button>(m_panel, "Button_great");
    if (!m_panel || !m_great) {
        logWarningf("Offers", "no reward card: %s cannot be used", file);
        return;
    }
    Util::popView(m_panel);

    m_share = optional<ui::Button>(m_panel, "Button_Share");
    if (m_share) {
        m_share->addClickEventListener([this](ui::Widget*) { share(); });
        setText(m_share, "BitmapFontLabel_reward", format("+%d", kShareReward));
        setShown(m_share, "Image_diamond", record->canGetShareRewards(ShareType::Lottery));
        const bool heroOrSkill = m_showType == kSkillObtained || m_showType == kHeroObtained;
        m_share->setVisible(heroOrSkill && record->sharing.m_shareButtonsShown);
    }
    if (m_showType != kSkillInfo) {
        ParticleSystem* sparks = ParticleSystem::create("juese.plist");
        sparks->setAutoRemoveOnFinish(true);
        const Size size = m_panel->getContentSize();
        sparks->setPosition(size.width / 2, m_showType == kGiftList ? size.height / 2 : size.height / 2 + 60);
        m_panel->addChild(sparks, 0);
    }
    m_great->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    if (auto* closeButton = optional<ui::Button>(m_panel, "Button_close"))
        closeButton->addClickEventListener([this](ui::Widget*) { close(); });
    if (m_showType != kGiftList)
        spinForever(optional(m_panel, "Image_light"), 0.5f);

    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logWarning("Offers", "no reward card: no running scene");
        return;
    }
    if (!getParent())
        scene->addChild(this, kZOrder, kTag);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");

    if (m_showType == kGiftList) {
        fillGiftList();
        return;
    }
    if (m_showType == kSkillInfo) {
        fillSkillInfo();
        return;
    }
    if (!record->sharing.m_shareButtonsShown)
        m_great->setPositionX(kConfirmX);
    fillSkillPanel(1, m_showType == kHeroObtained);
}

void LotteryView::fillGiftList() {
    const int amount = m_data.empty() ? 0 : m_data.front();
    const int picture = m_data.size() > 1 ? m_data[1] : 0;
    int row = 1;
    std::size_t title = 0;
    if (picture >= 4 && picture <= 5) {
        row = 2;
        title = 1;
    } else if (picture >= 1 && picture <= 2) {
        row = 3;
        title = 2;
    } else if (picture == 3) {
        row = 4;
        title = 2;
    }
    spinForever(optional(m_panel, "Image_light"), 2);
    setFrame(m_panel, "Sprite_get_title", std::string("LotteryView/") + lotteryTitlePic[title]);
    for (int each = 1; each <= 4; ++each) {
        Node* info = optional(m_panel, format("Sprite_get_info_%d", each).c_str());
        if (!info)
            continue;
        info->setVisible(each == row);
        setText(info, format("AtlasLabel_num_%d", each).c_str(), Util::toStirng(amount));
    }
    if (picture >= 6 && picture <= 10)
        setFrame(m_panel, "Sprite_get_info_1", "LotteryView/gift_yellow_package.png");
}

void LotteryView::addLevelEffect(int rank, int hero) {
    Node* element = optional(m_panel, "Image_skill");
    if (!element || rank < 2)
        return;
    const Size size = element->getContentSize();
    if (Armature* glow = Armature::create("skill_level_3")) {
        glow->setPosition(size.width / 2, size.height / 2);
        glow->play(format("skill_level_%d_%s", rank, kLevelColourWords[heroIndex(hero)]));
        element->addChild(glow, -1);
    }
    if (rank == 3) {
        ParticleSystem* sparks = ParticleSystem::create("LotteryFiend/skill_level_1.plist");
        sparks->setAutoRemoveOnFinish(true);
        sparks->setPosition(size.width / 2, size.height / 2);
        element->addChild(sparks);
    }
}

void LotteryView::fillSkillPanel(int level, bool heroPanel) {
    GlobalData* record = GlobalData::getInstance();
    const int id = skill();
    const int hero = GlobalData::getHeroIDBySkillID(id);
    const int type = record->getSkillType(id);
    const std::size_t index = heroIndex(hero);
    if (!heroPanel)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryFiend/Plist1.plist");
    m_panel->setCascadeColorEnabled(false);
    if (auto* icon = optional<ui::ImageView>(m_panel, "Image_jiesuojiemianshuiguotubiao")) {
        icon->loadTexture(format("ui_common/ui_element_%d.png", hero), ui::TextureSource::Frame);
        icon->setContentSize(kElementSizes[index]);
    }
    setFrame(m_panel, "Image_jiesuojiemianmingchneditu", SkillOfferArt::skillBackgroundPicture(hero));
    setFrame(m_panel, "Image_36",
             heroPanel ? std::string("ui_common/") + Hero_Name_Pic[index] : std::string(kSkillCardHeroNames[index]));
    setShown(m_panel, "Image_leaf", heroPanel);
    setFrame(m_panel, "Image_quanlity", lotteryGradePic[static_cast<std::size_t>(rankOf(id))]);
    setFrame(m_panel, "Image_skill_name", SkillOfferArt::skillNamePicture(type));
    if (!heroPanel) {
        if (Node* name = optional(m_panel, "Image_skill_name"))
            name->setColor(SkillOfferArt::skillNameTint(hero));
    }
    if (Node* element = optional(m_panel, "Image_skill")) {
        // The hero card too takes the element from the card's own sheet, where every skill element is drawn.
        setFrame(m_panel, "Image_skill", skillElementPicture(type, hero));
        element->setGlobalZOrder(1000);
        element->setLocalZOrder(100);
        if (element->getParent())
            element->getParent()->setLocalZOrder(100);
    }
    if (heroPanel) {
        if (Hero* figure = Hero::createHero(hero, 1)) {
            figure->setAnchorPoint({0.5f, 0.5f});
            figure->setPosition(360, hero == 2 || hero == 3 ? 520 : 500);
            figure->setGlobalZOrder(10000);
            figure->play("idle", Armature::Loop::Forever);
            m_panel->addChild(figure, 100);
        }
    } else {
        addLevelEffect(rankOf(id), hero);
    }
    setShown(m_panel, "nihaiweiyongyougaijinengzitihhh_2", false);
    setShown(m_panel, "Button_Get_the_button", false);
    setText(m_panel, "AtlasLabel_level", Util::toStirng(std::max(level, 1)));
    setText(m_panel, "AtlasLabel_attack", Util::toStirng(record->getConfigSkillData(id, std::max(level, 1)).Attack));
    const bool recolour = type == 1;
    setShown(m_panel, "Image_skill_around", recolour);
    setShown(m_panel, "Image_bomb", !recolour);
    const int grade = heroPanel || m_showType == kSkillObtained ? 0 : level / 5;
    const std::string range = Util::toStirng(SkillOfferArt::gradeValue(id, grade));
    const char* infoPicture = recolour ? "Image_skill_around" : "Image_bomb";
    setFrame(m_panel, infoPicture, SkillOfferArt::skillInfoPicture(type, hero));
    setText(m_panel, recolour ? "AtlasLabel_skill_around" : "AtlasLabel_bomb", range);
}

std::string LotteryView::skillElementPicture(int skillType, int hero) {
    return "LotteryFiend/a" + SkillOfferArt::skillElementPicture(skillType, hero);
}

void LotteryView::fillSkillInfo() {
    GlobalData* record = GlobalData::getInstance();
    const int id = skill();
    const int level = toReal(record->getSkillLevel(id));
    setOpacity(kInfoDimming);
    fillSkillPanel(level, false);
    m_buy = optional<ui::Button>(m_panel, "Button_Get_the_button");
    if (m_buy) {
        m_buy->addClickEventListener([this](ui::Widget* button) { clickBuySkillBtnCallback(button); });
        setShown(m_buy, "BitmapFontLabel_costRMB", game_version == 0);
        setShown(m_buy, "Image_cost_icon", game_version != 0);
        setShown(m_buy, "BitmapFontLabel_cost", game_version != 0);
        setText(m_buy, "BitmapFontLabel_cost", Util::toStirng(skillUnlockCost(id)));
        m_buy->setVisible(false);
    }
    m_great->setEnabled(true);
    m_great->setVisible(true);
    if (m_great->getChildByTag(kLevelShortTag))
        m_great->removeChildByTag(kLevelShortTag);
    if (level >= 1) {
        setShown(m_panel, "nihaiweiyongyougaijinengzitihhh_2", false);
        m_great->setPositionX(kConfirmX);
        return;
    }
    setShown(m_panel, "nihaiweiyongyougaijinengzitihhh_2", true);
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    if (guide->isSystemLevelEnough(kLotteryFeature, toReal(GRD_MAXLEVEL_ID))) {
        AnalyseManager::getInstance()->setTollType(TOLL_UNLOCK_SKILL);
        setFrame(m_great, "Image_text", "LotteryFiend/Hit_a_watermelon.png");
        if (m_buy) {
            m_buy->setVisible(game_version != 2);
            m_buy->setTag(id);
        }
        return;
    }
    m_great->setVisible(false);
    Label* shortText = Label::createWithSystemFont(guide->lotteryLevelShort, "Arial", 34);
    shortText->setColor({166, 113, 45});
    shortText->setAnchorPoint({0.5f, 0.5f});
    shortText->setPosition(360, m_great->getContentSize().height);
    if (m_great->getParent())
        m_great->getParent()->addChild(shortText, {}, kLevelShortTag);
}

void LotteryView::addBossLuckGift(const std::string& picture, std::function<void()> onClose) {
    m_giftPicture = picture;
    m_onOwnerClose = std::move(onClose);
    if (!m_panel)
        return;
    if (Sprite* gift = Sprite::createWithSpriteFrameName(picture)) {
        gift->setAnchorPoint({0.5f, 0.5f});
        gift->setPosition(310, 511);
        m_panel->addChild(gift, 1000);
    }
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist");
    fireworks->setAutoRemoveOnFinish(true);
    fireworks->setPosition(310, 700);
    m_panel->addChild(fireworks, 1000);
}

void LotteryView::closeCallback() {
    const RefPtr<LotteryView> keep(this);
    if (m_onOwnerClose) {
        if (m_great)
            m_great->setEnabled(false);
        // The results grant the luck prize; the card then closes as every popup does, so the screens beneath hear it.
        const std::function<void()> owner = std::exchange(m_onOwnerClose, nullptr);
        owner();
        BaseViewLayer::closeCallback();
        return;
    }
    NotificationCenter::getInstance()->postNotification(kDidRemoveLotteryViewNotification);
    const bool toLottery =
        m_showType == kSkillInfo && toReal(GlobalData::getInstance()->getSkillLevel(skill())) < 1 && !m_backKey;
    BaseViewLayer::closeCallback();
    if (toLottery)
        LayerManager::getInstance()->AddLotteryScene();
}

void LotteryView::close() {
    // A luck prize is granted however its card goes.
    if (m_onOwnerClose) {
        closeCallback();
        return;
    }
    NotificationCenter::getInstance()->postNotification(kDidRemoveLotteryViewNotification);
    BaseViewLayer::closeCallback();
}

void LotteryView::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || NewPlayerGuiderManager::getInstance()->isInGuiding() || !takeBackKey())
        return;
    m_backKey = true;
    closeCallback();
}

void LotteryView::clickBuySkillBtnCallback(ui::Widget* button) {
    Util::playSoundButtonPress();
    const int id = button ? button->getTag() : skill();
    FailHintUnlockSkillManager::getInstance()->m_pendingUnlockSkill = id;
    GlobalData::getInstance()->SDKBuy("SDK_ID_UNLOCK_HERO", id);
}

void LotteryView::share() {
    Util::playSoundButtonPress();
    if (m_great)
        m_great->setVisible(false);
    if (m_share)
        m_share->setVisible(false);
    GlobalData::getInstance()->captureScreen("");
    runAction(Sequence::create(DelayTime::create(kShareSeconds), CallFunc::create([this] {
                                   if (m_great)
                                       m_great->setVisible(true);
                                   if (m_share)
                                       m_share->setVisible(true);
                               })));
}
