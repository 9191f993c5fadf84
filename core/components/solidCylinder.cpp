/*
 * Passes radius, height and segment counts to a stream record, and tests points against the same
 * radius and height. Each call reads the parameters afresh.
 */
#include "core/components/solidCylinder.h"

#include "core/components/solidIds.h"
#include "core/foundation/nuPrimitives.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool SolidCylinder::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(SOLID_SEGMENTS_U, 8);
    params.setInt(SOLID_SEGMENTS_V, 4);
    params.setInt(SOLID_SEGMENTS_CAP, 1);
    params.setFloat(CYLINDER_RADIUS, 0.5 * unit);
    params.setFloat(CYLINDER_HEIGHT, unit);
    return true;
}

std::string SolidCylinder::type() const { return "Cylinder"; }

int SolidCylinder::evaluate(const ParameterSet& params, OGeomStream& stream, int, std::vector<LinkSegment>&, double) {
    NuCylinder cylinder;
    cylinder.radius = params.getFloat(CYLINDER_RADIUS);
    cylinder.height = params.getFloat(CYLINDER_HEIGHT);
    cylinder.nu = solidSegments(params, SOLID_SEGMENTS_U);
    cylinder.nv = solidSegments(params, SOLID_SEGMENTS_V);
    // Either count below 1 suppresses the whole patch, yet the answer is still LINK_STANDARD.
    if (writesPatch(cylinder.nu, cylinder.nv)) stream << cylinder;
    return LINK_STANDARD;
}

bool SolidCylinder::isInside(const ParameterSet& params, const mt::Point& p) const {
    // With radius 50 and height 100, (30, 40, 50) lies on the rim and is inside. A negative height
    // works like its magnitude, but a negative radius contains nothing.
    return insideCylinder(params.getFloat(CYLINDER_RADIUS), params.getFloat(CYLINDER_HEIGHT), p);
}

}  // namespace sy
