#pragma once

#include <memory>
#include <type_traits>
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

template <class T, class... Args>
T* createObject(Args&&... args);
template <class T>
class RefPtr;
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args);

/// Builds objects for `createObject` and `makeRef`. A class whose constructors are private, so that only its own `create` makes it,
/// names this its friend: `friend class engine::Creation;`.
class Creation {
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    // Asked here, so that a private `init` counts too.
    template <class T, class... Args>
    static auto initTakes(int) -> decltype(std::declval<T&>().init(std::declval<Args>()...), std::true_type());
    template <class, class...>
    static std::false_type initTakes(long);

    /// With its one reference, or null.
    template <class T, class... Args>
    static T* make(Args&&... args) {
        T* object = nullptr;
        bool ready = true;
        if constexpr (decltype(initTakes<T, Args...>(0))::value) {
            object = new T();
            ready = object->init(std::forward<Args>(args)...);
        } else {
            object = new T(std::forward<Args>(args)...);
            if constexpr (decltype(initTakes<T>(0))::value)
                ready = object->init();
        }
        if (!ready) {
            object->release();
            return nullptr;
        }
        return object;
    }
};

/// The body of every `create`: a new object that lasts until the frame ends unless something holds it, or null when
/// its `init` fails. The arguments go to `init` where it takes them (the two-phase form of nodes); otherwise they go
/// to the constructor, and an `init()` the class has runs after it.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = Creation::make<T>(std::forward<Args>(args)...);
    return object ? autoreleased(object) : nullptr;
}

} // namespace engine
