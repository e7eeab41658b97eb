// Refereeing the attempt: the target slots, the moves, win and lose, and the result.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include <algorithm>

using namespace engine;

namespace {

// Compares what the attempt has collected with what it needs, and shows the difference in the
// slots and the moves counter. Reaching every target here only schedules the winning show; the
// state change waits for enterLinkState, which asks isGameWin before isGameLose. At the end
// getFinishData packs the session, the moves and the unmet targets into one result, and fills the
// fail hints' lists on the way. It relies on the win or lose state having been entered first,
// since that is where mMovesLeft is set.
constexpr int kFirstPulseTag = 16;
constexpr std::array<float, GameScene::kSlotCount> kSlotRightEdge{145, 110, 35};
constexpr std::array<float, GameScene::kSlotCount> kCheckDelay{0.05f, 0.15f, 0.15f};
constexpr float kCharWidth = 10;
constexpr float kWinShowDelay = 1.5f;
constexpr float kWinShowDrop = 120;
constexpr int kOverlayZ = 10000;
constexpr int kWarningZ = 15000;

// Called twice for each tick mark, before and after it grows. The level is the parent, so the
// burst does not take on the mark's scale.
void addCheckParticles(Node* level, Vec2 at) {
    ParticleSystem* particles = ParticleSystem::create("uplv.plist");
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(0.5f);
    particles->setPosition(at - Vec2(20, 0));
    level->addChild(particles, kOverlayZ);
}

/// Plays once and takes itself away, whether the movement ends or completes a round.
Armature* playOnce(const std::string& name, const std::string& movement) {
    Armature* armature = Armature::create(name);
    // Accepting both events matters because a looping movement reports only finished rounds;
    // without the second test such an armature would stay on screen. The caller still has to place
    // it and give it a parent.
    armature->setMovementEventCallback([](Armature* self, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete || type == MovementEventType::LoopComplete)
            self->removeFromParent();
    });
    armature->play(movement);
    return armature;
}

Action* pulseForever(float bigSeconds, float big, float smallSeconds, float small) {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(bigSeconds, big), ScaleTo::create(smallSeconds, small)));
}

} // namespace

// A need of 0 means the target is not asked for and is passed over. Collecting more than needed
// also counts as met, and an attempt with no needs at all is won.
bool GameScene::isGameWin() const {
    for (size_t kind = 0; kind < session.mTargetNeed.size(); ++kind) {
        if (session.mTargetNeed[kind] > 0 && session.mTargetHave[kind] < session.mTargetNeed[kind])
            return false;
    }
    return true;
}

bool GameScene::isGameLose() const {
    // Looks at the moves alone, so it is also true when the last move met every target. Callers
    // must ask isGameWin first, as enterLinkState does.
    return moves.mMovesUsed >= moves.mMoves;
}

void GameScene::checkElementTarget() {
    const std::array<int, kSlotCount> slotKinds{GD_TARGETID_1, GD_TARGETID_2, GD_TARGETID_3};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int kind = slotKinds[slot];
        // A kind outside this range marks a slot with no target; its label and check mark are left
        // as they are.
        if (kind < TargetKind::Enemy || kind > TargetKind::Lantern)
            continue;
        const int have = session.targetHave(kind);
        targets.mSlotHave[slot] = have;
        // Held at 0 because a match can bring in more than is missing: need 10 and have 12 would
        // otherwise show -2.
        const std::string text = std::to_string(std::max(session.targetNeed(kind) - have, 0));
        Label* label = targets.mTargetLabels[slot];
        // The label's own text is the memory of what was last shown, so this can be called at any
        // time and animates only a slot whose number changed. A slot already at 0 does not play
        // its check mark again.
        if (label->getString() == text)
            continue;
        // Each character moves the label 10 to the right of the slot's base: in the first slot
        // "12" goes to 165 and "9" to 155.
        label->setPositionX(kCharWidth * static_cast<float>(text.size()) + kSlotRightEdge[slot]);
        label->setString(text);
        const int pulseTag = kFirstPulseTag + slot;
        // A quick second change would otherwise run two scalings on one label. The tags are 16 to
        // 18, one per slot, so only the old pulse is stopped.
        label->stopActionByTag(pulseTag);
        if (text == "0") {
            label->setVisible(false);
            Sprite* check = targets.mTargetChecks[slot];
            const Vec2 at = check->getPosition();
            check->runAction(Sequence::create(CallFunc::create([this, at] { addCheckParticles(this, at); }),
                                              DelayTime::create(kCheckDelay[slot]), ScaleTo::create(0.35f, 1.2f),
                                              CallFunc::create([this, at] { addCheckParticles(this, at); })));
        } else {
            Action* pulse = Sequence::create(ScaleTo::create(0.125f, 0.9f), DelayTime::create(0.25f),
                                             ScaleTo::create(0.125f, 0.7f));
            pulse->setTag(pulseTag);
            label->runAction(pulse);
        }
    }
    // The slots can be checked many times after the last target is met; the flag keeps the show to
    // one.
    if (isGameWin() && !targets.mWinShowDone) {
        targets.mWinShowDone = true;
        scheduleOnce(&GameScene::showWinAnimation, kWinShowDelay);
    }
}

void GameScene::showWinAnimation(float) {
    // The show goes on the running scene and not on the level, and 1.5 seconds have passed since
    // it was scheduled, so the scene is looked up now.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    Armature* show = playOnce("u_winwin", "u_winwin");
    show->setAnchorPoint({0.5f, 0.5f});
    show->setPosition(Director::getInstance()->getVisibleSize().center() - Vec2(0, kWinShowDrop));
    scene->addChild(show, kOverlayZ);
}

