/*
 * Changes the pace of an inner action by bending its progress before seeking it. onSeek turns
 * seconds into progress, bend applies the curve in the form the side asks for, and the result is
 * scaled back to seconds. Each curve is written once, in its "in" form, and the other sides are
 * derived from it.
 */
#include "engine/core/actions/Easing.h"

#include "engine/base/Geometry.h"

namespace engine {
namespace {

// Rates come from tuning files, where a missing one reads as 0.
Ease::Curve power(float rate) {
    return [exponent = rate > 0 ? rate : 1](double t) { return std::pow(t, exponent); };
}

} // namespace

Action* Ease::create(Action* inner, Curve in, Side side) {
    // Progress means nothing over an endless duration, so such an action comes back unwrapped.
    // Null passes through as well, which is how reverse copes with an inner action that has none.
    if (!inner || std::isinf(inner->getDuration()))
        return inner;
    return createObject<Ease>(inner, std::move(in), side);
}

Ease::Ease(Action* inner, Curve curve, Side side)
    : Cloneable(inner->getDuration()), m_inner(inner), m_curve(std::move(curve)), m_side(side) {}

Action* Ease::reverse() const {
    // Played backwards, a slow start becomes a slow end, so In and Out swap, while InOut is its
    // own mirror.
    const Side mirrored = m_side == Side::In ? Side::Out : m_side == Side::Out ? Side::In : Side::InOut;
    return create(m_inner->reverse(), m_curve, mirrored);
}

void Ease::onSeek(Node&, double seconds) {
    const double progress = progressAt(seconds);
    // Times at or beyond the ends go on unbent, so the curve is not asked for values outside its
    // range when an outer easing overshoots.
    m_inner.seek(progress > 0 && progress < 1 ? bend(progress) * getDuration() : seconds);
}

double Ease::bend(double progress) const {
    if (m_side == Side::In)
        return m_curve(progress);
    if (m_side == Side::Out)
        return 1 - m_curve(1 - progress);
    // With a squared curve, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    return progress < 0.5 ? m_curve(2 * progress) / 2 : 1 - m_curve(2 - 2 * progress) / 2;
}

Action* EaseIn::create(Action* inner, float rate) {
    return Ease::create(inner, power(rate));
}

Action* EaseInOut::create(Action* inner, float rate) {
    return Ease::create(inner, power(rate), Ease::Side::InOut);
}

double curves::sine(double t) {
    return 1 - std::cos(t * kPi / 2);
}

double curves::exponential(double t) {
    // 2^10 - 1 is 1023, so the curve runs from exactly 0 to 1.
    return (std::exp2(10 * t) - 1) / 1023;
}

double curves::back(double t) {
    constexpr double pull = 1.70158; // dips a tenth below the start
    return t * t * (t + pull * (t - 1));
}

double curves::elastic(double t) {
    constexpr double period = 0.3;
    return exponential(t) * std::cos((1 - t) * 2 * kPi / period);
}

double curves::bounce(double t) {
    // A dropped ball, played backwards: each hop lasts half as long as the one before.
    constexpr double fallsPerRun = 2.75;
    double sinceApex = (1 - t) * fallsPerRun;
    double halfHop = 1;
    while (sinceApex > halfHop && halfHop > 0.125) {
        // From one apex to the next takes half of this hop plus half of the next, which is half as
        // long. At t = 0.5, 1.375 becomes -0.125 with halfHop 0.5, a height of 0.25 - 0.015625,
        // about 0.23.
        sinceApex -= halfHop * 1.5;
        halfHop /= 2;
    }
    return halfHop * halfHop - sinceApex * sinceApex;
}

} // namespace engine
