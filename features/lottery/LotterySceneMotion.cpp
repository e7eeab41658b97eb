// The box panel's entrance and exit, and the clouds drifting behind it. The moves are linear.
#include "features/lottery/LotteryScene.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kRestDip = 20;
constexpr float kAboveScreen = 50;

void dropLeaves(Node* background) {
    for (const Vec2 place : {Vec2(256, 1100), Vec2(704, 1100)}) {
        ParticleSystem* leaves = ParticleSystem::create("yezi04.plist");
        // Nothing keeps a pointer to the leaves, so they must remove themselves when they finish.
        leaves->setAutoRemoveOnFinish(true);
        leaves->setPosition(place);
        background->addChild(leaves, 100);
    }
}

// Each round puts the cloud back at its start and moves it left until x is minus its width. With
// the anchor on its left edge, it has then just left the screen. A missing cloud is skipped.
void driftForever(Node* cloud, Vec2 from, float seconds, float width) {
    if (!cloud)
        return;
    cloud->runAction(
        RepeatForever::create(Sequence::create(Place::create(from), MoveTo::create(seconds, {-width, from.y}))));
}

} // namespace

void LotteryScene::playMoveBoxEffect(int mode) {
    // The present position is taken as the place of rest, so the panel must be standing still when
    // this is called.
    const Vec2 rest = m_boxPanel->getPosition();
    const float height = m_boxPanel->getContentSize().height;
    Node* parent = m_boxPanel->getParent();
    const float top = parent->convertToNodeSpace({0, Director::getInstance()->getVisibleSize().height}).y;
    // With a centred anchor, half the height plus 50 puts the panel's lower edge 50 above the
    // screen.
    const Vec2 above{rest.x, top + height / 2 + kAboveScreen};
    const Vec2 dip{rest.x, rest.y - kRestDip};
    const auto leaves = CallFunc::create([this] { dropLeaves(m_background); });
    if (mode == 1) {
        m_boxPanel->setPosition(above);
        m_boxPanel->runAction(Sequence::create(MoveTo::create(0.3f, dip), MoveTo::create(0.1f, rest), leaves));
        return;
    }
    // The old set leaves in 0.5 s, resetBox() changes the boxes while they are out of sight, and
    // the panel is back 0.4 s later.
    m_boxPanel->runAction(Sequence::create(MoveTo::create(0.2f, dip), MoveTo::create(0.3f, above),
                                           CallFunc::create([this] { resetBox(); }), MoveTo::create(0.3f, dip),
                                           MoveTo::create(0.1f, rest), leaves));
}

void LotteryScene::removeBox() {
    playMoveBoxEffect(2);
}

void LotteryScene::playCloudArmature() {
    Node* near = m_background->getChildByName("Image_zaxiguayun1");
    Node* far = m_background->getChildByName("Image_zaxiguayun2");
    if (near) {
        near->setAnchorPoint({0, 0.5f});
        driftForever(near, {960, 627}, 15, near->getContentSize().width);
    }
    if (far) {
        far->setScale(1.3f);
        far->setPosition(960, 840);
        // The content size ignores the scale, so the width is multiplied by the same 1.3.
        driftForever(far, {960, 840}, 20, 1.3f * far->getContentSize().width);
    }
}
