/*
 * Draws a sphere through a stream record and tests points by their distance from the origin, both
 * from the one radius parameter.
 */
#include "core/components/sphere.h"

#include <cmath>

#include "core/components/solidIds.h"
#include "core/foundation/nuPrimitives.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool Sphere::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(SOLID_SEGMENTS_U, 4);
    params.setInt(SOLID_SEGMENTS_V, 4);
    params.setFloat(SPHERE_RADIUS, 0.5 * unit);
    return true;
}

std::string Sphere::type() const { return "Sphere"; }

int Sphere::evaluate(const ParameterSet& params, OGeomStream& stream, int, std::vector<LinkSegment>&, double) {
    NuSphere sphere;
    sphere.radius = params.getFloat(SPHERE_RADIUS);
    sphere.nu = solidSegments(params, SOLID_SEGMENTS_U);
    sphere.nv = solidSegments(params, SOLID_SEGMENTS_V);
    // A segment count of 0 writes no patch, but isInside does not look at the counts and still
    // answers.
    if (writesPatch(sphere.nu, sphere.nv)) stream << sphere;
    return LINK_STANDARD;
}

// The surface belongs to the sphere: with radius 50, (30, 40, 0) is inside and (30, 40, 1) is not.
bool Sphere::isInside(const ParameterSet& params, const mt::Point& p) const {
    // The radius is not made absolute: a negative one contains nothing.
    return params.getFloat(SPHERE_RADIUS) >= std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

}  // namespace sy
