/*
 * Keeps one enemy's blood, turn count and on-screen bars in step, and plays its attack and the
 * breaking of its shield. The record must be set before the HP bar is built, because the full
 * blood, bar width and shield are taken from it then. After that, damage reaches the bars in two
 * ways: a preview moves the upper bar and the text while the blood stays as it is, and a real hit
 * redraws both bars from the changed blood. Until the HP bar exists, the bar, text and shield
 * display calls do nothing. The turn count decides when the attack plays, and the attack's
 * movement callback leads back to idle.
 */
#include "level/stage/Enemy.h"

#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "level/stage/EnemyMovements.h"
#include "services/GameSound.h"

#include <algorithm>
#include <array>

using engine::Vec2;

// Shared by all enemies, so the values written during the preview can be read by whichever enemy
// shows its text later.
int Enemy::mLastAttack = 0;
int Enemy::mLastComboLevel = 0;
static const engine::RestoreOnShutdown restoreLastAttack{Enemy::mLastAttack, Enemy::mLastComboLevel};

namespace {

constexpr const char* kBarSheet = "fight_stage/bloodslot.plist";
constexpr const char* kShieldBurst = "shield_1";

struct TypeLook {
    const char* name;
    const int* bloodLift;
    const int* mouthX;
    const int* mouthY;
};

constexpr int kNone = 0;

// The position is the type number less one, so the order must not change. Pointers are stored, so
// each use reads the tunable's value at that moment.
const std::array<TypeLook, EnemyData::kTypeCount> kTypes{{
    {"pikku", &ENEMY_BLOOD_DELTAY_PIKKU, &kNone, &kNone},
    {"pepe", &ENEMY_BLOOD_DELTAY_PEPE, &kNone, &kNone},
    {"pawn", &ENEMY_BLOOD_DELTAY_PAWN, &ENEMY_MOUTH_DELTAX_PAWN, &ENEMY_MOUTH_DELTAY_PAWN},
    {"facie", &ENEMY_BLOOD_DELTAY_FACIE, &ENEMY_MOUTH_DELTAX_FACIE, &ENEMY_MOUTH_DELTAY_FACIE},
    {"lola", &ENEMY_BLOOD_DELTAY_LOLA, &ENEMY_MOUTH_DELTAX_LOLA, &ENEMY_MOUTH_DELTAY_LOLA},
    {"rook", &ENEMY_BLOOD_DELTAY_ROOK, &ENEMY_MOUTH_DELTAX_ROOK, &ENEMY_MOUTH_DELTAY_ROOK},
    {"dumbie", &ENEMY_BLOOD_DELTAY_DUMBIE, &ENEMY_MOUTH_DELTAX_DUMBIE, &ENEMY_MOUTH_DELTAY_DUMBIE},
    {"devour", &ENEMY_BLOOD_DELTAY_DEVOUR, &ENEMY_MOUTH_DELTAX_DEVOUR, &ENEMY_MOUTH_DELTAY_DEVOUR},
}};

// Types count from 1: type 8 gives kTypes[7], while 0 and 9 give null, which callers must handle.
const TypeLook* lookOf(int type) {
    return type >= 1 && type <= EnemyData::kTypeCount ? &kTypes[type - 1] : nullptr;
}

struct ComboLook {
    const char* font;
    const float* scale;
};

const std::array<ComboLook, 4> kComboLooks{{
    {"fight_info_text/blood_color_text_10.fnt", &COMBO_BLOOD_0_SCALE},
    {"fight_info_text/blood_color_text_12.fnt", &COMBO_BLOOD_1_SCALE},
    {"fight_info_text/blood_color_text_15.fnt", &COMBO_BLOOD_2_SCALE},
    {"fight_info_text/blood_color_text_20.fnt", &COMBO_BLOOD_3_SCALE},
}};

/// Up to `scale`, then back to 1, each half in `half` seconds.
engine::Action* pulse(float half, float up, float rest, int tag) {
    // The tag lets a caller stop a running pulse before it starts the next on the same node.
    engine::Action* action = engine::Sequence::create(engine::ScaleTo::create(half, up), engine::ScaleTo::create(half, rest));
    action->setTag(tag);
    return action;
}

void addFinishingParticle(engine::Node* parent, const std::string& plist, Vec2 position) {
    if (!parent)
        return;
    engine::ParticleSystem* particle = engine::ParticleSystem::create(plist);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    parent->addChild(particle);
}

std::string fileOf(const std::string& name) {
    return name + ".ExportJson";
}

} // namespace

