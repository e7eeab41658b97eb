#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace engine {

/// Watches an object without owning it: what a late callback (HTTP, texture) captures instead of `this`.
/// Reads null as soon as the last owner lets go, even while a running callback still delays the destructor.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : m_slot(object ? static_cast<Ref*>(object)->weakSlot() : nullptr) {}

    [[nodiscard]] T* get() const {
        Ref* object = m_slot ? *m_slot : nullptr;
        return object && !object->isAbandoned() ? static_cast<T*>(object) : nullptr;
    }

    [[nodiscard]] bool isDestroyed() const { return !m_slot || !*m_slot; }

    /// Like comparing with `get()`, but also true for an object that only a running callback keeps alive.
    [[nodiscard]] bool refersTo(const Ref* object) const { return object && m_slot && *m_slot == object; }

private:
    std::shared_ptr<Ref*> m_slot;
};

} // namespace engine
