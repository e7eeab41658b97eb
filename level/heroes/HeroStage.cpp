/*
 * Runs the strip of up to five hero figures in a level, one per colour, each with a light, a skill
 * bar and an information panel. `init` makes the lights once, and `initHeros` then clears the
 * strip and places the figures, bars and panels from the slots, so it can run again for a new
 * line-up. The per-colour arrays are indexed by colour minus one and hold null where a slot is
 * empty, which the other methods check before they act on a figure. Play mode and level number
 * come from the owner, and they decide whether energy and information are shown at all.
 */
#include "level/heroes/HeroStage.h"

#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kMessageLayout = "heromessage.csb";
constexpr const char* kSelectSound = "sound/ogg/SFX_FiendSelector.ogg";
constexpr float kLightScale = 1.25f;
/// The strip is laid out for a screen this wide and centred on wider ones.
constexpr float kDesignWidth = 720;
/// Where each colour's figure stands, before its grade's offset.
constexpr std::array<float, kColorCount> kBaseX{90, 231, 360, 484, 637};
/// The lantern dungeon plays with the red hero alone, in the middle.
constexpr float kLanternRedBaseX = 360;
/// The figure's feet stand this far below the middle of the screen.
constexpr float kFeetBelowMiddle = 20;
/// The guide's feature that opens the energy preview and the information.
constexpr int kHeroNoticeFeature = 4;

// The colour is used as an index without a check, so it must be 1 to 5.
float skillOffsetX(int colour) {
    const std::array offsets{SKILL1_POS_X, SKILL2_POS_X, SKILL3_POS_X, SKILL4_POS_X, SKILL5_POS_X};
    return offsets[colour - 1];
}

Vec2 lightOffset(int colour) {
    const std::array heights{SKILL1_LIGHT_POS_Y, SKILL2_LIGHT_POS_Y, SKILL3_LIGHT_POS_Y, SKILL4_LIGHT_POS_Y,
                             SKILL5_LIGHT_POS_Y};
    // Purple's light sits a little to the right of its figure.
    return {colour == ElementId::Purple ? 10.0f : 0.0f, heights[colour - 1]};
}

// A label the panel lacks is skipped without a log line, and the rest of the panel is still filled
// in.
void setText(Node* panel, const std::string& name, int value) {
    if (auto* text = ui::findUnder<ui::TextWidget>(panel, name))
        text->setString(Util::toStirng(value));
}

} // namespace

bool HeroStage::init(HeroStageOwner& owner) {
    // Kept as a plain pointer and asked again on later calls, so the owner has to outlive the
    // stage.
    m_owner = &owner;
    for (int colour = 1; colour <= kColorCount; ++colour) {
        Sprite* light = Sprite::createWithSpriteFrameName(format("herolight_%d.png", colour));
        light->setVisible(false);
        light->setScale(kLightScale);
        addChild(light);
        // The lights belong to the stage and not to a figure: `clearHeroes` hides them but keeps
        // them, and `placeHero` moves them to the new figure.
        m_lights[colour - 1] = light;
    }
    m_heroes = {};
    m_skillbars = {};
    m_messagePanels = {};
    m_messagesShown = false;
    return true;
}

void HeroStage::initHeros(const std::vector<int>& slots) {
    if (slots.size() != kColorCount)
        logWarningf("HeroStage", "%zu hero slots instead of %d; the missing ones stay empty", slots.size(),
                    kColorCount);
    clearHeroes();
    // The panels are taken out of this tree one by one; it goes at the end of the frame.
    Node* panels = ui::loadLayout(kMessageLayout);
    for (int colour = 1; colour <= kColorCount; ++colour) {
        // A slot holds either 0 for nobody or the hero of its own colour. With {1, 0, 3, 4, 5}
        // colour 2 stays empty; with {2, 1, 3, 4, 5} colours 1 and 2 both do. A short list counts
        // as zeros at its end, and entries past the fifth are ignored.
        const int slot = static_cast<size_t>(colour) <= slots.size() ? slots[colour - 1] : 0;
        if (slot != 0 && slot != colour) {
            logWarningf("HeroStage", "colour slot %d holds hero %d; it stays empty", colour, slot);
            continue;
        }
        placeHero(colour, slot, panels);
    }
}

