/*
 * Writes a centred square as one patch of points computed from its size and segment counts, turned
 * upright when the orientation asks for it. It appends no link segments and ignores the mask.
 */
#include "core/components/plane.h"

#include "core/components/solid.h"
#include "core/components/solidIds.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/patchWriter.h"

namespace sy {

bool Plane::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(SOLID_SEGMENTS_U, 1);
    params.setInt(SOLID_SEGMENTS_V, 1);
    params.setFloat(PLANE_SIZE, unit);
    return true;
}

std::string Plane::type() const { return "Plane"; }

int Plane::evaluate(const ParameterSet& params, OGeomStream& stream, int, std::vector<LinkSegment>&, double) {
    const int nu = solidSegments(params, SOLID_SEGMENTS_U);
    const int nv = solidSegments(params, SOLID_SEGMENTS_V);
    // The point formula below divides by both counts, so a zero count has to leave here.
    if (!writesPatch(nu, nv)) return LINK_STANDARD;
    const double size = params.getFloat(PLANE_SIZE);
    const int orientation = params.getInt(PLANE_ORIENTATION);
    const bool turned = orientation == 2 || orientation == 3;
    const mt::Matrix turn = mt::rotationX(orientation == 2 ? -mt::HALF_PI : mt::HALF_PI);
    writePatch(stream, nu, nv, [&](int i, int j) {
        // The cast avoids integer division. With size 100 and nu 2, j = 0, 1, 2 gives x = 50, 0,
        // -50, while y rises with i.
        const mt::Point q{size * (0.5 - static_cast<double>(j) / nu), size * (static_cast<double>(i) / nv - 0.5), 0.0};
        return turned ? q * turn : q;
    });
    return LINK_STANDARD;
}

}  // namespace sy
