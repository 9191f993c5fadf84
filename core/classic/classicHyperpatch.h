#pragma once
// sy::ClassicHyperpatch: the classic free-form deformer. A trivariate Bezier volume of m x m x m
// control points (m = 2 to 5) laid over the bounding cube of the mesh its subtree builds moves
// every point of that mesh. The scene builder fills patchPoints directly.

#include <vector>

#include "core/classic/classicSimple.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class ClassicHyperpatch : public ClassicSimple {
public:
    ClassicHyperpatch() = default;
    ~ClassicHyperpatch() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // A mesh deformer.
    int isDeformer() const override;
    using ClassicSimple::deform;
    // Moves every point through the volume; false, with the mesh unchanged, for a mesh without
    // extent (below 1e-8 on every axis) or a control-point count other than 8, 27, 64 or 125.
    bool deform(const ParameterSet& params, EditableMesh& mesh) const override;

    // Control point (a, b, c) at a + b m + c m^2, x fastest, in the coordinates of the mesh's
    // bounding cube: 0 to 1 spans the cube of the largest extent centred on the bounding box, so
    // (a, b, c) / (m - 1) at its index leaves every point where it is.
    std::vector<mt::Point> patchPoints;
};

}  // namespace sy
