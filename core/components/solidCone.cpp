/*
 * Feeds the cone's parameters to a stream record for drawing and to a containment test, so both
 * follow the same radius and height. Nothing is kept between calls.
 */
#include "core/components/solidCone.h"

#include "core/components/solidIds.h"
#include "core/foundation/nuPrimitives.h"
#include "core/foundation/parameterSet.h"

namespace sy {

// A unit of 100 gives radius 50 and height 100, so the base is as wide as the cone is high.
bool SolidCone::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(SOLID_SEGMENTS_U, 4);
    params.setInt(SOLID_SEGMENTS_V, 4);
    params.setInt(SOLID_SEGMENTS_CAP, 1);
    params.setFloat(CONE_RADIUS, 0.5 * unit);
    params.setFloat(CONE_HEIGHT, unit);
    return true;
}

std::string SolidCone::type() const { return "Cone"; }

int SolidCone::evaluate(const ParameterSet& params, OGeomStream& stream, int, std::vector<LinkSegment>&, double) {
    NuCone cone;
    cone.radius = params.getFloat(CONE_RADIUS);
    cone.height = params.getFloat(CONE_HEIGHT);
    cone.nu = solidSegments(params, SOLID_SEGMENTS_U);
    cone.nv = solidSegments(params, SOLID_SEGMENTS_V);
    if (writesPatch(cone.nu, cone.nv)) stream << cone;
    return LINK_STANDARD;
}

// The test of the bounding cylinder: it does not narrow towards the apex.
bool SolidCone::isInside(const ParameterSet& params, const mt::Point& p) const {
    // With radius 50 and height 100, the point (50, 0, 50) counts as inside although the cone has
    // shrunk to its apex there.
    return insideCylinder(params.getFloat(CONE_RADIUS), params.getFloat(CONE_HEIGHT), p);
}

}  // namespace sy
