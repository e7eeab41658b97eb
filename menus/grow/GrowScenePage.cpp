/*
 * Draws one hero's page from the player record and the selected skill. `setGrowPage` first hides
 * the optional parts, stops early for a locked hero, and otherwise fills in figure, skill values,
 * prices and stages. On the way it calls `updateNextLevelInfo` for the comparison with the next
 * level, and it ends with `showMilestones`, which has the last word on the buttons at the top
 * level. Pages are redrawn in place many times, so each step must give the same result when it is
 * repeated.
 */
#include "menus/grow/GrowScene.h"

#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "level/heroes/Hero.h"
#include "menus/offers/LotteryView.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr Color3B kDark{50, 50, 50};
// At or above this height the title counts as already raised; `updateNextLevelInfo` keeps no flag
// for it.
constexpr float kRaisedTitleY = 160;
// Beyond this x the titles count as already moved right for the top level.
constexpr float kNarrowTitleX = 93;

Node* find(const Node* page, const std::string& name) {
    Node* found = page ? page->findDescendantByName(name) : nullptr;
    if (page && !found)
        logWarningf("Growth", "%s has no %s; that step is skipped", GrowScene::kPageLayout, name.c_str());
    return found;
}

void show(const Node* page, const std::string& name, bool visible) {
    if (Node* node = find(page, name))
        node->setVisible(visible);
}

// A node that exists but is no text widget is left alone without a log line.
void setText(const Node* page, const std::string& name, const std::string& text) {
    if (auto* label = dynamic_cast<ui::TextWidget*>(find(page, name)))
        label->setString(text);
}

} // namespace

