/*
 * Gives a branch its defaults and child roles and evaluates it in two steps: linkCSys appends the
 * frames the mask asks for, then getObjMesh sweeps the profile along the type-1 segments. The
 * segment list carries the frames between them, so a mask without LINK_OBJECT adds no tube.
 */
#include "core/components/branch.h"

#include <cmath>

#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {

// The argument starts and ends at y, so the curve has the value y throughout.
CurveParam flatCurve(double min, double max, double y) { return CurveParam(min, max, y, y, "id"); }

// cos(pi/2 u) over the branch, baked into five smooth vertices. Made once: every Branch,
// and every copy of one the host makes, starts from it, and a copy shares its parse.
const CurveParam& defaultThickness() {
    static const CurveParam thickness = [] {
        // The argument runs from 0 to pi/2, so the scale falls from 1 at the base to 0 at the tip.
        CurveParam c(-mt::PI, mt::PI, 0.0, mt::HALF_PI, "cos");
        c.bakeExpression(5, INTERPOLATION_SMOOTH);
        return c;
    }();
    return thickness;
}

}  // namespace

bool Branch::init(ParameterSet& ps, double unit) {
    if (!Simple::init(ps, unit)) return false;
    ps.setFloat(BRANCH_GROWTH, 1.0);
    ps.setBool(BRANCH_GROWTH_USES_CONTEXT, true);
    ps.setCurve(BRANCH_THICKNESS, defaultThickness());
    ps.setBool(BRANCH_THICKNESS_USES_CONTEXT, true);
    ps.setBool(BRANCH_NODE_THICKNESS, true);
    // Nodes stand at equal shares of the distribution's area: ten at a context factor of 1 cut it
    // into eleven parts.
    ps.setFloat(BRANCH_NODE_COUNT, 10.0);
    ps.setBool(BRANCH_NODE_COUNT_USES_CONTEXT, true);
    ps.setInt(BRANCH_NODE_ARRANGEMENT, BRANCH_ARRANGEMENT_WHORL);
    ps.setInt(BRANCH_WHORL_SIZE, 1);
    ps.setCurve(BRANCH_NODE_ANGLE, flatCurve(0.0, mt::PI, mt::HALF_PI));
    ps.setCurve(BRANCH_NODE_FLAP, flatCurve(-mt::HALF_PI, mt::PI, 0.0));
    ps.setCurve(BRANCH_NODE_DISTRIBUTION, CurveParam(0.0, 1.0, 0.0, 0.5, 0.2, INTERPOLATION_LINEAR));
    ps.setCurve(BRANCH_NODE_SCALE, flatCurve(0.0, 4.0, 1.0));
    ps.setCurve(BRANCH_NODE_SCREW, flatCurve(0.0, 2.0 * mt::PI, BRANCH_DEFAULT_SCREW));
    ps.setBool(PARAM_USE_GROWTH, true);
    ps.setCurve(PARAM_GROWTH, CurveParam(0.0, 1.0, 0.5, 0.5, 0.0, INTERPOLATION_SMOOTH));
    ps.setBool(BRANCH_NODE_DENSITY_FROM_CURVE, true);
    ps.setCurve(BRANCH_NODE_DENSITY, flatCurve(0.0, 4.0, 1.0));
    // When a collision cuts full growth to 0.4, a node at 0.2 reads its scale curve at 0.2 / 0.4 =
    // 0.5.
    ps.setInt(BRANCH_NORMALISE_AFTER_CUT, 1);
    ps.setBool(BRANCH_START_CAP, false);
    ps.setBool(BRANCH_END_CAP, false);
    return true;
}

std::string Branch::type() const { return "Branch"; }

bool Branch::makesMesh(const ParameterSet& ps) const {
    if (!ps.getSpline(CONTEXT_OBJECT_LINK)) return false;
    return ps.getSpline(CONTEXT_PATH_LINK) != nullptr;
}

bool Branch::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags, unsigned int n) const {
    static const LinkTypeFlag order[] = {LINK_OBJECT, LINK_PATH, LINK_NODES, LINK_TIP};
    // Fewer than four children take just the leading roles: n = 2 gives profile and path.
    for (unsigned int i = 0; i < n; ++i) flags.push_back(i < 4 ? order[i] : LINK_STANDARD);
    return true;
}

int Branch::evaluate(const ParameterSet& ps, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                     double lod) {
    // Must come before the mesh; getObjMesh walks the whole list, so type-1 segments already in it
    // are swept too.
    const int produced = linkCSys(ps, mask, segments, lod);
    if (makesMesh(ps)) getObjMesh(ps, stream, segments);
    return produced;
}

int Branch::evaluateLinks(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double lod) {
    return linkCSys(ps, mask, segments, lod);
}

}  // namespace sy