// PlantStage::initEnemys relies on the null answer to skip records of an unknown type.
const char* Enemy::nameOfType(int type) {
    const TypeLook* look = lookOf(type);
    return look ? look->name : nullptr;
}

bool Enemy::init(const std::string& name) {
    mFile = fileOf(name);
    auto* figures = engine::ArmatureDataManager::getInstance();
    figures->addArmatureFileInfo(mFile);
    // The burst is registered along with the figure, so that removeShield can later create it by
    // name alone.
    figures->addArmatureFileInfo(fileOf(kShieldBurst));
    return Armature::init(name);
}

Enemy::~Enemy() {
    auto* figures = engine::ArmatureDataManager::getInstance();
    figures->removeArmatureFileInfo(mFile);
    figures->removeArmatureFileInfo(fileOf(kShieldBurst));
}

void Enemy::setRecord(const EnemyData& record) {
    mType = record.type;
    mBlood = record.blood;
    mLengthType = record.lengthtype;
    mImmune = record.immune;
    mSkill = record.skill;
    mFreq = record.freq;
    mRewardH = record.rewardh;
    mRewardB = record.rewardb;
    mAttackRandom = record.attackRandom;
}

// A snapshot of the present state: mBlood is what is left now, and mImmune is 0 after
// removeShield. The values are matched to EnemyData by position, so their order must follow its
// members.
EnemyData Enemy::getRecord() const {
    return {mType, mBlood, mLengthType, mImmune, mSkill, mFreq, mRewardH, mRewardB, mAttackRandom};
}

float Enemy::percentOf(int blood) const {
    // Boss configurations, unlike level files, may give an enemy no blood at all.
    if (mFullBlood <= 0)
        return 0;
    // With a full blood of 120, 30 gives 25, -5 gives 0 and 150 gives 100.
    return std::clamp(100.0f * static_cast<float>(std::max(0, blood)) / static_cast<float>(mFullBlood), 0.0f, 100.0f);
}

void Enemy::addBloodSlot() {
    if (mHpBar)
        return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBarSheet);
    // Any length type other than 2 or 3 falls back to bar 1, 120 wide. The same number picks the
    // frames, such as "bloodslot_mid2.png" for a bar 240 wide.
    const int bar = mLengthType == 2 || mLengthType == 3 ? mLengthType : 1;
    const float width = bar == 2 ? 240.0f : bar == 3 ? 360.0f : 120.0f;

    mHpBar = engine::Scale9Sprite::createWithSpriteFrameName("bloodslot_base.png", {10, 0, 7, 27});
    mHpBar->setContentSize({width + 8, 27});
    const TypeLook* look = lookOf(mType);
    const engine::Size size = getContentSize();
    // Centred over the figure, whose parts are laid out from its bottom left.
    mHpBar->setPosition(size.width / 2, size.height / 2 + static_cast<float>(look ? *look->bloodLift : 50));
    addChild(mHpBar, 100);

    const auto makeBar = [&](const char* frame, int z) {
        engine::ProgressTimer* timer =
            engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(engine::format(frame, bar)));
        timer->setType(engine::ProgressTimer::Type::Bar);
        // Pinned at the left edge and changing in width alone, so the bar shrinks from the right
        // as the percentage falls.
        timer->setMidpoint({0, 0});
        timer->setBarChangeRate({1, 0});
        timer->setPercentage(100);
        timer->setPosition(width / 2 + 4, 16.5f);
        mHpBar->addChild(timer, z);
        return timer;
    };
    // The preview lies above the real blood. When it is shorter, the strip of the lower bar left
    // uncovered is the damage a hit would do.
    mBloodBar = makeBar("bloodslot_mid%d.png", 101);
    mPreviewBar = makeBar("bloodslot_top%d.png", 105);

    // The blood at this moment becomes the 100 per cent mark. The turn counter is reset here too,
    // so PlantStage::initEnemys sets its first enemy's counter to 0 after this call, not before.
    mShowBlood = mFullBlood = mBlood;
    mTurnCounter = -1;
    mPrecut = 0;
    mComboLevel = 0;
    mBloodTextScale = COMBO_BLOOD_0_SCALE;

    mBloodLabel = engine::Label::createWithBMFont(kComboLooks[0].font, "0/0", engine::TextHAlignment::Left);
    mBloodLabel->setPosition(width / 2 + 4, 45);
    mBloodLabel->setVisible(false);
    mHpBar->addChild(mBloodLabel, 106);

    // Outside 1 to 5 no shield is made, both pointers stay null and the shield methods have
    // nothing to draw on.
    if (mImmune >= 1 && mImmune <= 5) {
        mShield = engine::Sprite::createWithSpriteFrameName(engine::format("gui_shield%d.png", mImmune));
        mShield->setTag(kShieldTag);
        mShield->setPosition(width / 2, -32);
        mHpBar->addChild(mShield);
        mShieldGlow = engine::Sprite::createWithSpriteFrameName("gui_shield_glow.png");
        mShieldGlow->setScale(0.75f);
        const engine::Size shieldSize = mShield->getContentSize();
        mShieldGlow->setPosition(shieldSize.width / 2, shieldSize.height / 2);
        mShieldGlow->setVisible(false);
        mShield->addChild(mShieldGlow);
    }
}