// The hero comes from the page's tag, and a tag outside 1 to 5 is refused because it indexes
// several tables below. `animate` affects only the progress bar.
void GrowScene::setGrowPage(Node* page, bool animate) {
    if (!page)
        return;
    const int hero = page->getTag();
    if (hero < 1 || hero > kHeroCount)
        return;
    GlobalData* data = GlobalData::getInstance();
    const PlayerData player = data->getPlayerData(hero);
    Node* leaf = find(page, "Image_leaf_big");
    if (leaf) {
        // Drops the figure or card of the previous draw, and the tint is reset because a locked
        // hero leaves the leaf dark.
        leaf->removeAllChildren();
        leaf->setColor(colors::White);
    }
    if (auto* name = dynamic_cast<ui::TextWidget*>(find(page, "Label_hero_name"))) {
        name->removeAllChildren();
        // The name is a picture; the label only serves as its holder, so its text is blanked.
        name->setString(" ");
        Sprite* picture =
            Sprite::createWithSpriteFrameName(std::string("ui_common/") + Hero_Name_Pic[static_cast<size_t>(hero - 1)]);
        picture->setPosition(name->getContentSize().center());
        name->addChild(picture);
    }
    // Hidden by default; `showMilestones` may bring it back at the top level.
    show(page, "Button_Share", false);
    for (const char* hidden : {"Image_upgrade_bar", "Button_hero_info", "Image_skill_bg", "Image_cost_bg"})
        show(page, hidden, false);
    for (int stage = 1; stage <= 5; ++stage)
        show(page, format("Image_stage_0%d", stage), false);

    // A locked hero shows a blackened card on a dark leaf. Returning here leaves the parts hidden
    // above as they are, and no skill is looked up.
    if (data->getFiendLock(hero)) {
        if (leaf) {
            Sprite* card = Sprite::createWithSpriteFrameName(player.cardPicture);
            card->setColor(colors::Black);
            card->setScale(2.0f);
            card->setPosition(GCD_GROWSCENE_PIC_POS[static_cast<size_t>(hero - 1)]);
            leaf->addChild(card);
            leaf->setColor(kDark);
        }
        show(page, "Button_A_key_full_level_button", false);
        show(page, "Button_upgrade", false);
        return;
    }
    const int highest = toReal(player.highestLevel);
    if (leaf) {
        if (Hero* figure = Hero::createHero(hero, highest)) {
            // Five levels make one grade, capped at the last position in the table: highest level
            // 12 gives 12 / 5 = 2.
            const size_t grade = static_cast<size_t>(std::min(highest / 5, kGradeCount - 1));
            figure->setPosition(GCD_GROWSCENE_ARMATURE_POS[static_cast<size_t>(hero - 1)][grade]);
            figure->play(Hero::kIdle);
            leaf->addChild(figure, {}, kFigureTag);
        }
    }
    for (const char* shown : {"Button_A_key_full_level_button", "Button_upgrade", "Image_skill_bg", "Image_upgrade_bar",
                              "Button_hero_info"})
        show(page, shown, true);
    if (auto* info = dynamic_cast<ui::Widget*>(find(page, "Button_hero_info"))) {
        // Captures the hero and not the skill, so the card shows whichever skill is selected at
        // the time of the click.
        info->addClickEventListener([hero](ui::Widget*) {
            GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
            if (LotteryView* card = LotteryView::create()) {
                card->setShowType(LotteryView::kSkillInfo);
                card->showView({currentSelectSkill[static_cast<size_t>(hero - 1)], 0});
            }
        });
    }
    showSkillButtons(page, hero);

    const int skill = currentSelectSkill[static_cast<size_t>(hero - 1)];
    const int level = toReal(data->getSkillLevel(skill));
    const Skill_Data row = data->getConfigSkillData(skill, level);
    const int type = data->getSkillType(skill);
    static constexpr const char* kTitles[] = {"null", "chengzhangjeimainbianhuanfangkuaiziti.png",
                                              "fangweizhandanzitidg.png", "chengzhangjiemianteshujinengziti.png",
                                              "chengzhangjeimainshupaizhadanziti.png"};
    // Types 1 to 4 have a title; entry 0 only fills the place so that the type can index the list
    // directly.
    if (auto* title = dynamic_cast<ui::ImageView*>(find(page, "Image_skill_title")); title && type >= 1 && type <= 4)
        title->loadTexture(std::string("grow/") + kTitles[type], ui::TextureSource::Frame);
    setText(page, "AtlasLabel_skill_level", Util::toStirng(level));
    // A skill without a row shows no attack and offers no upgrade.
    const bool hasRow = row.ID != 0;
    setText(page, "AtlasLabel_attack", Util::toStirng(hasRow ? row.Attack : 0));
    updateNextLevelInfo(page);
    const bool canPay =
        hasRow && toReal(data->getCoinYellow()) >= row.Yellow && toReal(data->getCoinBlue()) >= row.Blue;
    show(page, "Image_chengzhangjiemianzunashitubiao", canPay);
    showUpgradeMarkers(page, hero);

    if (auto* bar = dynamic_cast<ui::LoadingBar*>(find(page, "ProgressBar_a_progress_bar"))) {
        const float target = getProcessByLevel(level);
        if (!animate) {
            bar->setPercent(target);
        } else {
            const float from = bar->getPercent();
            // Ten even steps, 0.1 seconds apart, the first without delay and the last after 0.9
            // seconds. From level 5 to 6 the bar goes from 33 to 36.5 in steps of 0.35. The last
            // step lands on `target`.
            for (int k = 1; k <= 10; ++k) {
                const float percent = from + (target - from) * static_cast<float>(k) / 10;
                bar->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(k - 1)),
                                                CallFunc::create([bar, percent] { bar->setPercent(percent); })));
            }
        }
    }
    for (int stage = 1; stage <= 5; ++stage) {
        auto* picture = dynamic_cast<ui::ImageView*>(find(page, format("Image_stage_0%d", stage)));
        if (!picture)
            continue;
        picture->setVisible(true);
        picture->loadTexture(format(Hero_Pic_Name[static_cast<size_t>(hero - 1)], stage), ui::TextureSource::Frame);
        // Stages above the hero's grade appear as black shapes: with grade 2, stages 1 and 2 are
        // in colour and 3 to 5 are black.
        picture->setColor(stage > player.grade ? colors::Black : colors::White);
    }
    setText(page, "BitmapFontLabel_Growing_Numbers1", Util::toStirng(row.Yellow));
    setText(page, "BitmapFontLabel_Growing_Numbers1_0", Util::toStirng(row.Blue));
    if (auto* upgrade = dynamic_cast<ui::Widget*>(find(page, "Button_upgrade"))) {
        upgrade->addClickEventListener([this, page](ui::Widget*) { upgradeCallback(page); });
        upgrade->setVisible(hasRow);
    }
    if (auto* full = dynamic_cast<ui::Widget*>(find(page, "Button_A_key_full_level_button"))) {
        full->addClickEventListener([this, page](ui::Widget*) { upgradeToFullCallback(page); });
        full->setVisible(game_version != 2);
    }
    // Must stay last, because at the top level it hides buttons that the lines above have just
    // shown.
    showMilestones(page, level);
}

