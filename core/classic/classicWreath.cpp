/*
 * Arranges linked children in a ring and writes no geometry of its own: init stores the count and
 * radius defaults, and evaluate reads both back and hands a per-arm frame function to the shared
 * link helper.
 */
#include "core/classic/classicWreath.h"

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool ClassicWreath::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_WREATH_COUNT, 8.0);
        params.setFloat(CLASSIC_WREATH_RADIUS, 0.5 * unit);
        return true;
    });
}

std::string ClassicWreath::type() const { return "ClassicWreath"; }

bool ClassicWreath::makesMesh(const ParameterSet&) const { return false; }

bool ClassicWreath::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                     unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_NODES});
}

int ClassicWreath::evaluate(const ParameterSet& params, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                            double) {
    return unlessOutOfMemory(0, [&] {
        const double count = params.getFloat(CLASSIC_WREATH_COUNT);
        const double radius = params.getFloat(CLASSIC_WREATH_RADIUS);
        // The whole count sets the step: a fractional count leaves a wider gap before arm 0.
        const auto ringFrame = [&](int i, int, double whole) {
            // A count of 2.5 gives a step of -144 degrees: two arms at 0 and 144 degrees
            // clockwise, then a gap of 216.
            const double step = (1.0 / whole) * -(2.0 * mt::PI);
            // The left factor acts first, so the arm moves out before it turns; swapped, all arms
            // would share one origin.
            return mt::translation({0.0, radius, 0.0}) * mt::rotationZ(step * i);
        };
        return appendArmLinks(params, mask, count, MAX_ARMS, "ClassicWreath arms", ringFrame, segments);
    });
}

}  // namespace sy
