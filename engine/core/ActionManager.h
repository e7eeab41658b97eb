#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/actions/Action.h"

#include <vector>

namespace engine {

/// Steps all running actions, in the order they were started. Nodes start and stop them.
class ActionManager {
public:
    void add(Action* action) { m_actions.emplace_back(action); }
    /// An action started by one of these steps waits for the next frame.
    void update(float dt);
    void dropStopped();

private:
    std::vector<RefPtr<Action>> m_actions;
};

} // namespace engine
