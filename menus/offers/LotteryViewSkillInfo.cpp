// The skill information card of the reward card: a hero's skill with its rank, level, attack and reach, and for a
// skill not owned yet the way to it (the lottery, or an unlock for diamonds).
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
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
#include "engine/ui/Widgets.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/offers/LotteryView.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

// The feature number handed to the guide's level check, both when the card is built and when
// confirm is pressed.
constexpr int kLotteryFeature = 5;
constexpr int kLevelShortTag = 101;
constexpr float kOwnedConfirmX = 378;
// Like the tables of icon sizes, name colours and effect colours below, ordered by hero and read
// at hero - 1: hero 3 takes entry 2.
constexpr std::array<const char*, 5> kHeroNames{
    "jiesuojiemianfeilunshaonianziti2.png", "jiesuojiemiantunvlangziti2.png", "jiesuojiemianjitashouziti2.png",
    "jiesuojiemainmeishaonvlaladui2.png", "jiesuojiemianjinganglangziti2.png"};
constexpr std::array<const char*, 3> kRanks{"LotteryFiend/sputongzitijgag.png", "LotteryFiend/sgaojigg.png",
                                            "LotteryFiend/xiyouzitidgadg.png"};
constexpr std::array<Size, 5> kIconSizes{Size{83.2f, 93.6f}, Size{90, 93.75f}, Size{100.8f, 86.8f}, Size{93.8f, 93.8f},
                                         Size{98.55f, 83.7f}};
constexpr std::array<Color3B, 5> kNameColours{Color3B{252, 169, 254}, Color3B{255, 161, 148}, Color3B{255, 229, 121},
                                              Color3B{255, 167, 190}, Color3B{174, 244, 115}};
constexpr std::array<const char*, 5> kEffectColours{"purple", "red", "yellow", "pink", "green"};
// Read at the skill type itself, 1 to 4, so entry 0 is only a filler. The number put in is hero +
// 8: type 2 of hero 1 gives "aelement9_b.png".
constexpr std::array<const char*, 5> kSkillElements{"", "aelement%d_c.png", "aelement%d_b.png", "aelement%d_w.png",
                                                    "aelement%d_h.png"};
constexpr Color3B kLevelShortColour{166, 113, 45};

/// How far a skill reaches, by its group and its level's band of five.
int reachOf(int skill, int level) {
    static constexpr int kReach[3][5] = {{8, 12, 16, 20, 24}, {5, 7, 9, 11, 13}, {4, 8, 12, 16, 20}};
    int group = 1;
    // Skills not named here stay in group 1. Skill 7 at level 12 is in group 1, band 12 / 5 = 2,
    // and reaches 9. Levels 0 to 4 share the first band, and the clamp keeps levels of 20 and more
    // in the last.
    if (skill == 1 || skill == 5 || skill == 8 || skill == 9 || skill == 12)
        group = 0;
    else if (skill == 6 || skill == 13)
        group = 2;
    return kReach[group][std::clamp(level / 5, 0, 4)];
}

// Gives null for a null card, an unknown name or a widget of another type, so the helpers below
// skip a part the layout lacks.
template <class T = Node>
T* part(Node* card, const char* name) {
    return dynamic_cast<T*>(card ? card->findDescendantByName(name) : nullptr);
}

// `frame` is looked up as a sprite frame, not as a file. The picture is also made visible,
// whatever the layout or an earlier `show` set.
void showPicture(Node* card, const char* name, const std::string& frame) {
    if (auto* picture = part<ui::ImageView>(card, name)) {
        picture->loadTexture(frame, ui::TextureSource::Frame);
        picture->setVisible(true);
    }
}

void setText(Node* card, const char* name, const std::string& text) {
    if (auto* label = part<ui::TextWidget>(card, name))
        label->setString(text);
}

void show(Node* card, const char* name, bool visible) {
    if (Node* node = card ? card->findDescendantByName(name) : nullptr)
        node->setVisible(visible);
}

} // namespace