// Each milestone shows either its reached picture or its number. At level 12 the pictures for 5
// and 10 appear, and the numbers for 15 and 20.
void GrowScene::showMilestones(Node* page, int level) {
    for (const int milestone : {5, 10, 15, 20}) {
        show(page, format("Image_level_up_to_%d", milestone), level >= milestone);
        show(page, format("AtlasLabel_skill_level_%d", milestone), level < milestone);
    }
    if (level < kMaxSkillLevel)
        return;
    for (const char* hidden : {"Button_upgrade", "Button_A_key_full_level_button", "Image_cost_bg"})
        show(page, hidden, false);
    show(page, "Button_Share", GlobalData::getInstance()->sharing.m_shareButtonsShown);
}

// Fills in the next level's values and shifts the rows to suit. The page must not be null and its
// tag must be a hero from 1 to 5, as `setGrowPage` has checked.
void GrowScene::updateNextLevelInfo(Node* page) {
    const int hero = page->getTag();
    const int skill = currentSelectSkill[static_cast<size_t>(hero - 1)];
    GlobalData* data = GlobalData::getInstance();
    const int level = toReal(data->getSkillLevel(skill));
    // Capped so that the top level looks up its own row and not one beyond it. The level text
    // below is not capped, but it is hidden at the top.
    const Skill_Data next = data->getConfigSkillData(skill, std::min(level + 1, kMaxSkillLevel));
    setText(page, "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi", Util::toStirng(level + 1));
    setText(page, "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi_0", Util::toStirng(next.Attack));

    static constexpr const char* kLevelRow[] = {"Image_skill_level_title", "AtlasLabel_skill_level",
                                                "Image_chenghznagjiemiandengjijiantou",
                                                "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi"};
    static constexpr const char* kAttackRow[] = {"Image_attack_title", "AtlasLabel_attack",
                                                 "Image_chenghznagjiemianggongjilijiantou",
                                                 "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi_0"};
    Node* title = find(page, "Image_skill_level_title");
    if (!title)
        return;
    // Moves both rows by an offset from where they stand, so it may run only when the state
    // changes; the height tests below see to that.
    const auto moveRows = [&](Vec2 offset) {
        for (const auto* row : {kLevelRow, kAttackRow}) {
            for (int k = 0; k < 4; ++k) {
                if (Node* node = find(page, row[k]))
                    node->setPosition(node->getPosition() + offset);
            }
        }
    };
    // Before a fifth level the hint takes the rows' place, so they stand 20 higher.
    const bool beforeStage = level % 5 == 4;
    // True at levels 4, 9, 14 and 19.
    show(page, "Image_2", beforeStage);
    // The title's height tells whether the rows are already up, so a second draw at the same level
    // moves nothing. A title at 145 goes to 165 and later back to 145. This works only if the
    // layout places it from 140 up to just below 160.
    if (beforeStage && title->getPositionY() < kRaisedTitleY)
        moveRows({0, 20});
    else if (!beforeStage && title->getPositionY() >= kRaisedTitleY)
        moveRows({0, -20});

    // There is no next level to compare with at the top, so the arrows and next values go.
    const bool top = level >= kMaxSkillLevel;
    for (const char* name :
         {"Image_chenghznagjiemiandengjijiantou", "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi",
          "Image_chenghznagjiemianggongjilijiantou", "BitmapFontLabel_chengzhnagjiemiandengjihoumianshuzi_0"})
        show(page, name, !top);
    const auto moveTitles = [&](float dx) {
        for (const char* name :
             {"Image_skill_level_title", "AtlasLabel_skill_level", "Image_attack_title", "AtlasLabel_attack"}) {
            if (Node* node = find(page, name))
                node->setPositionX(node->getPositionX() + dx);
        }
    };
    // The freed space is used by moving the titles 30 to the right, with the x position as the
    // memory this time: 80 becomes 110, and 110 returns to 80 for a skill below the top. The
    // layout's x must lie above 63 and no higher than 93.
    if (top && title->getPositionX() <= kNarrowTitleX)
        moveTitles(30);
    else if (!top && title->getPositionX() > kNarrowTitleX)
        moveTitles(-30);
}
