// The pre-level popup's skill pickers: one page view per hero, a page per owned skill.

#include "menus/level_info/LevelInfoViewLayer.h"

#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Boxed.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "services/GameSound.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kIconScale = 0.8f;
constexpr float kLockScale = 0.95f;
// A fifth of full opacity, 51 of 255.
constexpr std::uint8_t kNeighbourOpacity = 51;
/// The skill element of a colour is its slot value + 8.
constexpr int kSkillElementOffset = 8;
/// Where the icons of the previous, the current and the next page stand: the distance from their page's top, so
/// the neighbours lean towards the page in view, and the distance from its left edge.
constexpr float kPreviousIconDepth = 226;
constexpr float kCurrentIconDepth = 123;
constexpr float kNextIconDepth = 10;
constexpr float kIconX = 59;

// The table holds the addresses of the slots, so each call reads the present value, also after a
// hero was unlocked during the run. A result of 0 means a locked hero, and a colour out of range
// gives the same.
int colourSlot(int colour) {
    static constexpr std::array<int*, kHeroCount> slots{&GRD_CURRENT_PURPLE, &GRD_CURRENT_RED, &GRD_CURRENT_GREEN,
                                                        &GRD_CURRENT_BLUE, &GRD_CURRENT_YELLOW};
    return colour >= 1 && colour <= kHeroCount ? *slots[static_cast<std::size_t>(colour - 1)] : 0;
}

} // namespace

// Looks the view up by its tag each time, because initSkillPageView replaces it at every opening
// and a kept pointer would go stale. Null for a colour out of range and before the first fill.
PageViewVertical* LevelInfoViewLayer::getSkillPageView(int colour) const {
    if (colour < 1 || colour > kHeroCount)
        return nullptr;
    const ui::Widget* bar = m_columns[static_cast<std::size_t>(colour - 1)].bar;
    return bar ? dynamic_cast<PageViewVertical*>(bar->getChildByTag(kPageViewTag)) : nullptr;
}

