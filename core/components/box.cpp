#include "core/components/box.h"

#include <cmath>

#include "core/components/solidIds.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/patchWriter.h"

namespace sy {

namespace {


// The turn of face k: the front face, three turns about y, then the top and bottom about x.
mt::Matrix faceRotation(int k) {
    switch (k) {
    case 1: return mt::rotationY(mt::HALF_PI);
    case 2: return mt::rotationY(mt::PI);
    case 3: return mt::rotationY(4.71238898038469);
    case 4: return mt::rotationX(-mt::HALF_PI);
    case 5: return mt::rotationX(mt::HALF_PI);
    default: return mt::Matrix();
    }
}

}  // namespace

bool Box::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    // Edge lengths are not scaled by the unit.
    params.setVector(BOX_SIZE, {1, 1, 1});
    return true;
}

std::string Box::type() const { return "Box"; }

int Box::evaluate(const ParameterSet& params, OGeomStream& stream, int, std::vector<LinkSegment>&, double) {
    msg.debug("Box::evaluate");
    // 10003 has no default: a box without a count writes no face rather than points that are not numbers.
    const int n = solidSegments(params, BOX_SEGMENTS);
    if (!writesPatch(n, n)) return LINK_STANDARD;
    const mt::Vector size = params.getVector(BOX_SIZE);
    for (int k = 0; k < 6; ++k) {
        const mt::Matrix face = faceRotation(k);
        writePatch(stream, n, n, [&](int i, int j) {
            // The distance sz/2 from the centre is applied before the turn.
            const mt::Point q{(0.5 - static_cast<double>(j) / n) * size.x, (0.5 - static_cast<double>(i) / n) * size.y,
                              size.z / 2};
            return q * face;
        });
    }
    return LINK_STANDARD;
}

bool Box::isInside(const ParameterSet& params, const mt::Point& p) const {
    const mt::Vector size = params.getVector(BOX_SIZE);
    auto within = [](double value, double extent) {
        const double half = 0.5 * std::fabs(extent);
        return -half <= value && value <= half;
    };
    return within(p.x, size.x) && within(p.y, size.y) && within(p.z, size.z);
}

}  // namespace sy
