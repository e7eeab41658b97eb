#pragma once

#include "engine/base/RefPtr.h"

namespace engine {

class Node;

/// A change to a node over time. An action is a function of the seconds since it began (`seek`), which is what lets
/// sequences carry leftover time and easings bend the time of whatever they wrap.
/// One object serves one use; running or nesting it a second time uses a copy.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    /// Infinite for an action that never ends.
    [[nodiscard]] double getDuration() const { return m_duration; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    /// Null unless the action is running.
    [[nodiscard]] Node* getTarget() const { return m_root->m_target; }

    [[nodiscard]] virtual Action* clone() const = 0;
    /// The action that undoes this one; null, with a log line, where there is none (moving *to* a place).
    [[nodiscard]] virtual Action* reverse() const;

protected:
    explicit Action(double seconds) : m_duration(seconds > 0 ? seconds : 0) {}
    Action(const Action& other) : Ref(other), m_duration(other.m_duration), m_tag(other.m_tag) {}

    /// Notes the start values. Called again for each round of a repeat.
    virtual void onBegin(Node&) {}
    /// Sets the state at that time. Easings may overshoot both ends; the last call passes the exact duration.
    virtual void onSeek(Node& target, double seconds) = 0;

    [[nodiscard]] float progressAt(double seconds) const {
        return m_duration > 0 ? static_cast<float>(seconds / m_duration) : 1.0f;
    }

private:
    friend class ActionManager;
    friend class InnerAction;
    friend class Node;

    /// This action if it is unused, otherwise a copy.
    Action* claim();
    /// Returns whether the action is over.
    bool step(float dt);
    void seek(double seconds);

    double m_duration;
    int m_tag = kNoTag;
    bool m_claimed = false;
    bool m_begun = false;
    double m_elapsed = 0;
    /// The outermost action. Only it knows the target, so stopping it silences everything inside at once.
    const Action* m_root = this;
    Node* m_target = nullptr;
};

/// An action inside another one. Copying it copies the action.
class InnerAction {
public:
    /// Null stands for an action that does nothing.
    explicit InnerAction(Action* action);
    InnerAction(const InnerAction& other) : InnerAction(other.m_action->clone()) {}
    InnerAction(InnerAction&&) noexcept = default;

    const Action* operator->() const { return m_action; }

    /// The next `seek` begins the action anew.
    void rewind(const Action& outer);
    void seek(double seconds) { m_action->seek(seconds); }
    /// Seeks no further than the end, and returns whether that was reached.
    bool seekWithin(double seconds);

private:
    RefPtr<Action> m_action;
};

/// Gives a concrete action its `clone`.
template <class Derived, class Base = Action>
class Cloneable : public Base {
public:
    [[nodiscard]] Action* clone() const override { return createObject<Derived>(static_cast<const Derived&>(*this)); }

protected:
    using Base::Base;
};

} // namespace engine
