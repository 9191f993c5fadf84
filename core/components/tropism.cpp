#include "core/components/tropism.h"

#include <cmath>

#include "core/components/sharedIds.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/curveParamIntegration.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/spline.h"

namespace sy {

namespace {

// v divided by its length when some component exceeds 1e-10 in magnitude, else v unchanged.
mt::Vector unit(const mt::Vector& v) {
    if (std::fabs(v.x) > 1e-10 || std::fabs(v.y) > 1e-10 || std::fabs(v.z) > 1e-10) return v / mt::length(v);
    return v;
}

mt::Vector axisDirection(int axis) {
    switch (axis) {
    case 0: return {1, 0, 0};
    case 1: return {-1, 0, 0};
    case 2: return {0, 1, 0};
    case 3: return {0, -1, 0};
    case 5: return {0, 0, -1};
    default: return {0, 0, 1};
    }
}

}  // namespace

bool Tropism::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(TROPISM_MODE, 0);
    params.setInt(TROPISM_AXIS, 4);
    params.setCurve(TROPISM_STRENGTH, CurveParam(-1.0, 1.0, 0.2, 0.2, "id"));
    params.setBool(TROPISM_DIVIDE_BY_GROWTH, false);
    return true;
}

std::string Tropism::type() const { return "Tropism"; }

int Tropism::isDeformer() const { return DEFORM_SPLINE; }

bool Tropism::deform(const ParameterSet& params, Spline& spline, const mt::Matrix& m) const {
    const int mode = params.getInt(TROPISM_MODE);
    const int axis = params.getInt(TROPISM_AXIS);
    const bool divide = params.getBool(TROPISM_DIVIDE_BY_GROWTH);
    double f = 1.0;
    bool bends = true;
    if (divide) {
        // A growth product that is not a positive finite number gives no meaningful bounds.
        const double growth = params.getFloat(CONTEXT_GROWTH) * params.getFloat(CONTEXT_LINK_VALUE);
        f = 1.0 / growth;
        bends = growth > 0.0 && std::isfinite(growth) && std::isfinite(f);
    }

    const CurveParam* strength = params.getCurve(TROPISM_STRENGTH);
    const BaseNode* linkNode = params.getObject(DEFORMER_LINK);
    const Spline* linkSpline = params.getSpline(DEFORMER_LINK);
    if (!strength) {
        msg.error(MSG_PARAMETER_RETRIEVAL_FAILED);
        return false;
    }
    if (!bends) return true;

    const mt::Matrix link = linkNode ? linkNode->getWorldToObject() : mt::Matrix();
    mt::Vector d{0, 0, 1};
    if (mode == 0) {
        d = axisDirection(axis);
        if (linkNode) d = d * link;
    }
    if (mode == 2 && !linkSpline) return true;

    const mt::Matrix toLocal = m.inverted();
    CurveParamIntegration walk(*strength);
    unsigned first = 0;
    for (unsigned s = 0; s < spline.getSegmentCount(); ++s) {
        const unsigned n = spline.getSegmentPointCount(s);
        // Every turn rotates the rest of the segment about the point before it. The turns so
        // far are kept as one map x -> x * turned + shift, applied to each point as the walk
        // reaches it, so the segment costs one pass instead of a pass per point.
        mt::Matrix turned;
        mt::Vector shift{0, 0, 0};
        bool moved = false;
        const auto mapped = [&](const mt::Point& x) { return moved ? x * turned + shift : x; };
        // The points from q on, mapped and stored: where the walk stops early.
        const auto settleFrom = [&](unsigned q) {
            double tq;
            mt::Point pq;
            for (; moved && q < first + n && spline.getLinearPoint(q, tq, pq); ++q)
                spline.setLinearPoint(q, tq, mapped(pq));
        };
        for (unsigned j = 1; j < n; ++j) {
            const unsigned i = first + j;
            double t0, t1;
            mt::Point p0, p1;
            if (!spline.getLinearPoint(i - 1, t0, p0) || !spline.getLinearPoint(i, t1, p1)) {
                settleFrom(i);
                break;
            }
            p1 = mapped(p1);
            if (mode == 1 || mode == 2) {
                const mt::Point p = p1 * m;
                if (mode == 1) {
                    d = mt::origin(link) - p;
                } else {
                    unsigned segment = 0;
                    double t = 0.0;
                    d = linkSpline->getClosestPointOnSpline(p, segment, t)
                            ? linkSpline->uniformTangent(t, segment, true) * link
                            : mt::Vector{0, 0, 0};
                }
            }
            const mt::Vector dLocal = d * toLocal;
            const mt::Vector seg = p1 - p0;
            // Point i unturned, where this step does not turn.
            const auto keep = [&] {
                if (moved) spline.setLinearPoint(i, t1, p1);
            };
            // A repeated point has no direction to turn: without this the turn's axis would be
            // zero and its matrix would collapse the rest of the segment onto the point.
            if (!(mt::length(seg) > 1e-10)) {
                keep();
                continue;
            }

            const double k = walk.integrate(f * t0, f * t1);
            const mt::Vector nDir = unit(seg) + k * unit(dLocal);
            const double angle = std::acos(mt::dot(unit(seg), unit(nDir)));
            // A direction exactly against the segment leaves no axis to turn about.
            const mt::Vector turnAxis = mt::cross(seg, nDir);
            if (!(angle > 1e-8) || !(mt::length(turnAxis) > 1e-10)) {
                keep();
                continue;
            }
            const mt::Matrix r = mt::rotationAbout(unit(turnAxis), angle);
            spline.setLinearPoint(i, t1, p0 + (p1 - p0) * r);
            // x -> p0 + (x - p0) * r after the map so far.
            turned = turned * r;
            shift = shift * r + (p0 - p0 * r);
            moved = true;
        }
        first += n;
    }
    spline.finish();
    return true;
}

}  // namespace sy
