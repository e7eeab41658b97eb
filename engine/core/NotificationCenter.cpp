/*
 * Delivers a named post to the observers registered under that name, synchronously and in list
 * order. Each post works on its own copy of the matching entries, so callbacks may add and remove
 * observers freely. Entries of destroyed targets are dropped whenever something is added or
 * removed.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Singleton.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    return Singleton<NotificationCenter>::get();
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    // Removing first also moves a repeated registration to the end: with A and B observing, adding
    // A again gives the order B, A.
    removeObserver(target, name);
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) {
    eraseIf(m_observers, [&](const auto& observer) {
        return observer->target.isDestroyed() || (observer->target.refersTo(target) && observer->name == name);
    });
}

void NotificationCenter::removeAllObservers(const Ref* target) {
    eraseIf(m_observers,
            [&](const auto& observer) { return observer->target.isDestroyed() || observer->target.refersTo(target); });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> audience;
    std::copy_if(m_observers.begin(), m_observers.end(), std::back_inserter(audience),
                 [&](const auto& observer) { return observer->name == name; });

    const CallbackScope scope;
    for (const auto& observer : audience) {
        // Compares pointers, not names, so an observer removed and added again by an earlier
        // callback counts as new and misses this post. The shared pointer keeps a callback alive
        // while it removes itself.
        const bool stillObserving = std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
        if (stillObserving && observer->target.get())
            observer->callback(object);
    }
}

} // namespace engine
