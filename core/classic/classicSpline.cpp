#include "core/classic/classicSpline.h"

#include <cmath>
#include <iterator>

namespace sy {

namespace {

// A chord keeps its length when every component is within 1e-10 of zero, so a zero chord adds
// nothing to a tangent instead of dividing by zero.
mt::Vector unitChord(const mt::Vector& d) {
    if (std::fabs(d.x) <= 1e-10 && std::fabs(d.y) <= 1e-10 && std::fabs(d.z) <= 1e-10) return d;
    return d / mt::length(d);
}

// The tangent at a point between the chords in and out.
mt::Vector innerTangent(const mt::Vector& in, const mt::Vector& out, double divisor) {
    const double f = (mt::length(in) + mt::length(out)) / (4.0 * divisor);
    return (unitChord(in) + unitChord(out)) * f;
}

// The tangent at an end point: the chord itself over the divisor.
mt::Vector endTangent(const mt::Vector& chord, double divisor) {
    return unitChord(chord) * (mt::length(chord) / divisor);
}

}  // namespace

double ClassicSpline::hullLength() const {
    double sum = 0.0;
    if (controlPoints.size() < 2) return sum;
    for (auto a = controlPoints.begin(), b = std::next(a); b != controlPoints.end(); ++a, ++b)
        sum += mt::length(b->second - a->second);
    return sum;
}

mt::Point ClassicSpline::evaluate(double t) const {
    if (controlPoints.empty()) return mt::Point{};
    const double u = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    if (controlPoints.size() == 1) return controlPoints.begin()->second;

    // The first segment whose end key reaches u, or the last one; found by bisection, so that a
    // long trunk is walked in time proportional to its length.
    auto b = controlPoints.lower_bound(u);
    if (b == controlPoints.begin()) ++b;
    if (b == controlPoints.end()) --b;
    auto a = std::prev(b);
    const mt::Point& A = a->second;
    const mt::Point& B = b->second;
    const mt::Vector mA = a == controlPoints.begin() ? endTangent(B - A, tangentDivisor)
                                                     : innerTangent(A - std::prev(a)->second, B - A, tangentDivisor);
    const auto d = std::next(b);
    const mt::Vector mB =
        d == controlPoints.end() ? endTangent(B - A, tangentDivisor) : innerTangent(B - A, d->second - B, tangentDivisor);

    const double h = (u - a->first) / (b->first - a->first);
    const mt::Vector ab = B - A;
    const mt::Vector c2 = 3.0 * ab - 2.0 * mA - mB;
    const mt::Vector c3 = -2.0 * ab + mA + mB;
    return A + mA * h + c2 * (h * h) + c3 * (h * h * h);
}

}  // namespace sy
