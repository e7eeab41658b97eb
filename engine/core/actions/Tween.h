#pragma once

#include "engine/core/actions/Action.h"

#include <functional>

namespace engine {

/// An action given by closures; most of the timed actions are one.
/// `begin` reads the node's start values and returns the function that sets the state for a progress from 0 to 1.
class Tween final : public Cloneable<Tween> {
public:
    using Apply = std::function<void(float progress)>;
    using Begin = std::function<Apply(Node&)>;
    using MakeReverse = std::function<Action*()>;

    static Tween* create(float seconds, Begin begin, MakeReverse makeReverse = nullptr) {
        return createObject<Tween>(seconds, std::move(begin), std::move(makeReverse));
    }

    [[nodiscard]] Action* reverse() const override { return m_makeReverse ? m_makeReverse() : Action::reverse(); }

private:
    friend class Creation;

    Tween(float seconds, Begin begin, MakeReverse makeReverse)
        : Cloneable(seconds), m_begin(std::move(begin)), m_makeReverse(std::move(makeReverse)) {}

    void onBegin(Node& target) override { m_apply = m_begin(target); }
    void onSeek(Node&, double seconds) override { m_apply(progressAt(seconds)); }

    Begin m_begin;
    MakeReverse m_makeReverse;
    Apply m_apply;
};

} // namespace engine
