#pragma once

#include "engine/base/WeakPtr.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Named broadcasts between parts of the game that do not know each other.
/// Observers are watched, not owned, and called in the order they were added. One removed during a post is not
/// called any more; one added during a post hears only later posts.
class NotificationCenter {
public:
    /// Receives the posted object, possibly null; numbers and texts travel as `BoxedInt` and `BoxedString`.
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// A target observes a name once: adding it again replaces the callback.
    void addObserver(Ref* target, Callback callback, const std::string& name);

    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name) {
        addObserver(
            target, [target, method](Ref* object) { (target->*method)(object); }, name);
    }

    void removeObserver(const Ref* target, const std::string& name);
    void removeAllObservers(const Ref* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        WeakPtr<Ref> target;
        std::string name;
        Callback callback;
    };

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
