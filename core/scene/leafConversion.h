#pragma once
// The arithmetic of turning a classic leaf or horn into a curvature spline and a Branch: the
// segment count both take, the leaf's segment positions from its density and its width re-placed
// on them, and the horn's screw steps, sampled spine and curvature step length.

#include <vector>

#include "core/classic/classicSpline.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// A leaf or horn has at least one segment (fewer would divide by zero or count below zero) and no
// more than a curvature spline makes steps. The routines below take segments as it answers them.
double classicSegments(double segments);

// The curvature spline turns its steps by this factor of the classic rotation curves.
inline double curvatureTurnFactor(double segments) { return 20.0 * (1.0 + segments) / segments; }

// trunc(segments) + 1 positions: the running sum of Dense at i / segments over its total, ending at
// exactly 1 (evenly spread when Dense sums to 0).
std::vector<double> leafSegmentPositions(const CurveParam& dense, double segments);

// The width sampled per segment, moved to the segment's position and less the straight line from
// 0 to its end value, so that it ends at 0; a width already ending at 0 is kept as it is.
CurveParam leafThickness(const CurveParam& shape, const std::vector<double>& positions, double segments);

// The horn's screw as the turn of each step in whole turns; flat 0 without an interior value.
CurveParam hornScrewCurve(const CurveParam& screw, double segments);
// The spine sampled at i / segments, ten times its size.
std::vector<mt::Point> hornSampledPath(const ClassicSpline& spine, double segments);
// The spine's control points in order, as they are.
std::vector<mt::Point> hornControlPath(const ClassicSpline& spine);
// Subdivisions between the control points that give about as many points as segments.
unsigned hornSubdivision(double segments, std::size_t controlPoints);

}  // namespace sy
