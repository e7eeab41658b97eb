// What the end-of-level bonus pays as it collects cells, and the coins of the moves left.

#include "board/Board.h"

#include "board/RewardPicture.h"
#include "data/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteActions.h"
#include "features/guide/NewPlayerGuiderManager.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using namespace ElementId;

namespace {

constexpr float kCoinFlight = 0.25f;
constexpr float kCoinFade = 0.1f;
// A cell pays 0.25 + 0.1 = 0.35 s into a round and the next round starts at 0.5 s, so the paid
// cell already holds -1 and cannot be drawn twice.
constexpr float kCoinGap = 0.15f;
constexpr int kPictureZ = 15;
constexpr int kExplosionZ = 20;
constexpr int kParticleZ = 88888;

} // namespace

// Pays one coloured cell per round and schedules itself again, until the bonus closes, the moves
// run out or no colour is left. Each of those exits goes through finishRewards, and a paying round
// never does.
void Board::makeStepsReward(float) {
    unschedule(&Board::makeStepsReward);
    if (!bonusOpen() || mGameScene->getMovesLeft() < 1)
        return mGameScene->finishRewards();
    CellList plain;
    for (MapElement* cell : grid.mElements) {
        if (isColor(cell->m_color))
            plain.push_back(cell);
    }
    if (plain.empty()) {
        mGameScene->changeRewordUI();
        return mGameScene->finishRewards();
    }
    mGameScene->changeStepAndUI();
    // The list is not empty here, so the modulo is valid: with 5 cells, a draw of 12 picks index
    // 2.
    MapElement* chosen = plain[static_cast<size_t>(lrand48()) % plain.size()];
    flyMovesIcon(chosen, kCoinFlight);
    // The payment hangs on the cell's own action. Calling stopAllActions on the cell before it
    // fires, as fallStep does, would lose the coin.
    chosen->runAction(Sequence::create(DelayTime::create(kCoinFlight + kCoinFade),
                                       CallFunc::create([this, chosen] { addElementReward(chosen); })));
    scheduleOnce(&Board::makeStepsReward, kCoinFlight + kCoinFade + kCoinGap);
}

void Board::justAddRewardExplode(MapElement* cell) {
    Sprite* burst = Sprite::createWithSpriteFrameName("element_exp1.png");
    burst->setPosition(cell->getPosition());
    display.mElementNode->addChild(burst, kExplosionZ);
    std::vector<Action*> steps;
    if (display.mElementExpAnimation)
        steps.push_back(Animate::create(display.mElementExpAnimation.get()));
    // Without an animation this is the only step, so the burst still reaches spriteExpFinish.
    steps.push_back(CallFunc::create([this, burst] { spriteExpFinish(burst); }));
    burst->runAction(Sequence::create(steps));
}

void Board::addRewardParticles(Vec2 at) {
    for (const char* file : {"particle/xuanzhuan.plist", "particle_element_exp.plist"}) {
        ParticleSystem* particles = ParticleSystem::create(file);
        particles->setAutoRemoveOnFinish(true);
        if (std::string(file) == "particle/xuanzhuan.plist")
            particles->setScale(2.0f);
        particles->setPosition(at);
        display.mElementNode->addChild(particles, kParticleZ);
    }
}

// Kind 1 pays diamonds, 2 keys and 0 yellow coins; with another kind the cell still bursts and
// empties but pays nothing.
void Board::addRewards(MapElement* cell, int kind, int amount) {
    // The whole-board blast may have reached this cell before its turn came.
    if (!markPaid(cell))
        return;
    justAddRewardExplode(cell);
    // Read before the colour becomes -1, or the cage test could never hold. An opened cage gives
    // no coins, though diamonds and keys are still paid.
    const bool openedCage = cell->m_color == Cage && cell->m_boxOpened;
    cell->disappear();
    cell->m_color = -1;
    // Collected: no longer a skill element for the blasts still to come.
    cell->m_isSkill = false;
    addRewardParticles(cell->getPosition());
    LinkSession& counters = session();
    GlobalData* data = GlobalData::getInstance();
    const char* picture = nullptr;
    if (kind == 1) {
        // The session's count and the player's stock rise by the same amount in each branch,
        // before the picture is made, so the payment does not depend on the sprite.
        counters.mDiamondWon += amount;
        data->addDiamond(amount);
        picture = "element6l.png";
    } else if (kind == 2) {
        counters.mKeyWon += amount;
        data->addKeyNumber(amount);
        picture = "element7l.png";
    } else if (kind == 0 && !openedCage) {
        counters.mYellowWon += amount;
        data->addCoinYellow(amount);
        picture = "yellow_coin.png";
    }
    if (!picture)
        return;
    if (SpriteEX* shown =
            SpriteEX::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(picture))) {
        shown->setPosition(cell->getPosition());
        display.mElementNode->addChild(shown, kPictureZ);
        makeAnRewardItem(shown, amount);
    }
}

void Board::addElementReward(MapElement* cell) {
    justAddRewardExplode(cell);
    cell->disappear();
    // Takes the cell out of the next round's list, which is rebuilt from m_color.
    cell->m_color = -1;
    if (SpriteEX* coin = SpriteEX::createWithSpriteFrame(
            SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("yellow_coin.png"))) {
        coin->setPosition(cell->getPosition());
        display.mElementNode->addChild(coin, kPictureZ);
        makeAnRewardItem(coin, 1);
    }
    addRewardParticles(cell->getPosition());
    // Counted outside the sprite check, so the coin is paid even when no picture could be made.
    ++session().mYellowWon;
    GlobalData::getInstance()->addCoinYellow(1);
}