void HeroStage::clearHeroes() {
    for (int colour = 1; colour <= kColorCount; ++colour) {
        for (Node* node :
             {static_cast<Node*>(getHero(colour)), static_cast<Node*>(getSkillbar(colour)), getMessagePanel(colour)}) {
            if (node)
                node->removeFromParent();
        }
        // A light may still be turning from `noticeHeroReadyFight`; without this the rotation
        // would carry over to the next figure.
        m_lights[colour - 1]->stopAllActions();
        m_lights[colour - 1]->setVisible(false);
    }
    // Removal from the stage can destroy the nodes, so the pointers must not be kept.
    m_heroes = {};
    m_skillbars = {};
    m_messagePanels = {};
}

void HeroStage::placeHero(int colour, int slot, Node* panels) {
    const PlayerData record = GlobalData::getInstance()->getPlayerData(colour);
    Hero* hero = Hero::createHero(slot, toReal(record.highestLevel));
    // This is also how a slot of 0 ends: there is no figure for it, so the colour gets no bar and
    // no panel either.
    if (!hero)
        return;
    // Has to come before the energy cap and the skill type are read below, since both come from
    // this record.
    hero->data = record;

    const Size visible = Director::getInstance()->getVisibleSize();
    // Half of the width beyond 720, so a screen 960 wide shifts the strip by 120 and the first
    // figure stands at 120 + 90 = 210 plus its row's offset.
    const float offsetX = (visible.width - kDesignWidth) * 0.5f;
    // Keeps the row index inside the table: a grade of 0 uses the first row, one above
    // `kGradeCount` the last.
    const int grade = std::clamp(record.grade, 1, kGradeCount);
    const HeroPlacement& row = heroPlacements(colour)[grade - 1];
    const bool lanternRed = colour == ElementId::Red && getPlayMode() == PlayMode::LanternDungeon;
    const float baseX = lanternRed ? kLanternRedBaseX : kBaseX[colour - 1];
    hero->setScale(row.scale);
    // Half the figure's height is added to bring its feet to the line: on a screen 1280 high a
    // figure 200 high goes to 640 - 20 + 100 = 720, before the row's own offset.
    hero->setPosition(offsetX + baseX + row.x,
                      visible.height * 0.5f - kFeetBelowMiddle + hero->getContentSize().height * 0.5f + row.y);
    hero->setMovementEventCallback([this](Armature* armature, MovementEventType type, const std::string& movement) {
        returnToIdle(armature, type, movement);
    });
    addChild(hero);
    // Stored before the panel is placed, because `placeMessagePanel` fetches the figure with
    // `getHero` and uses it without a null test.
    m_heroes[colour - 1] = hero;

    // Follows the figure's final position, so it has to come after the grade's offsets are
    // applied.
    m_lights[colour - 1]->setPosition(hero->getPosition() + lightOffset(colour));

    // The difficulty raises what the bar needs, not what the figure counts.
    int maximum = hero->getEnergyCap();
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    // With a cap of 10 and an added 3 the bar needs 13, while the figure's own cap stays 10.
    if (difficulty->isNeedDifficultyAdjust(m_owner->getLevelId()))
        maximum += difficulty->calculateFiendSkillConsume(difficulty->m_levelDifficulty);
    if (maximum < 1) {
        // A bar that needs nothing would cast the skill after every turn.
        logWarningf("HeroStage", "hero %d needs %d skill energy; it needs 1", colour, maximum);
        maximum = 1;
    }
    if (Skillbar* bar = Skillbar::create(colour, hero->data.skillType, maximum)) {
        bar->setPosition(hero->getPositionX() + skillOffsetX(colour), visible.height * 0.5f + HERO_SKILLBAR_DELTAY);
        // Starts hidden, as does the panel; `showAllHeroMessage` shows and hides both together.
        bar->setVisible(false);
        addChild(bar);
        m_skillbars[colour - 1] = bar;
    }
    placeMessagePanel(colour, panels);
}

