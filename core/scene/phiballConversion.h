#pragma once
// The arithmetic of turning a classic phi-ball into a path and a Phyllotaxis: the polar angle of
// every element, the arc or cross-section the elements lie on, and, for a ball whose elements
// are lifted off the sphere, the profile sampled from the classic model's own element frames.

#include <map>
#include <vector>

#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// Position along the ball to polar angle: element i of count at t = i / (count - 1) (count not
// rounded; t clamped to [0, 1], a single element at 1), its angle spread between a0 and a1 in equal
// steps of cos. At most as many elements as the Phyllotaxis places.
std::map<double, double> phiballPolarTable(double count, double a0, double a1);

// The arc of a ball whose band runs from the polar angle a0 to a1 (a0 <= a1, apart): radius,
// elevations pi/2 - a0 and pi/2 - a1, and the offset along the axis that keeps a band wholly
// above or below the equator on the classic sphere.
struct PhiballArc {
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    double offset = 0.0;
};
PhiballArc phiballArc(double a0, double a1, double radius);

// The classic ball's element frames as a profile: every element's distance from the axis and
// height, and the polar angle of its frame by position.
struct PhiballProfile {
    std::vector<mt::Point> points;
    std::map<double, double> polar;
};
// The classic inputs in the model's own parameters; photo* are the struct's simple tropism.
struct PhiballInputs {
    double count = 0.0, radius = 0.0, influence = 0.0, scale = 1.0;
    double photoStrength = 0.0;
    int photoAxis = 1, photoMode = 0;
    CurveParam divergence, fan, elementScale, trans;
};
PhiballProfile samplePhiballProfile(const PhiballInputs& inputs);

}  // namespace sy
