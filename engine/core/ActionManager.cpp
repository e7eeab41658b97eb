/*
 * Steps the running actions once per frame; a separate sweep later erases those left without a
 * target.
 */
#include "engine/core/ActionManager.h"

#include "engine/base/Algorithm.h"
#include "engine/core/Node.h"

namespace engine {

void ActionManager::update(float dt) {
    // The count is fixed first because a step may append actions, and an index survives the
    // vector's reallocation.
    for (size_t index = 0, count = m_actions.size(); index < count; ++index) {
        Action* action = m_actions[index];
        Node* target = action->getTarget();
        if (!target || target->isPaused())
            continue;
        const CallbackScope scope;
        if (action->step(dt))
            target->stopAction(action);
    }
}

void ActionManager::dropStopped() {
    eraseIf(m_actions, [](const RefPtr<Action>& action) { return !action->getTarget(); });
}

} // namespace engine
