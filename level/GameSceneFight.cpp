// The fight states, the end of a fight and the arrival of the next enemy, and what the board's fight asks of the
// level: where heroes and enemies stand, the damage of an element, the damage preview and the combo texts.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "level/GameFSM.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/PlantStage.h"
#include "services/GameSound.h"

#include <array>
#include <cstdlib>

using namespace engine;

namespace {

// Carries a fight from the first shot to the next enemy and answers the board's questions about
// heroes and enemies. While cells are being linked, noticePrecutBlood works out a damage preview
// and a combo level; the level stays in turn.mComboLevel for showFightingText until the fight
// ends, the preview is cancelled or the refill starts. fightFinish then chooses between a kill and
// an ordinary end. After a kill, enterNextbossState brings in the next enemy and may refill the
// board at the same time.
constexpr int kFightingTextZ = 15000;
/// The bomb prop's element: purple, blasting an area, with an attack of its own.
constexpr int kPropBombColor = ElementId::Purple;
constexpr int kPropBombSkillType = SkillType::Area;
constexpr int kPropBombAttack = 500;

// The font for one combo level and the text put after the combo word. Level 1 is entry 0 of the
// table below; level 0 has no entry, as its label is hidden.
struct ComboLook {
    const char* font;
    const char* factor;
};
constexpr std::array<ComboLook, 3> kComboLooks{{{"fight_info_text/combo_text_12.fnt", "!\nx1.2"},
                                                {"fight_info_text/combo_text_15.fnt", "!\nx1.5"},
                                                {"fight_info_text/combo_text_20.fnt", "!\nx2.0"}}};

} // namespace

// The states

void GameScene::enterFightState() {
    parts.mBoard->enterFightState();
}

void GameScene::updateFight(float) {
    // Firing goes on without an enemy; only the kill check needs one.
    parts.mBoard->checkFire();
    if (parts.mFightStage->getCurEnemy())
        parts.mBoard->checkEnemyKilled();
}

void GameScene::exitFightState() {
    parts.mBoard->exitFightState();
}

void GameScene::enterStillFightState() {
    parts.mBoard->continueFight();
    parts.mFightStage->showEnemyBloodText();
}

// Differs from updateFight in that checkFire is not called: this state only watches for the kill.
void GameScene::updateStillFight(float) {
    if (parts.mFightStage->getCurEnemy())
        parts.mBoard->checkEnemyKilled();
}

void GameScene::exitStillFightState() {}

// Sends at most one event. Scenery progress without enemies and a dead enemy both give
// EVENT_BOSSKILLED, a next enemy that has already entered gives none, and anything else clears the
// combo and gives EVENT_FIGHTOVER.
void GameScene::fightFinish() {
    PlantStage* stage = parts.mFightStage;
    Board* board = parts.mBoard;
    if (stage->hasNoEnemy() && session.mTargetCollected) {
        // Without enemies, progress on a target moves the scenery on to its next spot.
        session.mTargetCollected = false;
        return fsm().processEvent(EVENT_BOSSKILLED);
    }
    if (Enemy* enemy = stage->getCurEnemy()) {
        enemy->fightFinishHideBlood();
        // The hit that killed it has counted it.
        if (enemy->mBlood <= 0) {
            // Lowered before the event, so that whatever the event sets off finds the flag down.
            board->battle.mHasFlyElements = false;
            return fsm().processEvent(EVENT_BOSSKILLED);
        }
    }
    // enterNextbossState sets this when it starts the refill itself, so a second end of the same
    // fight must not be reported.
    if (board->battle.mNextEnemyEntered)
        return;
    turn.mComboLabel->setVisible(false);
    turn.mComboLevel = 0;
    fsm().processEvent(EVENT_FIGHTOVER);
}

// Takes one of two ways. With hits still in the air and an enemy to receive them it only brings
// the enemy in; otherwise it starts the refill at once, while the enemy arrives.
void GameScene::enterNextbossState() {
    parts.mFightStage->gotoNextEnemy(turn.mNextEnemyNumber++);
    // Hits still on their way land on the enemy that walks in; the end of the fight starts the refill.
    if (parts.mFightStage->getCurEnemy() && parts.mBoard->stillHaveFlyElements()) {
        turn.mNextbossRemapping = false;
        return;
    }
    // The refill runs inside this state, not in its own, so this flag is what makes updateNextboss
    // drive updateRemap each frame.
    turn.mNextbossRemapping = true;
    parts.mBoard->battle.mNextEnemyEntered = true;
    turn.mComboLabel->setVisible(false);
    turn.mComboLevel = 0;
    enterRemapState();
}

void GameScene::updateNextboss(float dt) {
    if (turn.mNextbossRemapping)
        updateRemap(dt);
}

void GameScene::exitNextbossState() {
    turn.mNextbossRemapping = false;
}

// Heroes and enemies, as the board sees them