// Builds one hero's column from scratch: the card and background, then a page for each skill or
// the single lock page, then the listener, and last the scroll to the chosen skill.
void LevelInfoViewLayer::initSkillPageView(ui::Widget* bar, int colour) {
    if (!bar || colour < 1 || colour > kHeroCount)
        return;
    Column& column = m_columns[static_cast<std::size_t>(colour - 1)];
    bar->setUserObject(BoxedInt::create(colour));
    // The old view goes first; otherwise two views would lie in the bar under the same tag and
    // getSkillPageView could return the old one.
    if (bar->getChildByTag(kPageViewTag))
        bar->removeChildByTag(kPageViewTag);

    const Size barSize = bar->getContentSize();
    PageViewVertical* view = PageViewVertical::create();
    view->setTag(kPageViewTag);
    // Leaves a margin of 10 above and below: in a bar 260 high the view is 240 high and reaches
    // from 10 to 250.
    view->setViewSize({barSize.width, barSize.height - 20});
    view->setPosition(0, 10);
    // A quarter of the view's height, so 60 for a view 240 high.
    view->setCustomScrollThreshold(view->getContentSize().height / 4);
    bar->addChild(view, 0);

    GlobalData* data = GlobalData::getInstance();
    const int slot = colourSlot(colour);
    const PlayerData hero = data->getPlayerData(colour);
    if (auto* card = ui::findUnder<ui::ImageView>(m_panel, format("Image_fiend%d", colour))) {
        card->loadTexture(hero.cardPicture, ui::TextureSource::Frame);
        // The grade is used less one as an index, so it is held between 1 and the row's length:
        // grade 0 reads the first entry, a grade beyond the table reads the last.
        const int grade = std::clamp(hero.grade, 1, static_cast<int>(GCD_HERO_BATTREADY_SCALE[0].size()));
        // The table holds percentages, so an entry of 85 gives a scale of 0.85.
        card->setScale(static_cast<float>(GCD_HERO_BATTREADY_SCALE[colour - 1][grade - 1]) / 100);
        // Black turns the card of a locked hero into a silhouette.
        card->setColor(slot != 0 ? Color3B{255, 255, 255} : Color3B{0, 0, 0});
    }
    auto* background = ui::findUnder<ui::Widget>(m_panel, format("Image_hero_bg_%d", colour));
    if (background)
        background->setVisible(slot != 0);

    int first = 0;
    if (slot != 0) {
        // The rows are kept in the column because onSkillPageEvent finds the skill by page number.
        // Page and row must therefore keep the same order, and no row may be skipped in the loop.
        column.skills = data->getPlayerSkillData(colour);
        for (const Skill_Data& row : column.skills) {
            ui::Layout* page = view->createPage();
            Node* holder = Node::create();
            // A skill number without a picture of its own uses entry 0, which also keeps the index
            // inside the table.
            const int type = row.Skill >= 1 && row.Skill < static_cast<int>(Skill_Pic_Name.size()) ? row.Skill : 0;
            // The table entry is a format pattern that takes the element number, so slot value 2
            // asks for element 10.
            Sprite* icon = Sprite::createWithSpriteFrameName(format(Skill_Pic_Name[type], slot + kSkillElementOffset));
            icon->setScale(kIconScale);
            holder->setContentSize({icon->getContentSize().width, icon->getContentSize().height * 2});
            // The centre is only a starting place; pageViewAddUpDownSkillHint moves the holder
            // once a touch or turn is reported, and finds it and its icon by the two tags.
            holder->setPosition(page->getContentSize().width / 2, page->getContentSize().height / 2);
            holder->setTag(kHolderTag);
            icon->setTag(kIconTag);
            holder->addChild(icon);
            page->addChild(holder);
            view->addPage(page);
        }
        first = getSelectedSkillIndex(slot, column.skills);
    } else {
        // A locked hero: its lock, and no choice.
        column.skills.clear();
        ui::Layout* page = view->createPage();
        Sprite* lock = Sprite::createWithSpriteFrameName("ui_common/lock.png");
        lock->setPosition(page->getContentSize().width / 2, page->getContentSize().height / 2);
        lock->setScale(kLockScale);
        page->addChild(lock);
        view->addPage(page);
        // With a single page and nothing to choose, the view takes no touches.
        view->setEnabled(false);
    }
    // In colour order, as the index below is the colour less one.
    static constexpr std::array<void (LevelInfoViewLayer::*)(PageViewVertical*, PageViewVertical::EventType), 5>
        handlers{&LevelInfoViewLayer::pageViewPurpleSkillEvent, &LevelInfoViewLayer::pageViewRedSkillEvent,
                 &LevelInfoViewLayer::pageViewGreenSkillEvent, &LevelInfoViewLayer::pageViewBlueSkillEvent,
                 &LevelInfoViewLayer::pageViewYellowSkillEvent};
    const auto handler = handlers[static_cast<std::size_t>(colour - 1)];
    // Attached before the scroll below, so a turn which that scroll reports reaches
    // onSkillPageEvent and sets the markers and icons.
    view->addEventListener([this, handler](PageViewVertical* sender, PageViewVertical::EventType type) {
        (this->*handler)(sender, type);
    });
    view->scrollToPage(first);
}

// With rows of ids 11, 12 and 13 and a current skill of 12 the result is 1. A selected skill that
// is not among the rows gives the first page.
int LevelInfoViewLayer::getSelectedSkillIndex(int hero, const std::vector<Skill_Data>& skills) {
    const int selected = GlobalData::getInstance()->getPlayerData(hero).currentSkill;
    int index = 0;
    for (std::size_t row = 0; row < skills.size(); ++row) {
        if (skills[row].ID == selected)
            index = static_cast<int>(row);
    }
    return index;
}

void LevelInfoViewLayer::pageViewAddUpDownSkillHint(PageViewVertical* view, bool touching) {
    if (!view)
        return;
    const int page = view->getCurPageIndex();
    const Size size = view->getContentSize();
    // Pages without a holder (the lock page) are skipped, and so is a neighbour that does not exist.
    const auto place = [&](int index, float depth, std::uint8_t opacity) {
        ui::Layout* shown = view->getPage(index);
        Node* holder = shown ? shown->getChildByTag(kHolderTag) : nullptr;
        if (!holder)
            return;
        // Depth is measured from the top while positions count from the bottom, hence the
        // subtraction: in a view 240 high the current icon stands at 117.
        holder->setPosition(kIconX, size.height - depth);
        if (Node* icon = holder->getChildByTag(kIconTag))
            icon->setOpacity(opacity);
    };
    // While a finger is down the neighbours are as clear as the current icon, since they may be
    // turned to; once the page has settled they fade back.
    const std::uint8_t neighbours = touching ? 255 : kNeighbourOpacity;
    place(page - 1, kPreviousIconDepth, neighbours);
    place(page, kCurrentIconDepth, 255);
    place(page + 1, kNextIconDepth, neighbours);
}

