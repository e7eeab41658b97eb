/*
 * Builds the number label and the one-shot animation of a reward picture, which removes itself
 * when the animation ends.
 */
#include "board/RewardPicture.h"

#include "board/SpriteEX.h"
#include "engine/core/Actions.h"
#include "engine/scene/Label.h"

#include <string>

void addItemNumber(SpriteEX* picture, int amount) {
    engine::Label* label = engine::Label::createWithCharMap("shenglijiemianguanqiashuzizitigh.png", 32, 50, U'.');
    // The character map starts at '.', so '0' is its third glyph, after '.' and '/'.
    label->setString(std::to_string(amount));
    label->setScale(1.5f);
    label->setPosition(picture->getContentSize().width, 5);
    picture->addChild(label);
}

void makeAnRewardItem(SpriteEX* picture, int amount) {
    using namespace engine;
    // Lets the fade reach the number too, since the label is a child.
    picture->setCascadeOpacityEnabled(true);
    picture->setScale(0.38f);
    addItemNumber(picture, amount);
    // The 0.75 second wait and 0.5 second fade add up to 1.25, so the picture vanishes just as the
    // growing and rising end.
    Action* rise = Spawn::create(ScaleTo::create(1.25f, 1.5f), MoveBy::create(1.25f, {0, 117.5f}),
                                 Sequence::create(DelayTime::create(0.75f), FadeOut::create(0.5f)));
    picture->runAction(Sequence::create(EaseIn::create(rise, 2.8f), RemoveSelf::create()));
}