BoardOwner::FightTarget GameScene::getFightTarget() const {
    FightTarget target;
    const Size visible = Director::getInstance()->getVisibleSize();
    target.point = Vec2(visible.width * 0.5f, visible.height * 0.52f + 320);
    const PlantStage* stage = parts.mFightStage;
    target.waiting = stage->getWaitingCount();
    target.idle = stage->isEnemyIdle();
    // Shared by all enemies and written by noticePrecutBlood, so it holds the last preview even
    // when no enemy is present.
    target.previewedDamage = Enemy::mLastAttack;
    if (const Enemy* enemy = stage->getCurEnemy()) {
        target.present = true;
        const Node* spot = enemy->getParent();
        // An enemy's position is relative to its parent, while the caller gets a world point;
        // without a parent the position is used as it is.
        target.point = spot ? spot->convertToWorldSpace(enemy->getPosition()) : enemy->getPosition();
        target.immune = enemy->mImmune;
        target.blood = enemy->mBlood;
        target.fullBlood = enemy->mFullBlood;
    }
    return target;
}

bool GameScene::hasNoEnemy() const {
    return parts.mFightStage->hasNoEnemy();
}

// Returns 0 both for no enemy and for one whose blood is exactly 0; hasNoEnemy is a separate
// question.
int GameScene::getCurrentEnemyBlood() const {
    const Enemy* enemy = parts.mFightStage->getCurEnemy();
    return enemy ? enemy->mBlood : 0;
}

int GameScene::getCurrentEnemyFullBlood() const {
    const Enemy* enemy = parts.mFightStage->getCurEnemy();
    return enemy ? enemy->mFullBlood : 0;
}

void GameScene::adjustEnemyBlood(int blood) {
    // The value is stored as given, with no limit applied here, and the enemy is then told to
    // adjust to it. Without an enemy the call does nothing.
    if (Enemy* enemy = parts.mFightStage->getCurEnemy()) {
        enemy->mBlood = blood;
        enemy->adjustBlood();
    }
}

Vec2 GameScene::getHeroPostion(int color) const {
    return parts.mHeroStage->getHeroPostion(color);
}

// A colour without a hero counts as skill level 0.
int GameScene::getHeroSkillLevel(int color) const {
    const Hero* hero = parts.mHeroStage->getHero(color);
    return hero ? toReal(hero->data.currentSkillLevel) : 0;
}

void GameScene::noticeHeroFight(int color) {
    parts.mHeroStage->noticeHeroFight(color);
}

void GameScene::reachHeroAddEnergy(int color) {
    parts.mHeroStage->reachHeroAddEnergy(color);
}

void GameScene::clearEnemyIdle() {
    parts.mFightStage->clearEnemyIdle();
}

void GameScene::noticeEnemyBeaten() {
    parts.mFightStage->noticeEnemyBeaten();
}

void GameScene::stillBeatenEnemy() {
    parts.mFightStage->stillBeatenEnemy();
}

void GameScene::hideEnemyHPBar() {
    if (Enemy* enemy = parts.mFightStage->getCurEnemy())
        enemy->hideHPBar();
}

void GameScene::hideShield() {
    parts.mFightStage->hideShield();
}

void GameScene::enemyKilledWithOthersWaiting() {
    fsm().processEvent(EVENT_BOSSKILLED);
}

// The callback is a step after the shake, so it runs once the shake is over. An empty function
// adds no step, because calling it would throw.
void GameScene::shakeScene(std::function<void()> done) {
    std::vector<Action*> steps{Shake::create(SHAKE_DURATION, SHAKE_STRENGTH_X, SHAKE_STRENGTH_Y)};
    if (done)
        steps.push_back(CallFunc::create(std::move(done)));
    runAction(Sequence::create(steps));
}

// Damage

int GameScene::calcElementAttack(const MapElement* element, float factor) const {
    const Enemy* enemy = parts.mFightStage->getCurEnemy();
    const int immune = enemy ? enemy->mImmune : 0;
    const HeroStage* heroes = parts.mHeroStage;
    int attack = heroes->calcHeroAttack(element->m_color, immune);
    int additional = heroes->calcHeroAdditional(element, element->m_color, immune);
    // The bomb prop's blast carries the skill form of purple, hence the shift from the plain
    // colour. Its fixed attack replaces the hero's values, so neither the hero nor the enemy's
    // immunity changes it: a factor of 1.5 gives 750.
    if (element->m_fromBombProp && element->m_color == kPropBombColor + ElementId::PurpleSkill - ElementId::Purple &&
        element->m_skillType == kPropBombSkillType) {
        attack = kPropBombAttack;
        additional = 0;
    }
    return static_cast<int>(static_cast<float>(attack + additional) * factor);
}

void GameScene::cutEnemyBlood(MapElement* cell, float factor) {
    const int damage = calcElementAttack(cell, factor);
    // A damage of 0 is passed on as well; only the sound tells a resisted hit from a real one.
    parts.mFightStage->cutEnemyBlood(damage);
    GameSound::getInstance()->playEffect(damage > 0 ? "sound/ogg/SFX_SlugGetHit.ogg"
                                                    : "sound/ogg/SFX_BlockResisted.ogg");
}

