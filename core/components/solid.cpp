#include "core/components/solid.h"

#include <cmath>

#include "core/components/solidIds.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"

namespace sy {

int solidSegments(const ParameterSet& params, long id) {
    const int count = params.getInt(id);
    return saturatedCount(static_cast<double>(count), SOLID_SEGMENTS_LIMIT, "solid segments");
}

// A count of 0 would divide by zero and give points that are not numbers.
bool writesPatch(int nu, int nv) { return nu >= 1 && nv >= 1; }

bool insideCylinder(double radius, double height, const mt::Point& p) {
    const double half = 0.5 * std::fabs(height);
    return -half <= p.z && p.z <= half && std::sqrt(p.x * p.x + p.y * p.y) <= radius;
}

}  // namespace sy
