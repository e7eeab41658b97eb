/*
 * Runs updates and timers from one list, sorted by `order`. `beginFrame` drops finished entries,
 * sorts and fixes how many take part; `update` then advances just those. Between two `beginFrame`
 * calls entries are only marked as ended or appended, so indices stay valid while callbacks change
 * schedules.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/Algorithm.h"

#include <limits>

namespace engine {
namespace {

// An update is an every-frame timer under a reserved key, ordered by its priority; real timers sort after all of them.
const std::string kUpdateKey = "\tupdate";
constexpr long long kTimerOrder = std::numeric_limits<long long>::max();

} // namespace

// The rule and the call count start over, but `counted` is left alone: a timer that has waited 3
// seconds and is given a 5 second interval fires after 2 more. With `times` 0 it ends without a
// call.
void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, TimerRule rule, bool paused) {
    Timer& timer = put(target, key, std::move(callback), paused);
    timer.rule = rule;
    timer.order = kTimerOrder;
    timer.calls = 0;
    timer.ended = rule.times == 0;
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    if (Timer* timer = find(target, key))
        timer->ended = true;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority, bool paused) {
    // The default rule, interval 0 and forever, is what makes an update fire every frame. A
    // changed priority takes effect at the next sort.
    put(target, kUpdateKey, std::move(callback), paused).order = priority;
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    unschedule(target, kUpdateKey);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (const auto& timer : m_timers)
        timer->ended = timer->ended || timer->target.refersTo(target);
}

void Scheduler::beginFrame() {
    eraseIf(m_timers, [](const auto& timer) { return timer->ended || !timer->target.get(); });
    const auto runsEarlier = [](const auto& a, const auto& b) { return a->order < b->order; };
    // Stable, so entries of equal order stay as they were scheduled.
    if (!std::is_sorted(m_timers.begin(), m_timers.end(), runsEarlier))
        std::stable_sort(m_timers.begin(), m_timers.end(), runsEarlier);
    m_countAtFrameStart = m_timers.size();
}

void Scheduler::update(float dt) {
    // Goes by index because a callback may append and make the vector reallocate; the timers
    // themselves are held by pointer and do not move.
    for (size_t index = 0; index < m_countAtFrameStart; ++index)
        advance(*m_timers[index], dt);
}

Scheduler::Timer& Scheduler::put(Ref* target, const std::string& key, Callback callback, bool paused) {
    Timer* timer = find(target, key);
    if (!timer) {
        timer = m_timers.emplace_back(std::make_unique<Timer>()).get();
        timer->target = target;
        timer->key = key;
    }
    timer->callback = std::move(callback);
    timer->paused = paused;
    return *timer;
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key) const {
    for (const auto& timer : m_timers) {
        // Ended timers are passed over, so scheduling such a key again makes a new entry, which
        // waits for the next frame.
        if (!timer->ended && timer->target.refersTo(target) && timer->key == key)
            return timer.get();
    }
    return nullptr;
}

void Scheduler::setPaused(const Ref* target, bool paused) {
    for (const auto& timer : m_timers) {
        if (timer->target.refersTo(target))
            timer->paused = paused;
    }
}

void Scheduler::advance(Timer& timer, float dt) {
    // Returns before counting, so time spent paused is neither waited off nor reported to the
    // callback.
    if (timer.ended || timer.paused || !timer.target.get())
        return;
    timer.counted += dt;
    timer.sinceLastCall += dt;
    const double wait = timer.calls == 0 && timer.rule.delay > 0 ? timer.rule.delay : timer.rule.interval;
    if (timer.counted < wait - kTimeTolerance)
        return;

    // With interval 0.5 and two frames of 0.3, the call comes at 0.6, receives 0.6 and leaves 0.1
    // counted. After a stall of 1.8 the remaining 1.3 is cut to 0.5, so one extra call follows in
    // the next frame rather than a burst.
    timer.counted = std::min<double>(timer.counted - wait, timer.rule.interval);
    // Ended before the call, so a one-shot can schedule itself again.
    timer.ended = ++timer.calls == timer.rule.times;
    const CallbackScope scope;
    const Callback callback = timer.callback; // it may replace itself
    callback(static_cast<float>(std::exchange(timer.sinceLastCall, 0)));
}

} // namespace engine
