/*
 * Fans copies of the first child out around the model's origin as links and writes no geometry.
 * init stores the defaults in the parameter set; evaluate reads them back and hands armFrame to
 * appendArmLinks, which calls it once per arm and commits the segments. The object keeps no state
 * between calls.
 */
#include "core/classic/classicHydra.h"

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {

struct HydraCurves {
    const CurveParam* turnBefore;
    const CurveParam* turnAfter;
    const CurveParam* angle;
    const CurveParam* scale;
};

// Arm i of n: scaled, turned about z, about x, about z again; no translation.
mt::Matrix armFrame(const HydraCurves& c, int i, int n) {
    // u reaches 1 at the last arm while v stops short of it: for n = 4, u is 0, 1/3, 2/3, 1 and v
    // is 0, 0.25, 0.5, 0.75. A single arm takes u = 0, since 1 / (n - 1) would divide by zero.
    const double u = n == 1 ? 0.0 : i * (1.0 / (n - 1));
    const double v = i * (1.0 / n);
    // Each later factor goes on the left, so the product is built backwards: the turn that acts
    // last is written first, the scale that acts first comes last.
    mt::Matrix m = mt::rotationZ(-c.turnAfter->evaluate(u));
    m = mt::rotationX(-c.angle->evaluate(v)) * m;
    m = mt::rotationZ(-c.turnBefore->evaluate(u)) * m;
    const double k = c.scale->evaluate(u);
    return mt::scaling(k, k, k) * m;
}

}  // namespace

bool ClassicHydra::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_HYDRA_COUNT, 8.0);
        params.setCurve(CLASSIC_HYDRA_TURN_BEFORE, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
        params.setCurve(CLASSIC_HYDRA_TURN_AFTER, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
        params.setCurve(CLASSIC_HYDRA_ANGLE, CurveParam(-mt::PI, mt::PI, -mt::PI, mt::PI, "id"));
        params.setCurve(CLASSIC_HYDRA_SCALE, CurveParam(0.0, 2.0, 1.0, 1.0, "id"));
        return true;
    });
}

std::string ClassicHydra::type() const { return "ClassicHydra"; }

bool ClassicHydra::makesMesh(const ParameterSet&) const { return false; }

bool ClassicHydra::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                    unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_NODES});
}

int ClassicHydra::evaluate(const ParameterSet& params, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                           double) {
    return unlessOutOfMemory(0, [&] {
        const double count = params.getFloat(CLASSIC_HYDRA_COUNT);
        const HydraCurves curves{params.getCurve(CLASSIC_HYDRA_TURN_BEFORE),
                                 params.getCurve(CLASSIC_HYDRA_TURN_AFTER), params.getCurve(CLASSIC_HYDRA_ANGLE),
                                 params.getCurve(CLASSIC_HYDRA_SCALE)};
        // armFrame dereferences all four curves unchecked, so this test has to come first.
        if (!curves.turnBefore || !curves.turnAfter || !curves.angle || !curves.scale) return 0;
        // Dropping the third argument spaces the arms by the whole n: a count of 4.5 gives v steps
        // of 1/4, while the link positions step by 1/4.5.
        return appendArmLinks(params, mask, count, MAX_ARMS, "ClassicHydra arms",
                              [&](int i, int n, double) { return armFrame(curves, i, n); }, segments);
    });
}

}  // namespace sy
