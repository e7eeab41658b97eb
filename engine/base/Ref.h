#pragma once

#include <memory>
#include <utility>

namespace engine {

/// Base of everything whose ownership is shared: nodes, actions, textures, managers.
/// An object is born with one reference. Counting is not atomic: objects stay on the main thread.
class Ref {
public:
    Ref() = default;
    /// A copy is a new object with its own count.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_references; }
    void release();
    /// Hands one reference to the pool that is drained at the end of the frame.
    void autorelease();
    [[nodiscard]] int getReferenceCount() const { return m_references; }

private:
    friend class CallbackScope;
    template <class T>
    friend class WeakPtr;

    [[nodiscard]] bool isAbandoned() const { return m_heldByCallback && m_references == 1; }
    const std::shared_ptr<Ref*>& weakSlot();

    int m_references = 1;
    bool m_heldByCallback = false;
    std::shared_ptr<Ref*> m_weakSlot;
};

/// Releases every autoreleased object. The director calls it once per frame.
void drainAutoreleasePool();

/// Wraps every call from the engine into game code. An object that loses its last reference inside the scope is
/// destroyed when the outermost scope ends, so a handler may remove its own popup and go on using it.
class CallbackScope {
public:
    CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    ~CallbackScope();
};

template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

/// Two-phase construction, the body of every `create`: a failed `init` frees the object and gives null.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    return autoreleased(object);
}

} // namespace engine
