/*
 * Computes one frame per arm and returns them as a single LINK_NODES segment. getLinkBehaviour()
 * assigns that flag to the first child alone, so the others stay at the component's origin. In
 * evaluate() each frame is built by multiplying from the left, so every new operation acts in the
 * axes left by the earlier ones. A fractional arm count is kept beside the whole one, because it
 * sets the spacing and the size of a partial last copy.
 */
#include "core/components/hydra.h"
#include "core/components/elementCount.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/foundation/curveParam.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {


}  // namespace

bool Hydra::init(ParameterSet& ps, double unit) {
    if (!Simple::init(ps, unit)) return false;
    ps.setFloat(PARAM_ELEMENT_COUNT, 8.0);
    ps.setFloat(HYDRA_ARM_LENGTH, 0.5 * unit);
    ps.setBool(PARAM_ROUND_UP, true);
    ps.setCurve(HYDRA_ANGLE, CurveParam(-mt::PI, mt::PI, -mt::PI, mt::PI, "id"));
    ps.setCurve(HYDRA_TWIST, CurveParam(-mt::HALF_PI, mt::HALF_PI, 0.0, 0.0, "id"));
    ps.setInt(HYDRA_MODE, 0);
    ps.setCurve(HYDRA_SPIN, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
    ps.setCurve(PARAM_ELEMENT_SCALE, CurveParam(-1.0, 2.0, 1.0, 1.0, "id"));
    ps.setBool(PARAM_USE_GROWTH, false);
    ps.setCurve(PARAM_GROWTH, CurveParam(0.0, 1.0, 1.0, 1.0, "id"));
    return true;
}

std::string Hydra::type() const { return "Hydra"; }

bool Hydra::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags, unsigned int children) const {
    // Without this return, children - 1 would wrap round to a huge unsigned count.
    if (children == 0) return true;
    flags.push_back(LINK_NODES);
    flags.insert(flags.end(), children - 1, LINK_STANDARD);
    return true;
}

int Hydra::evaluate(const ParameterSet& ps, OGeomStream&, int mask, std::vector<LinkSegment>& segments, double) {
    double b = ps.getFloat(PARAM_ELEMENT_COUNT);
    const double d = ps.getFloat(HYDRA_ARM_LENGTH);
    const double g = ps.getFloat(CONTEXT_LINK_VALUE);
    const bool up = ps.getBool(PARAM_ROUND_UP);
    const bool useGrowth = ps.getBool(PARAM_USE_GROWTH);
    const int mode = ps.getInt(HYDRA_MODE);
    const CurveParam* angle = ps.getCurve(HYDRA_ANGLE);
    const CurveParam* twist = ps.getCurve(HYDRA_TWIST);
    const CurveParam* scale = ps.getCurve(PARAM_ELEMENT_SCALE);
    const CurveParam* growth = ps.getCurve(PARAM_GROWTH);
    const CurveParam* spin = ps.getCurve(HYDRA_SPIN);
    // Checked before the mask: a missing curve is reported even when no arms are asked for.
    if (!angle || !twist || !scale || !growth || !spin) {
        msg.error(MSG_PARAMETER_RETRIEVAL_FAILED);
        return 0;
    }
    // The negated test also turns away a NaN count, and it keeps the divisions by b below valid.
    if (!(mask & LINK_NODES) || !(b > 0.0)) return 0;
    const int n = wholeElementCount(b, up, MAX_ARMS, "hydra arms");

    std::vector<Link> links;
    links.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Position divides by the fractional count and stops short of 1, so a full-circle angle
        // curve does not put the last arm on the first. With b = 2.5 rounded up, the arms sit at
        // 0, 0.4 and 0.8, while w runs 0, 0.5, 1.
        const double position = std::min(static_cast<double>(i), b) / b;
        const double armPosition = up ? position : static_cast<double>(i) / n;
        const double w = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
        mt::Matrix m;
        // Mode 0 twists after moving out, which tilts the copy at the arm's end without shifting
        // it. Mode 1 twists first, which swings the arm itself.
        if (mode == 0) {
            m = mt::rotationX(-angle->evaluate(armPosition)) * m;
            m = mt::translation({0.0, 0.0, d}) * m;
            m = mt::rotationY(-twist->evaluate(w)) * m;
        } else if (mode == 1) {
            m = mt::rotationZ(-twist->evaluate(w)) * m;
            m = mt::rotationX(-angle->evaluate(armPosition)) * m;
            m = mt::translation({0.0, 0.0, d}) * m;
        }
        m = mt::rotationZ(-spin->evaluate(w)) * m;
        const double s = scale->evaluate(w);
        m = mt::scaling(s, s, s) * m;
        // For b = 2.5 the third arm has rest 0.5 and its copy is halved; the arm keeps its full
        // length because the move is already in m.
        const double rest = b - i;
        if (rest > 0.0 && rest < 1.0) m = mt::scaling(rest, rest, rest) * m;

        Link link = placedLink(m, position, i, n);
        link.linkValue = useGrowth ? growth->evaluate(w) * g : g;
        links.push_back(std::move(link));
    }
    appendSegment(segments, LINK_NODES, false, std::move(links));
    return LINK_NODES;
}

}  // namespace sy