void HeroStage::placeMessagePanel(int colour, Node* panels) {
    Node* panel = panels ? panels->findDescendantByName(format("Image_name%d", colour)) : nullptr;
    if (!panel) {
        // When the layout did not load at all, nothing is logged here for each colour; only a
        // loaded tree without this panel is reported. The figure and its bar stay usable without
        // it.
        if (panels)
            logWarningf("HeroStage", "%s has no panel for colour %d", kMessageLayout, colour);
        return;
    }
    const Hero* hero = getHero(colour);
    // The move comes before the position, which is meant in the stage's coordinates and not in
    // those of the layout.
    panel->moveToParent(this);
    panel->setPosition(hero->getPositionX() + skillOffsetX(colour),
                       Director::getInstance()->getVisibleSize().height * 0.5f + HERO_MESSAGEBAR_DELTAY);
    panel->setScale(1);
    setText(panel, format("level_text%d", colour), toReal(hero->data.currentSkillLevel));
    setText(panel, format("attack_text%d", colour), hero->data.attack);
    panel->setVisible(false);
    m_messagePanels[colour - 1] = panel;
}

// Movements

void HeroStage::openStage() {
    for (Hero* hero : m_heroes) {
        if (hero)
            hero->play(Hero::kIdle, Armature::Loop::Forever);
    }
}

void HeroStage::enterWinState() {
    for (Hero* hero : m_heroes) {
        if (hero)
            hero->play(Hero::kWin, Armature::Loop::Forever);
    }
}

void HeroStage::noticeHeroReadyFight(int colour) {
    Hero* hero = heroOfElement(colour);
    if (!hero)
        return;
    Sprite* light = getLight(ElementId::colorOf(colour));
    light->setVisible(true);
    // Stopping the old rotation first keeps repeated calls from stacking turns and making the
    // light spin faster.
    light->stopAllActions();
    light->runAction(RepeatForever::create(RotateBy::create(kLightTurnSeconds, 360)));
    hero->play(Hero::kFightReady, Armature::Loop::Forever);
}

void HeroStage::cancelHeroReadyFight(int colour) {
    Hero* hero = heroOfElement(colour);
    Sprite* light = getLight(ElementId::colorOf(colour));
    // The lit light serves as the sign that the figure is ready. After `noticeHeroFight` has put
    // it out, a late cancel does nothing and does not cut the fight movement short.
    if (!hero || !light->isVisible())
        return;
    light->setVisible(false);
    light->stopAllActions();
    hero->play(Hero::kIdle, Armature::Loop::Forever);
}

void HeroStage::noticeHeroFight(int colour) {
    Hero* hero = heroOfElement(colour);
    if (!hero)
        return;
    Sprite* light = getLight(ElementId::colorOf(colour));
    light->setVisible(false);
    light->stopAllActions();
    // Played once; `returnToIdle` takes over when it completes.
    hero->play(Hero::kFight, Armature::Loop::Once);
}

void HeroStage::showSkillAction(int skill) {
    if (!isSkillId(skill))
        return;
    // The skill number decides whose figure moves. If that hero is not in the strip, the sound is
    // left out too.
    const int colour = GlobalData::getHeroIDBySkillID(skill);
    Hero* hero = getHero(colour);
    if (!hero)
        return;
    hero->play(Hero::kSkill, Armature::Loop::Once);
    GameSound::getInstance()->playEffect(format("sound/ogg/SFX_FriendThrowSpecialBlock_%d.ogg", skill));
}