bool LotteryView::showSkillInfo() {
    const int skill = m_data.front();
    const HeroID hero = GlobalData::getHeroIDBySkillID(skill);
    // The tables below are indexed without further checks, so both numbers must be in range before
    // `index` is formed; hero 0 would wrap round to a huge index.
    if (skill < 1 || skill > 15 || hero < 1 || hero > 5)
        return false;
    const auto index = static_cast<size_t>(hero - 1);
    GlobalData* data = GlobalData::getInstance();
    // Lighter than the 200 that `init` gave the backdrop.
    setOpacity(150);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryFiend/Plist.plist");
    ui::LoadedLayout* layout = ui::loadScreenLayout(kSkillLayout);
    Node* card = layout ? layout->findDescendantByName("Image_bg") : nullptr;
    if (!card)
        return false;
    addChild(layout);
    Util::popView(card);

    const int level = toReal(data->getSkillLevel(skill));
    // A skill not owned has a level below 1 but is presented with the figures of level 1. `level`
    // itself is kept, as it decides further down whether the skill is owned.
    const int shown = std::max(level, 1);
    const int type = data->getSkillType(skill);
    // Five skills to a rank: 1 to 5 give rank 1, 6 to 10 rank 2, 11 to 15 rank 3. Skill 10 gives 9
    // / 5 + 1 = 2.
    const int rank = (skill - 1) / 5 + 1;
    showPicture(card, "Image_jiesuojiemianshuiguotubiao", format("ui_common/ui_element_%d.png", hero));
    if (auto* icon = part<ui::ImageView>(card, "Image_jiesuojiemianshuiguotubiao"))
        icon->setContentSize(kIconSizes[index]);
    showPicture(card, "Image_jiesuojiemianmingchneditu", skillBgPic[index]);
    showPicture(card, "Image_36", std::string("LotteryFiend/") + kHeroNames[index]);
    show(card, "Image_leaf", false);
    showPicture(card, "Image_quanlity", kRanks[static_cast<size_t>(rank - 1)]);
    if (type >= 1 && type <= 4) {
        showPicture(card, "Image_skill_name",
                    std::string("LotteryFiend/") + Skill_Name_Pic[static_cast<size_t>(type - 1)]);
        showPicture(card, "Image_skill", "LotteryFiend/" + format(kSkillElements[static_cast<size_t>(type)], hero + 8));
    }
    if (Node* name = card->findDescendantByName("Image_skill_name"))
        name->setColor(kNameColours[index]);
    // A quarter turn each half second, so a full turn takes two seconds.
    if (Node* light = card->findDescendantByName("Image_light"))
        light->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    // Rank 1 has no effect. Rank 2 gets an animation behind the skill picture, and rank 3 gets
    // sparks as well. They are added to the picture's parent because its position is in that
    // parent's coordinates. A rank 2 skill of hero 2 plays "skill_level_2_red".
    if (Node* element = card->findDescendantByName("Image_skill"); element && rank >= 2) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo("LotteryFiend/skill_level_3/skill_level_3.ExportJson");
        if (Armature* effect = Armature::create("skill_level_3")) {
            effect->play(format("skill_level_%d_%s", rank, kEffectColours[index]));
            effect->setPosition(element->getPosition());
            element->getParent()->addChild(effect, -1);
        }
        if (rank == 3) {
            ParticleSystem* sparks = ParticleSystem::create("LotteryFiend/skill_level_1.plist");
            sparks->setAutoRemoveOnFinish(true);
            sparks->setPosition(element->getPosition());
            element->getParent()->addChild(sparks);
        }
    }
    setText(card, "AtlasLabel_level", std::to_string(shown));
    setText(card, "AtlasLabel_attack", std::to_string(data->getConfigSkillData(skill, shown).Attack));
    // Type 1 describes its reach in one part of the card and the other types in another, so one is
    // hidden whenever the other shows.
    const bool recolours = type == 1;
    show(card, "Image_skill_around", recolours);
    show(card, "Image_bomb", !recolours);
    if (recolours) {
        // This table is read at the hero number itself, not at hero - 1, and the one for types 2
        // to 4 at the type itself.
        showPicture(card, "Image_skill_around",
                    std::string("LotteryFiend/") + skillType1_Info[static_cast<size_t>(hero)]);
        setText(card, "AtlasLabel_skill_around", std::to_string(reachOf(skill, level)));
    } else if (type >= 2 && type <= 4) {
        showPicture(card, "Image_bomb", std::string("LotteryFiend/") + skillTypeOther_Info[static_cast<size_t>(type)]);
        setText(card, "AtlasLabel_bomb", std::to_string(reachOf(skill, level)));
    }

    show(card, "Button_Share", false);
    auto* confirm = part<ui::Button>(card, "Button_great");
    auto* buy = part<ui::Button>(card, "Button_Get_the_button");
    if (auto* close = part<ui::Button>(card, "Button_close"))
        close->addClickEventListener([this](ui::Widget*) { this->close(); });
    // Hidden at first; it comes back only for a skill not owned, once the lottery's level is
    // reached. The handler holds just the skill number, not the card.
    if (buy) {
        buy->setVisible(false);
        buy->addClickEventListener([skill](ui::Widget*) {
            Util::playSoundButtonPress();
            // Noted before the purchase starts, because a purchase paid inside the game can be
            // over by the time `SDKBuy` returns.
            FailHintUnlockSkillManager::getInstance()->m_pendingUnlockSkill = skill;
            GlobalData::getInstance()->SDKBuy("SDK_ID_UNLOCK_HERO", skill);
        });
        // Edition 0 shows the money price, the others the diamond cost with its icon.
        const bool diamonds = game_version != 0;
        show(buy, "BitmapFontLabel_costRMB", !diamonds);
        show(buy, "Image_cost_icon", diamonds);
        show(buy, "BitmapFontLabel_cost", diamonds);
        setText(buy, "BitmapFontLabel_cost", std::to_string(skillUnlockCost(skill)));
        setText(buy, "BitmapFontLabel_costRMB", data->getLocalString("SDK_ID_UNLOCK_HERO", 2));
    }
    if (confirm) {
        confirm->setEnabled(true);
        confirm->setVisible(true);
        if (confirm->getChildByTag(kLevelShortTag))
            confirm->removeChildByTag(kLevelShortTag);
        confirm->addClickEventListener([this](ui::Widget*) { confirmSkillInfo(false); });
    }
    // Not owned yet. With the lottery's level reached, confirm leads to the lottery and the buy
    // button may show; below it, both are hidden and a text tells the player to wait.
    if (level < 1) {
        show(card, "nihaiweiyongyougaijinengzitihhh_2", true);
        const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
        if (guide->isSystemLevelEnough(kLotteryFeature, toReal(GRD_MAXLEVEL_ID))) {
            AnalyseManager::getInstance()->setTollType(TOLL_UNLOCK_SKILL);
            if (confirm) {
                // The confirm button now leads to the lottery.
                confirm->setTitleText("");
                showPicture(confirm, "Image_text", "LotteryFiend/Hit_a_watermelon.png");
            }
            if (buy) {
                // Edition 2 offers no direct unlock, so its card leads to the lottery only.
                buy->setVisible(game_version != 2);
                buy->setTag(skill);
            }
        } else if (confirm) {
            confirm->setVisible(false);
            Label* wait = Label::createWithSystemFont(guide->lotteryLevelShort, "Arial", 34);
            wait->setColor(kLevelShortColour);
            // Centred across the parent, at a height equal to the confirm button's own height.
            wait->setPosition(confirm->getParent()->getContentSize().width / 2, confirm->getContentSize().height);
            confirm->getParent()->addChild(wait, {}, kLevelShortTag);
        }
    } else {
        show(card, "nihaiweiyongyougaijinengzitihhh_2", false);
        // The buy button stays hidden for an owned skill, so confirm is moved to a place of its
        // own.
        if (confirm)
            confirm->setPositionX(kOwnedConfirmX);
    }

    Scene* scene = Director::getInstance()->getRunningScene();
    // Checked before the count is raised, so a card that cannot be shown is never counted.
    if (!scene)
        return false;
    if (!getParent())
        scene->addChild(this, kZOrder);
    // The count, the flag and the notification belong together: `close` or the destructor lowers
    // the count and posts the closing notification only if the flag is set.
    ++data->map.m_openPopupCount;
    m_countedAsPopup = true;
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    return true;
}

void LotteryView::confirmSkillInfo(bool byBackKey) {
    // Ownership is read again from the record, so a skill gained while the card was open just
    // closes it. Empty data count as not owned. The back key closes in every case, and so does
    // confirm while the lottery's level is not reached.
    const bool owned = !m_data.empty() && toReal(GlobalData::getInstance()->getSkillLevel(m_data.front())) >= 1;
    if (owned || byBackKey ||
        !NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kLotteryFeature, toReal(GRD_MAXLEVEL_ID))) {
        close();
        return;
    }
    // The lottery's screen switch takes the card with it.
    Util::playSoundButtonPress();
    LayerManager::getInstance()->AddLotteryScene();
}