void Enemy::setBars(float percent, bool previewToo) {
    if (!mBloodBar)
        return;
    mBloodBar->setPercentage(percent);
    // Without previewToo the preview can be lowered but not raised: for a new 40 per cent, a
    // preview at 60 drops to 40 and one at 25 stays.
    if (previewToo || mPreviewBar->getPercentage() > percent)
        mPreviewBar->setPercentage(percent);
}

void Enemy::cutBlood() {
    setBars(percentOf(mBlood), false);
}

void Enemy::adjustBlood() {
    setBars(percentOf(mBlood), true);
}

void Enemy::noticePrecutBlood(int damage) {
    if (!mHpBar)
        return;
    // mBlood itself is left alone. With 50 blood left and a damage of 70, mShowBlood becomes 0 and
    // the text reads "70/50": the uncut damage over the blood left now, not over mFullBlood.
    mShowBlood = std::max(0, mBlood - damage);
    mPreviewBar->setPercentage(percentOf(mShowBlood));
    showHPBar();
    mBloodLabel->setVisible(true);
    mBloodLabel->setString(engine::format("%d/%d", damage, mBlood));
    // A new preview may come while the last pulse still runs; stopping it keeps two scalings from
    // working on the label at once. The pulse is also what brings the label to the scale that
    // setComboLevel merely stored.
    mBloodLabel->stopActionByTag(kTextPulseTag);
    mBloodLabel->runAction(pulse(0.125f, mBloodTextScale + COMBO_BLOOD_ADD_SCALE, mBloodTextScale, kTextPulseTag));

    engine::Sprite* shield = findShield();
    // A visible glow marks the shield as in play for this preview; otherwise it stays still.
    if (mShieldGlow && shield && mShieldGlow->isVisible()) {
        shield->stopActionByTag(kShieldPulseTag);
        shield->runAction(pulse(0.125f, 1.5f, 1.0f, kShieldPulseTag));
    }
    mPrecut = damage;
}

void Enemy::fightFinishHideBlood() {
    if (mShieldGlow)
        mShieldGlow->setVisible(false);
    if (mBloodLabel)
        mBloodLabel->setVisible(false);
    mPrecut = 0;
    setComboLevel(0);
}

void Enemy::cancelPrecutBlood() {
    // Sets the preview to the real blood even if that raises it, which cutBlood would not do.
    mShowBlood = mBlood;
    if (mPreviewBar)
        mPreviewBar->setPercentage(percentOf(mBlood));
    fightFinishHideBlood();
}

void Enemy::setComboLevel(int level) {
    mComboLevel = level;
    if (level < 0 || level >= static_cast<int>(kComboLooks.size()))
        return;
    mBloodTextScale = *kComboLooks[level].scale;
    if (mBloodLabel)
        mBloodLabel->setBMFontFilePath(kComboLooks[level].font);
}

void Enemy::showEnemyBloodText() {
    if (!mHpBar)
        return;
    showHPBar();
    // A text already on show, such as the preview's, is kept rather than replaced by the last
    // attack.
    if (mBloodLabel->isVisible())
        return;
    setComboLevel(mLastComboLevel);
    mBloodLabel->setString(engine::format("%d/%d", mLastAttack, mFullBlood));
    mBloodLabel->setVisible(true);
}

void Enemy::showCurrentBlood() {
    if (!mHpBar)
        return;
    // Blood can fall below 0 after a killing hit: -20 of 120 is shown as "0/120".
    mShowBlood = std::max(0, mBlood);
    showHPBar();
    mBloodLabel->setVisible(true);
    mBloodLabel->setString(engine::format("%d/%d", mShowBlood, mFullBlood));
}

void Enemy::hideCurrentBlood() {
    if (mBloodLabel && mBloodLabel->isVisible())
        mBloodLabel->setVisible(false);
}