void HeroStage::returnToIdle(Armature* armature, MovementEventType type, const std::string& /*movement*/) {
    // Only a completed movement leads back to idle, so other movement events do not interrupt the
    // one that is playing.
    if (armature && type == MovementEventType::Complete)
        armature->play(Hero::kIdle, Armature::Loop::Forever);
}

// Positions

Vec2 HeroStage::getHeroPostion(int colour) const {
    const Hero* hero = getHero(placeOf(colour));
    // In world coordinates, to be compared with touch points. An empty place gives the zero point,
    // which looks like a real position, so callers that care have to ask for the figure first.
    return hero ? convertToWorldSpace(hero->getPosition()) : Vec2();
}

Vec2 HeroStage::getSkillPosision(int colour) const {
    const Skillbar* bar = getSkillbar(placeOf(colour));
    // Needs the figure and its bar; if either is absent the result is the zero point.
    return getHero(placeOf(colour)) && bar ? convertToWorldSpace(bar->getPosition()) : Vec2();
}

int HeroStage::getHeroSkillType(int colour) const {
    const Hero* hero = getHero(colour);
    return hero ? hero->data.skillType : 0;
}

// Information

void HeroStage::showAllHeroMessage(bool show) {
    // Where no energy is counted, the bars, the panels and the board's mask stay as they are, and
    // the flag is not changed.
    if (!countsEnergy())
        return;
    GameSound::getInstance()->playEffect(kSelectSound);
    m_messagesShown = show;
    for (int colour = 1; colour <= kColorCount; ++colour) {
        if (!getHero(colour))
            continue;
        for (Node* node : {static_cast<Node*>(getSkillbar(colour)), getMessagePanel(colour)}) {
            if (node)
                node->setVisible(show);
        }
    }
    // The mask follows the flag even if no colour has a figure.
    m_owner->showBoardMask(show);
}

void HeroStage::noticeTouch(Vec2 worldPoint) {
    // Below the bar level the information never shows, so the flag that says it is up must not be set either: the
    // board keeps a short link's damage preview while it is.
    if (!offersHeroInformation() || !countsEnergy())
        return;
    // While the information is up, a touch at any point closes it, on a figure or not.
    if (m_messagesShown) {
        m_messagesShown = false;
        showAllHeroMessage(false);
        return;
    }
    for (int colour = 1; colour <= kColorCount; ++colour) {
        // An empty place would report the zero point, and a touch near that corner would open the
        // information for nobody.
        if (!getHero(colour))
            continue;
        const Vec2 centre = getHeroPostion(colour);
        // The square is centred on the figure's position: with a side of 100 and a centre at x 231
        // it would run from 181 to 281. The first colour whose square holds the point ends the
        // search.
        const Rect square{centre.x - kTouchSide / 2, centre.y - kTouchSide / 2, kTouchSide, kTouchSide};
        if (square.containsPoint(worldPoint)) {
            m_messagesShown = true;
            showAllHeroMessage(true);
            return;
        }
    }
}

// Gates

PlayMode HeroStage::getPlayMode() const {
    return m_owner->getPlayMode();
}

bool HeroStage::isInDungeon() const {
    const PlayMode mode = getPlayMode();
    return mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon;
}

bool HeroStage::countsEnergy() const {
    // The limit itself counts: a level equal to `NO_SHOW_SKILLBAR_LEVEL` shows the bars. In the
    // two dungeons the level number plays no part.
    return isInDungeon() || m_owner->getLevelId() >= NO_SHOW_SKILLBAR_LEVEL;
}

bool HeroStage::offersHeroInformation() const {
    // Outside the dungeons the guide's feature must be open for this level. `noticeTouch` asks for
    // this and for `countsEnergy`, so the later of the two limits decides.
    return isInDungeon() ||
           NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kHeroNoticeFeature, m_owner->getLevelId());
}
