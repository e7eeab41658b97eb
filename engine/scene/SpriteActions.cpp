/*
 * Builds actions that change a sprite's picture or mirroring, each with its own reverse. The
 * node's type is checked when the action meets it, not when it is created.
 */
#include "engine/scene/SpriteActions.h"

#include "engine/core/actions/Instant.h"
#include "engine/core/actions/Tween.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

Action* flip(void (Sprite::*setFlipped)(bool), bool flipped) {
    const auto setTo = [setFlipped](bool value) {
        return [=](Node* node) {
            if (auto* sprite = dynamic_cast<Sprite*>(node))
                (sprite->*setFlipped)(value);
        };
    };
    // The reverse sets the opposite value, not whatever the sprite had before.
    return InstantAction::create(setTo(flipped), setTo(!flipped));
}

} // namespace

Action* Animate::create(Animation* animation) {
    if (!animation)
        return nullptr;
    // The callbacks outlive this call, so they share ownership of the animation.
    const RefPtr<Animation> held = animation;
    const auto begin = [held](Node& node) -> Tween::Apply {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite || held->getFrames().empty())
            return [](float) {};
        // The original frame is taken when the tween begins, so it is the one showing at that
        // moment.
        return [held, sprite, original = RefPtr(sprite->getSpriteFrame())](float t) {
            const auto& frames = held->getFrames();
            // With 4 frames, t = 0.5 gives index 2; the small addend keeps a product rounded to
            // 1.9999 from showing frame 1. At t = 1 the index would be 4, hence the limit below.
            const auto index = static_cast<size_t>(std::max(t, 0.0f) * static_cast<float>(frames.size()) + 1e-3f);
            const bool restore = t >= 1 && held->getRestoreOriginalFrame();
            sprite->setSpriteFrame(restore ? original : frames[std::min(index, frames.size() - 1)]);
        };
    };
    return Tween::create(animation->getDuration(), begin, [held] {
        Animation* backwards =
            Animation::create({held->getFrames().rbegin(), held->getFrames().rend()}, held->getDelayPerUnit());
        backwards->setRestoreOriginalFrame(held->getRestoreOriginalFrame());
        return create(backwards);
    });
}

Action* FlipX::create(bool flipped) {
    return flip(&Sprite::setFlippedX, flipped);
}

Action* FlipY::create(bool flipped) {
    return flip(&Sprite::setFlippedY, flipped);
}

} // namespace engine
