/*
 * Puts one coin sprite for a kill's payment on the given layer, then hands it with the amount to
 * makeAnRewardItem for the rest.
 */
#include "level/stage/StageRewards.h"

#include "board/SpriteEX.h"
#include "engine/media/SpriteFrameCache.h"

namespace {

constexpr int kRewardZ = 15;

} // namespace

void makeEnemyRewards(engine::Node* holder, bool yellow, int amount, engine::Vec2 worldPosition) {
    if (!holder)
        return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(
        yellow ? "yellow_coin.png" : "blue_coin.png");
    SpriteEX* coin = SpriteEX::createWithSpriteFrame(frame);
    // A child's position is relative to its parent, so the world point is first converted into
    // holder's space.
    coin->setPosition(holder->convertToNodeSpace(worldPosition));
    holder->addChild(coin, kRewardZ);
    makeAnRewardItem(coin, amount);
}