void LevelInfoViewLayer::showCurrentSkillInfo(const Skill_Data& row) {
    // The turn in progress is counted only after this call, so counts 0 to 4 stay silent. That is
    // five turns, one for each column of a new popup, and the sixth is the first to show the
    // panel.
    if (m_pageTurns <= kQuietPageTurns)
        return;
    // A fade still running from the previous turn would go on pulling the opacity down, so it is
    // stopped before the panel is made opaque again.
    m_skillInfo->stopAllActions();
    m_skillInfo->setOpacity(255);
    const HeroID hero = GlobalData::getHeroIDBySkillID(row.ID);
    const std::size_t name = hero >= 1 && hero < static_cast<int>(heroNamePicp.size()) ? hero : 0;
    if (auto* colour = dynamic_cast<Sprite*>(m_skillInfo->getChildByName("Sprite_color_type")))
        colour->setSpriteFrame(format("element%d.png", hero));
    if (auto* heroName = dynamic_cast<ui::ImageView*>(m_skillInfo->getChildByName("Image_hero_name")))
        heroName->loadTexture(std::string("LevelInfoView/") + heroNamePicp[name], ui::TextureSource::Frame);
    if (auto* level = dynamic_cast<ui::TextWidget*>(m_skillInfo->getChildByName("BitmapFontLabel_fiend_level")))
        level->setString(Util::toStirng(row.Level));
    if (auto* attack = dynamic_cast<ui::TextWidget*>(m_skillInfo->getChildByName("BitmapFontLabel_fiend_attack")))
        attack->setString(Util::toStirng(row.Attack));
    // The panel fades out over three seconds and ends transparent, ready for the next turn.
    m_skillInfo->runAction(FadeOut::create(3));
}

// Shared by the five colour handlers. A touch only changes the icons; a finished turn updates the
// markers, stores the choice and counts the turn; other events are ignored.
void LevelInfoViewLayer::onSkillPageEvent(int colour, PageViewVertical* sender, PageViewVertical::EventType type) {
    if (colour < 1 || colour > kHeroCount || !sender)
        return;
    if (type == PageViewVertical::EventType::TouchBegan) {
        pageViewAddUpDownSkillHint(sender, true);
        return;
    }
    if (type != PageViewVertical::EventType::Turned)
        return;
    static constexpr std::array<const char*, kHeroCount> names{"pageViewPurpleSkillEvent", "pageViewRedSkillEvent",
                                                               "pageViewGreenSkillEvent", "pageViewBlueSkillEvent",
                                                               "pageViewYellowSkillEvent"};
    const auto index = static_cast<std::size_t>(colour - 1);
    const int page = sender->getCurPageIndex();
    engine::log("%s page = %d", names[index], page);
    pageViewAddUpDownSkillHint(sender, false);
    // The sound marks a real change only: it stays off for a colour's first page of the run, and
    // when a rebuilt view scrolls back to the page shown last.
    if (lastPage[index] != -1 && lastPage[index] != page)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_FiendSelector.ogg");
    lastPage[index] = page;
    const Column& column = m_columns[index];
    // Of three pages the first shows only the down marker, the second both and the last only the
    // up marker. The lone lock page shows neither.
    column.up->setVisible(page > 0);
    column.down->setVisible(page + 1 != sender->getPageCount());
    // A locked hero has one page but no rows, so page 0 fails this test and no skill is shown or
    // stored.
    if (page >= 0 && page < static_cast<int>(column.skills.size())) {
        const Skill_Data& row = column.skills[static_cast<std::size_t>(page)];
        showCurrentSkillInfo(row);
        // The choice is stored with each turn, so closing the popup without starting keeps it.
        GlobalData::getInstance()->setHeroCurrentSkill(row.ID);
    }
    ++m_pageTurns;
}

// This and the four handlers below only add their colour number, which is the column index plus
// one.
void LevelInfoViewLayer::pageViewPurpleSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type) {
    onSkillPageEvent(1, sender, type);
}

void LevelInfoViewLayer::pageViewRedSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type) {
    onSkillPageEvent(2, sender, type);
}

void LevelInfoViewLayer::pageViewGreenSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type) {
    onSkillPageEvent(3, sender, type);
}

void LevelInfoViewLayer::pageViewBlueSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type) {
    onSkillPageEvent(4, sender, type);
}

void LevelInfoViewLayer::pageViewYellowSkillEvent(PageViewVertical* sender, PageViewVertical::EventType type) {
    onSkillPageEvent(5, sender, type);
}
