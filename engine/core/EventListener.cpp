/*
 * Decides whether a listener can hear events now; one without a node skips the running test.
 */
#include "engine/core/EventListener.h"

#include "engine/core/Node.h"

namespace engine {

bool EventListener::isActive() const {
    return m_registered && m_enabled && !m_paused && (!m_node || m_node->isRunning());
}

} // namespace engine
