#pragma once
// sy::ClassicSpline: the classic models' smooth space curve (a tree's trunk shape, a horn's
// spine). Control points keyed by their curve parameter, interpolated by cubic Hermite segments
// whose tangents come from the neighbouring chords. A plain value: builders write controlPoints
// directly, and every query reads the map as it stands.

#include <map>

#include "core/foundation/mathTypes.h"

namespace sy {

class ClassicSpline {
public:
    ClassicSpline() = default;
    ClassicSpline(const ClassicSpline&) = default;
    ClassicSpline& operator=(const ClassicSpline&) = default;
    virtual ~ClassicSpline() = default;

    // The length of the control polygon; 0 below two points. The keys play no part.
    double hullLength() const;
    // The point at t, t clamped to [0, 1]; keys outside [0, 1] extrapolate the end segments.
    mt::Point evaluate(double t) const;

    // Keys ascending along the curve, expected in [0, 1] from 0 to 1 (not enforced).
    std::map<double, mt::Point> controlPoints;
    // Tangent lengths are divided by it.
    double tangentDivisor = 1.325;
};

}  // namespace sy
