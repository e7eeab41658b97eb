/*
 * Drives an action along its own time line: `step` adds up frame time and `seek` turns it into
 * `onBegin` and `onSeek` calls on the target. `InnerAction` lets an outer action seek a wrapped
 * one directly.
 */
#include "engine/core/actions/Action.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/core/actions/Composite.h"

#include <cmath>

namespace engine {

Action* Action::reverse() const {
    logWarning("Action", "this kind has no reverse");
    return nullptr;
}

Action* Action::claim() {
    // The first claim hands out the action itself, later ones a clone, so two runs never share
    // elapsed time.
    Action* unused = m_claimed ? clone() : this;
    unused->m_claimed = true;
    return unused;
}

bool Action::step(float dt) {
    m_elapsed += dt;
    seek(std::min(m_elapsed, m_duration));
    return m_elapsed >= m_duration - kTimeTolerance;
}

void Action::seek(double seconds) {
    Node* target = getTarget();
    if (!target)
        return;
    if (!std::exchange(m_begun, true))
        onBegin(*target);
    // Snaps a time within tolerance of the end to the exact duration.
    onSeek(*target, std::abs(seconds - m_duration) <= kTimeTolerance ? m_duration : seconds);
}

// Null becomes a delay of zero length, so `m_action` can be used unchecked.
InnerAction::InnerAction(Action* action) : m_action((action ? action : DelayTime::create(0))->claim()) {}

void InnerAction::rewind(const Action& outer) {
    m_action->m_root = outer.m_root;
    // Makes the next `seek` call `onBegin` again.
    m_action->m_begun = false;
}

bool InnerAction::seekWithin(double seconds) {
    seek(std::min(seconds, m_action->m_duration));
    return seconds >= m_action->m_duration - kTimeTolerance;
}

} // namespace engine
