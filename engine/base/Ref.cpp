#include "engine/base/Ref.h"

#include <cassert>
#include <limits>
#include <vector>

namespace engine {
namespace {

int callbackDepth = 0;

// Neither list is ever destroyed: objects may still be released while the process exits.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

std::vector<Ref*>& heldByCallback() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

} // namespace

Ref::~Ref() {
    if (m_weakSlot)
        *m_weakSlot = nullptr;
}

void Ref::release() {
    assert(m_references > 0);
    if (m_references > 1) {
        --m_references;
    } else if (callbackDepth > 0) {
        m_heldByCallback = true;
        heldByCallback().push_back(this);
    } else {
        if (m_weakSlot)
            *m_weakSlot = nullptr;
        // A destructor that briefly retains its own object must not start a second destruction.
        m_references = std::numeric_limits<int>::max() / 2;
        delete this;
    }
}

void Ref::autorelease() {
    pool().push_back(this);
}

const std::shared_ptr<Ref*>& Ref::weakSlot() {
    if (!m_weakSlot)
        m_weakSlot = std::make_shared<Ref*>(this);
    return m_weakSlot;
}

void drainAutoreleasePool() {
    // Destructors may autorelease more.
    while (!pool().empty()) {
        for (Ref* object : std::exchange(pool(), {}))
            object->release();
    }
}

CallbackScope::CallbackScope() {
    ++callbackDepth;
}

CallbackScope::~CallbackScope() {
    if (--callbackDepth > 0 || heldByCallback().empty())
        return;
    for (Ref* object : std::exchange(heldByCallback(), {})) {
        object->m_heldByCallback = false;
        object->release();
    }
}

} // namespace engine
