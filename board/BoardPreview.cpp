// How strong the link being drawn is, and the hits of its elements on the enemy. The damage arithmetic is the level
// scene's; the board counts the cells, keeps the factor for the fight and referees the kill.

#include "board/Board.h"

#include "data/CommonData.h"
#include "data/Tunables.h"
#include "engine/base/Strings.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"

#include <algorithm>

using namespace ElementId;

namespace {

struct Combo {
    float factor;
    const char* movement;
};

Combo comboOf(int length) {
    if (length >= COMBO_ADDCOUNT3)
        return {COMBO_ADDVALUE3, "lianxian_4"};
    if (length >= COMBO_ADDCOUNT2)
        return {COMBO_ADDVALUE2, "lianxian_3"};
    if (length >= COMBO_ADDCOUNT1)
        return {COMBO_ADDVALUE1, "lianxian_2"};
    return {1.0f, "lianxian"};
}

constexpr int kLoudestCombo = 20;

} // namespace

void Board::noticePrecutBlood() {
    const int length = static_cast<int>(link.mLinkList.size());
    const Combo combo = comboOf(length);
    // A segment takes up the new movement only between two rounds, so the line never jumps.
    for (const engine::RefPtr<LinkLine>& line : link.mLineSprites)
        line->switchMovement(combo.movement);
    if (length >= 1)
        GameSound::getInstance()->playEffect(engine::format("sound/ogg/combo%d.ogg", std::min(length, kLoudestCombo)));
    link.mComboFactor = combo.factor;

    CellList counted;
    const auto add = [&counted](MapElement* cell) {
        if (std::find(counted.begin(), counted.end(), cell) == counted.end())
            counted.push_back(cell);
    };
    if (link.mBombGot || link.mBombInBlast) {
        counted = grid.mElements;
    } else {
        for (MapElement* cell : link.mLinkList) {
            add(cell);
            if (cell->m_isSkill && cell->m_skillType != SkillType::Recolor) {
                CellList reached;
                checkExplodeSkillNodePower(cell, reached);
                for (MapElement* other : reached)
                    add(other);
            }
        }
    }
    std::array<int, kColorCount> counts{};
    for (const MapElement* cell : counted) {
        if (const int color = colorOf(cell->m_color); color != 0)
            ++counts[static_cast<size_t>(color - 1)];
    }
    mGameScene->noticePrecutBlood(counted, counts, link.mComboFactor);
}

void Board::cancelPrecutBlood() {
    mGameScene->cancelPrecutBlood();
}

void Board::cutEnemyBlood(MapElement* cell) {
    Battle& fight = battle;
    fight.mHasFlyElements = false;
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    const bool adjusted = difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID);
    if (adjusted)
        ++difficulty->m_flightsArrived;

    BoardOwner* owner = mGameScene;
    const BoardOwner::FightTarget before = owner->getFightTarget();
    // A dead or absent enemy takes no more damage, so its death and rewards come once.
    if (!before.present || before.blood < 1)
        return;
    if (fight.mShakeOnHit && before.immune != cell->m_color)
        owner->shakeScene(nullptr);
    fight.mShakeOnHit = false;
    owner->cutEnemyBlood(cell, link.mComboFactor);
    fight.mFlyList2.erase(std::remove(fight.mFlyList2.begin(), fight.mFlyList2.end(), cell), fight.mFlyList2.end());

    BoardOwner::FightTarget after = owner->getFightTarget();
    if (adjusted && difficulty->m_enemyKilledInFight && difficulty->m_flightsArrived == difficulty->m_flightsLaunched) {
        // The last hit of a fight that killed: the enemy that walked in gets the blood the difficulty gives it.
        owner->adjustEnemyBlood(
            difficulty->calculateMonsterBlood(difficulty->m_levelDifficulty, after.blood, after.fullBlood));
        after = owner->getFightTarget();
    }
    if (fight.mKillWithFlyLeft || after.idle) {
        owner->stillBeatenEnemy();
        fight.mKillWithFlyLeft = false;
    }
    if (after.blood >= 1)
        return;

    ++session().targetHave(LinkSession::kEnemyTarget);
    owner->checkElementTarget();
    const bool hitsLeft = !fight.mFlyList2.empty();
    if (hitsLeft && after.waiting > 0)
        fight.mHasFlyElements = fight.mKillWithFlyLeft = true;
    // The dead enemy's bar goes before the next one walks in.
    if (hitsLeft)
        owner->hideEnemyHPBar();
    if (after.waiting > 0) {
        if (adjusted)
            difficulty->m_enemyKilledInFight = true;
        owner->enemyKilledWithOthersWaiting();
    }
}
