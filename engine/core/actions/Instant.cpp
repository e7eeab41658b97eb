/*
 * Turns closures into actions of zero duration that act on the first seek after a begin. A begin
 * clears the done mark, so an effect inside a repeat fires once per round. The factories differ in
 * the closure they pass and in whether they supply an undo.
 */
#include "engine/core/actions/Instant.h"

#include "engine/core/Node.h"
#include "engine/core/actions/Composite.h"

namespace engine {

InstantAction* InstantAction::create(Effect effect, Effect undo) {
    return createObject<InstantAction>(std::move(effect), std::move(undo));
}

Action* InstantAction::reverse() const {
    // Swapping the two closures means that reversing twice gives back the first behaviour.
    return m_undo ? create(m_undo, m_effect) : clone();
}

void InstantAction::onSeek(Node& target, double) {
    // The mark is set before the effect runs, so further seeks in the same round do nothing, even
    // one made from within the effect.
    if (!std::exchange(m_done, true) && m_effect)
        m_effect(&target);
}

Action* CallFunc::create(std::function<void()> callback) {
    return InstantAction::create([callback = std::move(callback)](Node*) {
        // The wrapping closure is never empty itself, so an empty callback has to be caught here
        // and not by the check in onSeek.
        if (callback)
            callback();
    });
}

Action* Show::create() {
    return InstantAction::create([](Node* node) { node->setVisible(true); },
                                 [](Node* node) { node->setVisible(false); });
}

Action* Hide::create() {
    // Built as the reverse of Show, so reversing it shows the node again.
    return Show::create()->reverse();
}

Action* ToggleVisibility::create() {
    return InstantAction::create([](Node* node) { node->setVisible(!node->isVisible()); });
}

Action* Place::create(Vec2 position) {
    return InstantAction::create([position](Node* node) { node->setPosition(position); });
}

Action* RemoveSelf::create(bool cleanup) {
    return InstantAction::create([cleanup](Node* node) { node->removeFromParent(cleanup); });
}

Action* delayedCall(float seconds, std::function<void()> callback) {
    return Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(callback)));
}

} // namespace engine
