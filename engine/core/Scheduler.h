#pragma once

#include "engine/base/WeakPtr.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// When a timer fires.
struct TimerRule {
    static constexpr int kForever = -1;

    /// Seconds between calls; 0 is every frame.
    float interval = 0;
    /// How many calls in all.
    int times = kForever;
    /// When positive, the wait before the first call instead of `interval`.
    float delay = 0;
};

/// Per-frame updates and timers. Targets are watched, not owned: the timers of a destroyed target just end.
/// Whatever is scheduled during a frame starts counting with the next one. Any callback may change any schedule.
class Scheduler : public Ref {
public:
    /// Receives the seconds since its previous call.
    using Callback = std::function<void(float dt)>;

    /// Scheduling a target's key again changes that timer and keeps the time it has counted; there is never a second.
    /// A timer fires at most once per frame and carries the time it is late into the next interval.
    void schedule(Ref* target, const std::string& key, Callback callback, TimerRule rule, bool paused = false);
    void unschedule(const Ref* target, const std::string& key);
    [[nodiscard]] bool isScheduled(const Ref* target, const std::string& key) const;

    /// Updates run before all timers, lower priorities first, equal ones in the order they were scheduled.
    void scheduleUpdate(Ref* target, Callback callback, int priority = 0, bool paused = false);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void pauseTarget(const Ref* target) { setPaused(target, true); }
    void resumeTarget(const Ref* target) { setPaused(target, false); }

    /// The director's two calls per frame, with input and actions in between.
    void beginFrame();
    void update(float dt);

private:
    struct Timer {
        WeakPtr<Ref> target;
        std::string key;
        Callback callback;
        TimerRule rule;
        long long order = 0;
        bool paused = false;
        bool ended = false;
        int calls = 0;
        double counted = 0;
        double sinceLastCall = 0;
    };

    Timer& put(Ref* target, const std::string& key, Callback callback, bool paused);
    [[nodiscard]] Timer* find(const Ref* target, const std::string& key) const;
    void setPaused(const Ref* target, bool paused);
    static void advance(Timer& timer, float dt);

    std::vector<std::unique_ptr<Timer>> m_timers;
    size_t m_countAtFrameStart = 0;
};

} // namespace engine
