/*
 * Runs several actions as one by handing the outer time to inner actions in turn, together or in
 * rounds. Durations are worked out on construction, with null counting as 0 seconds. A begin
 * rewinds the inner actions against the outer one, and a seek turns outer seconds into inner ones.
 * What seekWithin returns moves a sequence or repeat forward and retires the shorter members of a
 * spawn.
 */
#include "engine/core/actions/Composite.h"

#include "engine/base/Algorithm.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

double durationOf(const Action* action) {
    return action ? action->getDuration() : 0;
}

double totalDuration(const std::vector<Action*>& actions) {
    double total = 0;
    for (const Action* action : actions)
        total += durationOf(action);
    return total;
}

double longestDuration(const std::vector<Action*>& actions) {
    double longest = 0;
    for (const Action* action : actions)
        longest = std::max(longest, durationOf(action));
    return longest;
}

double repeatedDuration(const Action* body, double rounds) {
    // Infinity times 0 is NaN, so these two cases skip the product: endless rounds of an instant
    // body still last forever, and zero rounds of an endless body last 0.
    return std::isinf(rounds) || rounds == 0 ? rounds : durationOf(body) * rounds;
}

} // namespace

Sequence::Sequence(const std::vector<Action*>& steps)
    : Cloneable(totalDuration(steps)), m_steps(steps.begin(), steps.end()) {}

Action* Sequence::reverse() const {
    std::vector<Action*> reversed;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        // One step without a reverse leaves the whole sequence without one, since a partial undo
        // would end in the wrong state.
        if (!reversed.emplace_back((*step)->reverse()))
            return nullptr;
    }
    return create(reversed);
}

void Sequence::onBegin(Node&) {
    m_current = 0;
    m_currentStart = 0;
    for (InnerAction& step : m_steps)
        step.rewind(*this);
}

void Sequence::onSeek(Node&, double seconds) {
    // With steps of 1 s and 2 s, a seek to 1.25 ends the first, moves the start to 1 and gives the
    // second 0.25 in the same call. Finished steps stay finished until the next onBegin, even if
    // the time runs back.
    while (m_current < m_steps.size() && m_steps[m_current].seekWithin(std::max(seconds - m_currentStart, 0.0)))
        m_currentStart += m_steps[m_current++]->getDuration();
}

Spawn::Spawn(const std::vector<Action*>& members)
    : Cloneable(longestDuration(members)), m_members(members.begin(), members.end()) {}

Action* Spawn::reverse() const {
    std::vector<Action*> reversed;
    for (const InnerAction& member : m_members) {
        Action* backwards = member->reverse();
        if (!backwards)
            return nullptr;
        // What finished early starts late.
        const auto wait = static_cast<float>(getDuration() - member->getDuration());
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), backwards) : backwards);
    }
    return create(reversed);
}

void Spawn::onBegin(Node&) {
    m_finished.assign(m_members.size(), false);
    for (InnerAction& member : m_members)
        member.rewind(*this);
}

void Spawn::onSeek(Node&, double seconds) {
    for (size_t index = 0; index < m_members.size(); ++index) {
        InnerAction& member = m_members[index];
        if (member->getDuration() >= getDuration() - kTimeTolerance)
            member.seek(seconds); // follows an easing past the end and back
        else if (!m_finished[index])
            m_finished[index] = member.seekWithin(seconds);
    }
}

Repeat* Repeat::create(Action* body, int times) {
    return createObject<Repeat>(body, std::max(times, 0));
}

Repeat::Repeat(Action* body, double rounds)
    : Cloneable(repeatedDuration(body, rounds)), m_body(body), m_rounds(rounds) {}

Action* Repeat::reverse() const {
    Action* backwards = m_body->reverse();
    // Calls the constructor's double form, because the int taken by create could not hold endless
    // rounds.
    return backwards ? createObject<Repeat>(backwards, m_rounds) : nullptr;
}

void Repeat::onBegin(Node&) {
    m_roundsDone = 0;
    m_body.rewind(*this);
}

void Repeat::onSeek(Node&, double seconds) {
    const double period = m_body->getDuration();
    // The target is checked before each round because the body may stop the whole action, and the
    // remaining rounds must then not run.
    while (static_cast<double>(m_roundsDone) < m_rounds && getTarget()) {
        // Multiplying avoids the rounding drift of summed periods. The first round takes a plain
        // 0, since 0 times an endless period is NaN.
        const double roundStart = m_roundsDone > 0 ? static_cast<double>(m_roundsDone) * period : 0;
        if (!m_body.seekWithin(std::max(seconds - roundStart, 0.0)))
            return;
        ++m_roundsDone;
        m_body.rewind(*this);
        // Such a body ends at once in every round, so without this return the loop would not
        // finish.
        if (std::isinf(m_rounds) && period <= kTimeTolerance)
            return;
    }
}

RepeatForever::RepeatForever(Action* body) : Cloneable(body, std::numeric_limits<double>::infinity()) {}

} // namespace engine
