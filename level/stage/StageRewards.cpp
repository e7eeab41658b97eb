#include "level/stage/StageRewards.h"

#include "board/SpriteEX.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Label.h"

#include <string>

namespace {

constexpr int kRewardZ = 15;

} // namespace

void makeEnemyRewards(engine::Node* holder, bool yellow, int amount, engine::Vec2 worldPosition) {
    if (!holder)
        return;
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(yellow ? "yellow_coin.png" : "blue_coin.png");
    SpriteEX* coin = SpriteEX::createWithSpriteFrame(frame);
    coin->setPosition(holder->convertToNodeSpace(worldPosition));
    holder->addChild(coin, kRewardZ);
    makeAnRewardItem(coin, amount);
}

void addItemNumber(SpriteEX* picture, int amount) {
    engine::Label* label = engine::Label::createWithCharMap("shenglijiemianguanqiashuzizitigh.png", 32, 50, U'.');
    label->setString(std::to_string(amount));
    label->setScale(1.5f);
    label->setPosition(picture->getContentSize().width, 5);
    picture->addChild(label);
}

void makeAnRewardItem(SpriteEX* picture, int amount) {
    using namespace engine;
    picture->setCascadeOpacityEnabled(true);
    picture->setScale(0.38f);
    addItemNumber(picture, amount);
    Action* rise = Spawn::create(ScaleTo::create(1.25f, 1.5f), MoveBy::create(1.25f, {0, 117.5f}),
                                 Sequence::create(DelayTime::create(0.75f), FadeOut::create(0.5f)));
    picture->runAction(Sequence::create(EaseIn::create(rise, 2.8f), RemoveSelf::create()));
}