// Previews the damage of the current link. counts holds the cells per colour with purple at index
// 0, so each colour reads index color - 1. The result goes to the enemy statics, the fight stage
// and the heroes' energy display.
void GameScene::noticePrecutBlood(const std::vector<MapElement*>& cells, const std::array<int, kColorCount>& counts,
                                  float factor) {
    PlantStage* stage = parts.mFightStage;
    const HeroStage* heroes = parts.mHeroStage;
    const Enemy* enemy = stage->getCurEnemy();
    const int immune = enemy ? enemy->mImmune : 0;
    // Summed in 64 bits, since attack times count over five colours could pass the range of an
    // int.
    long long sum = 0;
    for (int color = ElementId::Purple; color <= ElementId::Yellow; ++color) {
        sum += static_cast<long long>(heroes->calcHeroAttack(color, immune)) * counts[static_cast<size_t>(color - 1)];
        sum += heroes->calcHeroAdditional(cells, color, immune);
    }
    const float damage = static_cast<float>(sum) * factor;
    // The factors are compared exactly, so callers must pass the constants themselves. Any value
    // other than 1, COMBO_ADDVALUE1 and COMBO_ADDVALUE2 counts as level 3.
    turn.mComboLevel = factor == 1.0f ? 0 : factor == COMBO_ADDVALUE1 ? 1 : factor == COMBO_ADDVALUE2 ? 2 : 3;
    if (turn.mComboLevel == 0) {
        turn.mComboLabel->setVisible(false);
    } else {
        const ComboLook& look = kComboLooks[static_cast<size_t>(turn.mComboLevel - 1)];
        turn.mComboLabel->setBMFontFilePath(look.font);
        turn.mComboLabel->setString(CHINESE_TEXT_COMBO + look.factor);
        turn.mComboLabel->setVisible(true);
    }
    // Converting a float beyond the int range is undefined, so large damage is held at the
    // maximum. The float literal rounds up to 2147483648, and the next float below it still fits.
    Enemy::mLastAttack = damage >= 2147483647.0f ? 2147483647 : static_cast<int>(damage);
    Enemy::mLastComboLevel = turn.mComboLevel;
    // Immunity 0 means none and must not match a link colour of 0. The shield appears only while
    // the link has the very colour the enemy resists.
    if (enemy && enemy->mImmune != 0 && enemy->mImmune == parts.mBoard->link.mLinkColor) {
        stage->showShield();
        if (session.mShieldWarning && !session.mShieldWarning->isVisible())
            session.mShieldWarning->setVisible(true);
    }
    stage->noticePrecutBlood(Enemy::mLastAttack, turn.mComboLevel);
    parts.mHeroStage->noticeSkillEnergy(counts[0], counts[1], counts[2], counts[3], counts[4]);
}

void GameScene::cancelPrecutBlood() {
    parts.mFightStage->cancelPrecutBlood();
    parts.mHeroStage->cancelSkillEnergy();
    turn.mComboLevel = 0;
    turn.mComboLabel->setVisible(false);
}

void GameScene::showFightingText() {
    const int level = turn.mComboLevel;
    if (level < 1 || level > 3)
        return;
    static constexpr std::array<const char*, 9> kPictures{"combo_1_0.png", "combo_1_1.png", "combo_1_2.png",
                                                          "combo_2_0.png", "combo_2_1.png", "combo_2_2.png",
                                                          "combo_3.png",   "combo_3.png",   "combo_3.png"};
    // Three pictures per level: level 2 with a random 1 gives 3 + 1 = 4, combo_2_1.png. Level 3
    // repeats one picture three times so that the same formula holds.
    const size_t pick = static_cast<size_t>((level - 1) * 3 + static_cast<int>(lrand48() % 3));
    Sprite* text = Sprite::createWithSpriteFrameName(kPictures[pick]);
    const Size visible = Director::getInstance()->getVisibleSize();
    text->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    // Above the display at 10001 and below the dialogs at 20000.
    addChild(text, kFightingTextZ);
    if (level == 3) {
        ParticleSystem* sparks = ParticleSystem::create("fight_info_text/mori/mori.plist");
        sparks->setAutoRemoveOnFinish(true);
        sparks->setScale(0.8f);
        const Size size = text->getContentSize();
        sparks->setPosition(size.width * 0.5f, size.height * 0.5f);
        // As a child of the text, the burst moves and scales with it.
        text->addChild(sparks);
    }
    // This sequence and the two below run side by side; their own delays decide when the text
    // shrinks, rises and fades.
    text->runAction(Sequence::create(ScaleTo::create(FIGHTING_TEXT_SCALEBIG_TIME, FIGHTING_TEXT_SCALEBIG),
                                     DelayTime::create(FIGHTING_TEXT_SCALE_DELAY),
                                     ScaleTo::create(FIGHTING_TEXT_SCALESMALL_TIME, FIGHTING_TEXT_SCALESMALL)));
    text->runAction(Sequence::create(DelayTime::create(FIGHTING_TEXT_MOVE_DELAY),
                                     EaseSineIn::create(MoveBy::create(FIGHTING_TEXT_MOVE_TIME, {0, 800}))));
    text->runAction(
        Sequence::create(DelayTime::create(FIGHTING_TEXT_FADE_DELAY), FadeOut::create(FIGHTING_TEXT_FADE_TIME)));
}
