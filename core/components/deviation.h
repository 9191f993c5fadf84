#pragma once
// sy::Deviation: a spline deformer that makes a path zigzag at the nodes of the branch two
// levels up: at each node the rest of the path is leant by the deviation angle and turned by the
// node's screw angle, the turns accumulating from node to node.

#include "core/components/simple.h"

namespace sy {

enum DeviationId : long {
    DEVIATION_ANGLE = 7001,  // curve: radians over the path position
};

class Deviation : public virtual Simple {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int isDeformer() const override;
    using Simple::deform;
    // Works in the spline's own space; the matrix is not used.
    bool deform(const ParameterSet& params, Spline& spline, const mt::Matrix& matrix) const override;
};

}  // namespace sy