void Enemy::showHPBar() {
    if (mHpBar)
        mHpBar->setVisible(true);
}

void Enemy::hideHPBar() {
    if (mHpBar)
        mHpBar->setVisible(false);
}

void Enemy::showShield() {
    if (mShieldGlow)
        mShieldGlow->setVisible(true);
}

void Enemy::hideShield() {
    if (mShieldGlow)
        mShieldGlow->setVisible(false);
}

engine::Sprite* Enemy::findShield() {
    // Once breakShieldDone has cleared the pointer and the tag, this lookup finds nothing either,
    // so the broken shield stays forgotten.
    if (!mShield && mHpBar)
        mShield = dynamic_cast<engine::Sprite*>(mHpBar->getChildByTag(kShieldTag));
    return mShield;
}

void Enemy::shakeShield() {
    engine::Sprite* shield = findShield();
    if (!shield)
        return;
    shield->stopActionByTag(kShieldShakeTag);
    shield->runAction(pulse(0.1f, 1.5f, 1.0f, kShieldShakeTag));
}

void Enemy::removeShield() {
    // Immunity ends at once, even if there is no sprite, while the shield itself stays visible
    // until the burst has played through.
    mImmune = 0;
    engine::Sprite* shield = findShield();
    if (!shield)
        return;
    engine::Node* holder = shield->getParent();
    const Vec2 place = shield->getPosition();
    engine::Armature* burst = engine::Armature::create(kShieldBurst);
    burst->setPosition(place);
    holder->addChild(burst);
    burst->play(kShieldBurst);
    burst->setMovementEventCallback([this](engine::Armature* figure, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::Complete)
            breakShieldDone(figure);
    });
    addFinishingParticle(holder, "fight_info_text/shield_1/shield_11.plist", place);
    addFinishingParticle(holder, "fight_info_text/shield_1/shield_12.plist", place);
}

void Enemy::breakShieldDone(engine::Armature* burst) {
    burst->stop();
    burst->removeFromParent();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_BlockCageDestroyed.ogg");
    // If a second burst was started before the first ended, its end finds no shield here and goes
    // no further.
    engine::Sprite* shield = findShield();
    if (!shield)
        return;
    // Forgotten at once, so that nothing pulses or breaks the shield again while it fades.
    shield->setTag(engine::Node::kNoTag);
    shield->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    // The glow is a child of the shield and leaves with it. Neither pointer holds a reference, so
    // both must be dropped before the fade removes the sprite.
    mShield = nullptr;
    mShieldGlow = nullptr;
}

bool Enemy::thinkAboutFight() {
    // With a frequency of 3, a counter starting at -1 gives 0, 1, 2, 3, and the enemy acts on the
    // fourth call, then on every third. Starting at 0, it acts on the third.
    ++mTurnCounter;
    // Boss configurations may give a frequency of 0 or less: such an enemy never acts.
    if (mTurnCounter == 0 || mFreq <= 0)
        return false;
    return mTurnCounter % mFreq == 0;
}

void Enemy::showFightAction() {
    // Tests the counter without advancing it, so it belongs after thinkAboutFight has answered
    // true for the turn; a count of 0 would pass here.
    if (mFreq <= 0 || mTurnCounter % mFreq != 0)
        return;
    play(chooseMovement(*this, "fight"), Loop::Once);
    setMovementEventCallback([this](engine::Armature* figure, engine::MovementEventType type,
                                    const std::string& movement) { returnToIdle(figure, type, movement); });
    if (GRD_IS_SOUNDON) {
        runAction(engine::delayedCall(BOSS_SPLIT_SOUND_DELAY,
                                      [] { GameSound::getInstance()->playEffect("sound/ogg/SFX_SlugSpitV2.ogg"); }));
    }
}

Vec2 Enemy::getMouthPosition() const {
    const TypeLook* look = lookOf(mType);
    // The offset is in the parent's space, like the position, so the parent converts the sum.
    // Types without an offset throw from their own position.
    const Vec2 mouth = getPosition() + (look ? Vec2(*look->mouthX, *look->mouthY) : Vec2());
    return getParent() ? getParent()->convertToWorldSpace(mouth) : mouth;
}

void Enemy::returnToIdle(engine::Armature* figure, engine::MovementEventType type, const std::string&) {
    // The idle variant is chosen anew here, by the modes that hold when the attack ends.
    if (type == engine::MovementEventType::Complete && figure)
        figure->play(chooseMovement(*figure, "idle"));
}
