#pragma once

#include "engine/core/actions/Action.h"

#include <functional>

namespace engine {

/// Bends the time of the action it wraps, whatever that holds.
class Ease final : public Cloneable<Ease> {
public:
    /// Maps a progress between 0 and 1; the two ends themselves stay exact.
    using Curve = std::function<double(double)>;
    /// Curves are given in their "in" form; "out" is that turned end for end, "in-out" one after the other.
    enum class Side { In, Out, InOut };

    static Action* create(Action* inner, Curve in, Side side = Side::In);
    [[nodiscard]] Action* reverse() const override;

private:
    friend class Creation;

    Ease(Action* inner, Curve curve, Side side);
    void onBegin(Node&) override { m_inner.rewind(*this); }
    void onSeek(Node&, double seconds) override;
    [[nodiscard]] double bend(double progress) const;

    InnerAction m_inner;
    Curve m_curve;
    Side m_side;
};

namespace curves {
double sine(double t);
double exponential(double t);
double back(double t);
double elastic(double t);
double bounce(double t);
} // namespace curves

/// progress ^ rate
struct EaseIn {
    static Action* create(Action* inner, float rate);
};

/// progress ^ (1 / rate)
struct EaseOut {
    static Action* create(Action* inner, float rate) { return EaseIn::create(inner, rate > 0 ? 1 / rate : 1); }
};

struct EaseInOut {
    static Action* create(Action* inner, float rate);
};

template <double (*Curve)(double), Ease::Side CurveSide>
struct EaseWith {
    static Action* create(Action* inner) { return Ease::create(inner, Curve, CurveSide); }
};

using EaseSineIn = EaseWith<curves::sine, Ease::Side::In>;
using EaseSineOut = EaseWith<curves::sine, Ease::Side::Out>;
using EaseSineInOut = EaseWith<curves::sine, Ease::Side::InOut>;
using EaseExponentialIn = EaseWith<curves::exponential, Ease::Side::In>;
using EaseExponentialOut = EaseWith<curves::exponential, Ease::Side::Out>;
using EaseExponentialInOut = EaseWith<curves::exponential, Ease::Side::InOut>;
using EaseBackIn = EaseWith<curves::back, Ease::Side::In>;
using EaseBackOut = EaseWith<curves::back, Ease::Side::Out>;
using EaseBackInOut = EaseWith<curves::back, Ease::Side::InOut>;
using EaseElasticIn = EaseWith<curves::elastic, Ease::Side::In>;
using EaseElasticOut = EaseWith<curves::elastic, Ease::Side::Out>;
using EaseElasticInOut = EaseWith<curves::elastic, Ease::Side::InOut>;
using EaseBounceIn = EaseWith<curves::bounce, Ease::Side::In>;
using EaseBounceOut = EaseWith<curves::bounce, Ease::Side::Out>;
using EaseBounceInOut = EaseWith<curves::bounce, Ease::Side::InOut>;

} // namespace engine
