#pragma once

#include "engine/base/Ref.h"

#include <utility>

namespace engine {

/// Holds one reference. Converts to and from the raw pointer, since the count lives in the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() {
        if (m_object)
            m_object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    [[nodiscard]] T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

/// Like `createObject`, for an object that the returned pointer alone owns: it skips the autorelease pool.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> object = Creation::make<T>(std::forward<Args>(args)...);
    if (object)
        object->release();
    return object;
}

} // namespace engine
