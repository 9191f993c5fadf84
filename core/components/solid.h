#pragma once
// sy::Solid: base of the volume primitives (box, sphere, cone, cylinder), which add a
// point-in-volume test in the solid's own space. Solids keep no data; all is in the parameters.

#include "core/components/simple.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class OGeomStream;

class Solid : public Simple {
public:
    // Bounds are inclusive.
    virtual bool isInside(const ParameterSet& params, const mt::Point& p) const = 0;
};

// The segment count under id as the patch writers take it: 0 (no patch) below 1, capped above
// SOLID_SEGMENTS_LIMIT with a warning.
int solidSegments(const ParameterSet& params, long id);

// The patch every round solid writes is one of the stream's own records; these tell whether
// both counts allow a patch at all.
bool writesPatch(int nu, int nv);

// Within -|h|/2 <= z <= |h|/2 and at most r from the z axis, bounds included.
bool insideCylinder(double radius, double height, const mt::Point& p);

}  // namespace sy
