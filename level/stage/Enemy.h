#pragma once

#include "engine/scene/Armature.h"
#include "level/EnemyData.h"

namespace engine {
class Label;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One enemy of the battle strip: its figure, its level record, the HP bar with the preview of the damage a link
/// would do, the blood text and, for an enemy one colour cannot hurt, the shield. The battle stage forwards the
/// level's calls to the one now facing the heroes; the board asks it where its mouth is and tells it to attack.
class Enemy : public engine::Armature {
public:
    static constexpr int kShieldTag = 10086;
    static constexpr int kTextPulseTag = 110;
    static constexpr int kShieldPulseTag = 111;
    static constexpr int kShieldShakeTag = 112;

    /// The figure of an enemy type 1 to 8; null for any other.
    [[nodiscard]] static const char* nameOfType(int type);

    /// Registers "<name>.ExportJson" and builds the figure of that name.
    static Enemy* create(const std::string& name) { return engine::createObject<Enemy>(name); }
    bool init(const std::string& name);
    ~Enemy() override;

    /// Copies the nine members of a level's record.
    void setRecord(const EnemyData& record);
    [[nodiscard]] EnemyData getRecord() const;

    /// Builds the HP bar and starts the counts; the stage calls it once the enemy stands on its spot.
    void addBloodSlot();
    /// Redraws the real-blood bar after a hit; the preview never stays above it.
    void cutBlood();
    /// Both bars to `mBlood`, which the level has just changed.
    void adjustBlood();
    void noticePrecutBlood(int damage);
    void cancelPrecutBlood();
    void fightFinishHideBlood();
    /// 0 to 3 also change the font and rest scale of the blood text; other values are stored only.
    void setComboLevel(int level);
    void showEnemyBloodText();
    void showCurrentBlood();
    void hideCurrentBlood();
    void showHPBar();
    void hideHPBar();
    void showShield();
    void hideShield();
    void shakeShield();
    void removeShield();

    /// Counts one enemy turn and answers whether the enemy acts in it.
    [[nodiscard]] bool thinkAboutFight();
    void showFightAction();
    /// In world coordinates, where its throws start.
    [[nodiscard]] engine::Vec2 getMouthPosition() const;
    /// The movement callback of the attack: back to idle once it is over.
    void returnToIdle(engine::Armature* figure, engine::MovementEventType type, const std::string& movement);

    /// Per cent of the full blood; 0 for no blood or for an enemy that came with none.
    [[nodiscard]] float percentOf(int blood) const;
    [[nodiscard]] engine::Scale9Sprite* getHpBar() const { return mHpBar; }
    [[nodiscard]] engine::ProgressTimer* getBloodBar() const { return mBloodBar; }
    [[nodiscard]] engine::ProgressTimer* getPreviewBar() const { return mPreviewBar; }
    [[nodiscard]] engine::Label* getBloodLabel() const { return mBloodLabel; }
    [[nodiscard]] engine::Sprite* getShield() const { return mShield; }
    [[nodiscard]] engine::Sprite* getShieldGlow() const { return mShieldGlow; }
    [[nodiscard]] float getBloodTextScale() const { return mBloodTextScale; }

    // The level record.
    int mType = 0;
    /// Below 1 the enemy is dead.
    int mBlood = 0;
    int mLengthType = 0;
    /// 0 also once the shield is broken.
    int mImmune = 0;
    int mSkill = 0;
    int mFreq = 0;
    int mRewardH = 0;
    int mRewardB = 0;
    int mAttackRandom = 0;

    int mPrecut = 0;
    int mShowBlood = 0;
    int mFullBlood = 0;
    /// -1 until its first turn; the stage starts the level's first enemy at 0.
    int mTurnCounter = -1;
    int mComboLevel = 0;

    /// Written by the level's damage preview, shown when the fight starts.
    static int mLastAttack;
    static int mLastComboLevel;

private:
    [[nodiscard]] engine::Sprite* findShield();
    void setBars(float percent, bool previewToo);
    void breakShieldDone(engine::Armature* burst);

    std::string mFile;
    engine::Scale9Sprite* mHpBar = nullptr;
    engine::ProgressTimer* mBloodBar = nullptr;
    engine::ProgressTimer* mPreviewBar = nullptr;
    engine::Label* mBloodLabel = nullptr;
    engine::Sprite* mShield = nullptr;
    engine::Sprite* mShieldGlow = nullptr;
    float mBloodTextScale = 1;
};