// While a prop resolves the move is free only as long as some target is unmet; once all are met
// the count goes on.
void GameScene::changeStepAndUI() {
    // A prop's resolution costs no move.
    if (session.mPropMoveRunning && !isGameWin())
        return;
    ++moves.mMovesUsed;
    const int left = moves.mMoves - moves.mMovesUsed;
    Label* label = moves.mMovesLabel;
    Sprite* icon = moves.mMovesIcon;
    label->setString(std::to_string(left));
    // Only 5 and 3 start a lasting pulse. At 4, and from 2 down, no branch applies: the number
    // changes and the pulse already running goes on.
    if (left > 5) {
        label->stopAllActions();
        label->runAction(Sequence::create(ScaleTo::create(0.2f, 1.5f), ScaleTo::create(0.2f, UIMOVESTEP5_SCALESMALL)));
    } else if (left == 5) {
        icon->setSpriteFrame("gui_icon_move3.png");
        icon->stopAllActions();
        label->stopAllActions();
        icon->runAction(pulseForever(UIMOVESTEP5_SCALEBIG_TIME, UIMOVESTEP5_SCALEBIG, UIMOVESTEP5_SCALESMALL_TIME,
                                     UIMOVESTEP5_SCALESMALL));
        label->runAction(pulseForever(UIMOVESTEP5_SCALEBIG_TIME, UIMOVESTEP5_SCALEBIG, UIMOVESTEP5_SCALESMALL_TIME,
                                      UIMOVESTEP5_SCALESMALL));
        // The warning is skipped when the targets are already met, and the flag keeps it from
        // showing again while it stays set.
        if (!isGameWin() && !sLastFiveShown) {
            sLastFiveShown = true;
            Armature* warning = playOnce("last_five", "lase_five");
            warning->setPosition(Director::getInstance()->getVisibleSize().center());
            addChild(warning, kWarningZ);
        }
    } else if (left == 3) {
        icon->stopAllActions();
        icon->setScale(1);
        icon->setSpriteFrame("gui_icon_move2.png");
        icon->runAction(pulseForever(UIMOVESTEP3_SCALEBIG_TIME, UIMOVESTEP3_SCALEBIG, UIMOVESTEP3_SCALESMALL_TIME,
                                     UIMOVESTEP3_SCALESMALL));
        label->runAction(pulseForever(UIMOVESTEP3_SCALEBIG_TIME, UIMOVESTEP3_SCALEBIG, UIMOVESTEP3_SCALESMALL_TIME,
                                      UIMOVESTEP3_SCALESMALL));
    }
}

// Sorts the unmet fruit targets into colours and others, hands both lists to the fail hints and
// returns one to push. The lists are cleared first, so repeated calls do not pile up. With no
// unmet colour the last unmet other is returned, and 0 when nothing is unmet.
int GameScene::getNoFinishFruitID() const {
    std::vector<int>& colours = ending.mUnmetColourFruits;
    std::vector<int>& others = ending.mUnmetOtherFruits;
    colours.clear();
    others.clear();
    int result = 0;
    for (int kind = TargetKind::Purple; kind <= TargetKind::Lantern; ++kind) {
        const int need = session.targetNeed(kind);
        if (need <= 0 || session.mTargetHave[static_cast<size_t>(kind - 1)] >= need)
            continue;
        (kind <= TargetKind::Yellow ? colours : others).push_back(kind - 1);
        // Kinds count from 1 and the session's arrays from 0, so both the lists and the result
        // hold kind - 1.
        result = kind - 1;
    }
    if (!colours.empty()) {
        // The fail hints offer the skill that helps with a colour: prefer one the player does not own yet.
        result = colours.front();
        for (const int fruit : colours) {
            int hint = 0;
            const int skill = FailHintUnlockSkillManager::getFruitFailPushSkillID(fruit, hint);
            if (skill != 0 && toReal(GlobalData::getInstance()->getSkillLevel(skill)) == 0) {
                result = fruit;
                break;
            }
        }
    }
    FailHintUnlockSkillManager* hints = FailHintUnlockSkillManager::getInstance();
    hints->m_unmetFruits = colours;
    hints->m_unmetOthers = others;
    return result;
}

// Though const, this refills the unmet lists and the fail hints through getNoFinishFruitID.
FinishData GameScene::getFinishData() const {
    FinishData result{};
    result[FinishData::kWon] = attempt.mIsWin ? 1 : 0;
    result[FinishData::kKeys] = session.mKeyWon;
    result[FinishData::kDiamonds] = session.mDiamondWon;
    result[FinishData::kYellowCoins] = session.mYellowWon;
    result[FinishData::kBlueCoins] = attempt.mBlueWon;
    // The last enemy is counted once, so this is 0 when every enemy was beaten.
    result[FinishData::kEnemiesShort] = session.mTargetNeed[0] - session.mTargetHave[0];
    result[FinishData::kMovesLeft] = moves.mMovesLeft;
    // Before the two flags, which read the lists it fills.
    result[FinishData::kFirstUnmetFruit] = getNoFinishFruitID();
    result[FinishData::kColourUnmet] = ending.mUnmetColourFruits.empty() ? 0 : 1;
    result[FinishData::kOtherUnmet] = ending.mUnmetOtherFruits.empty() ? 0 : 1;
    // Derived from the shortfall above, so that entry must be filled first: 10 enemies needed and
    // 7 beaten give 3 there and 1 here.
    result[FinishData::kEnemiesLeft] = result[FinishData::kEnemiesShort] > 0 ? 1 : 0;
    result[FinishData::kDeadLock] = attempt.mDeadLockLose;
    result[FinishData::kEnergyTaken] = parts.mBoard && parts.mBoard->battle.mEnergyTaken ? 1 : 0;
    return result;
}
