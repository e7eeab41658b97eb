#pragma once

#include "engine/core/actions/Action.h"

#include <cstdint>
#include <vector>

namespace engine {

class DelayTime final : public Cloneable<DelayTime> {
public:
    static DelayTime* create(float seconds) { return createObject<DelayTime>(seconds); }
    [[nodiscard]] Action* reverse() const override { return clone(); }

private:
    friend class Creation;

    explicit DelayTime(float seconds) : Cloneable(seconds) {}
    void onSeek(Node&, double) override {}
};

/// One step after the other. Time left over from a step goes to the next, in the same frame.
class Sequence final : public Cloneable<Sequence> {
public:
    static Sequence* create(const std::vector<Action*>& steps) { return createObject<Sequence>(steps); }
    template <class... Rest>
    static Sequence* create(Action* first, Rest... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    [[nodiscard]] Action* reverse() const override;

private:
    friend class Creation;

    explicit Sequence(const std::vector<Action*>& steps);
    void onBegin(Node&) override;
    void onSeek(Node&, double seconds) override;

    std::vector<InnerAction> m_steps;
    size_t m_current = 0;
    double m_currentStart = 0;
};

/// All members at once, for as long as the longest takes; a shorter one finishes and is left alone.
class Spawn final : public Cloneable<Spawn> {
public:
    static Spawn* create(const std::vector<Action*>& members) { return createObject<Spawn>(members); }
    template <class... Rest>
    static Spawn* create(Action* first, Rest... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    [[nodiscard]] Action* reverse() const override;

private:
    friend class Creation;

    explicit Spawn(const std::vector<Action*>& members);
    void onBegin(Node&) override;
    void onSeek(Node&, double seconds) override;

    std::vector<InnerAction> m_members;
    std::vector<bool> m_finished;
};

class Repeat : public Cloneable<Repeat> {
public:
    static Repeat* create(Action* body, int times);
    [[nodiscard]] Action* reverse() const override;

protected:
    friend class Creation;

    /// `rounds` may be infinite.
    Repeat(Action* body, double rounds);

private:
    void onBegin(Node&) override;
    void onSeek(Node&, double seconds) override;

    InnerAction m_body;
    double m_rounds;
    std::int64_t m_roundsDone = 0;
};

/// A body that takes no time runs once per frame.
class RepeatForever final : public Cloneable<RepeatForever, Repeat> {
public:
    static RepeatForever* create(Action* body) { return createObject<RepeatForever>(body); }

private:
    friend class Creation;

    explicit RepeatForever(Action* body);
};

} // namespace engine
