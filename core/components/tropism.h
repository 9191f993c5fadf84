#pragma once
// sy::Tropism: a spline deformer that bends a path point by point towards a direction (a fixed
// axis, a link object, or along a link spline), each bend turning the rest of the segment about
// the previous point.

#include "core/components/simple.h"

namespace sy {

enum TropismId : long {
    TROPISM_MODE = 1101,      // int: 0 fixed axis, 1 towards the link object, 2 along the link spline
    TROPISM_AXIS = 7000,      // int: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z
    TROPISM_STRENGTH = 7001,  // curve over the path position
    DEFORMER_LINK = 7002,     // object: link node and link spline
    TROPISM_DIVIDE_BY_GROWTH = 7003,  // bool
};

class Tropism : public virtual Simple {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int isDeformer() const override;
    using Simple::deform;
    // matrix maps the spline's points into world space.
    bool deform(const ParameterSet& params, Spline& spline, const mt::Matrix& matrix) const override;
};

}  // namespace sy
