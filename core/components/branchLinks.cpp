// The frames of a Branch: path points as far as the branch has grown, nodes distributed by area
// under the distribution's vertex polyline, and the tip.

#include <algorithm>
#include <cmath>

#include "core/components/branch.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/curveParamIntegration.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"
#include "core/foundation/spline.h"

namespace sy {

namespace {

constexpr double PI = 3.14159265358979323846;
const char* const RETRIEVAL_FAILED = "Parameter Retrieval failed!";

void retrievalFailed(const char* names) { msg.error(std::string(RETRIEVAL_FAILED) + names); }

// The position along the grown path at which curves over the branch are read. A growth cut at
// the very first point leaves no length to normalise by; the curves are then read at the start.
double alongBranch(double x, double norm) { return norm < 1e-8 ? 0.0 : x / norm; }

// diag(s) * m: scales the three axes, keeps the origin.
mt::Matrix scaledAxes(const mt::Matrix& m, double s) {
    mt::Matrix out = m;
    for (int k = 0; k < 12; ++k)
        if (k % 4 != 3) out.m[k] *= s;
    return out;
}

mt::Matrix blend(const mt::Matrix& a, const mt::Matrix& b, double s) {
    mt::Matrix out;
    for (int k = 0; k < 16; ++k) out.m[k] = s * a.m[k] + (1.0 - s) * b.m[k];
    return out;
}

Link pathLink(const mt::Matrix& frame, double position, int index, int count) {
    Link link;
    link.matrix = frame;
    link.valid = true;
    link.position = position;
    link.index = index;
    link.count = count;
    return link;
}

}  // namespace

int Branch::linkCSys(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double) {
    double growth = ps.getFloat(BRANCH_GROWTH);
    const double contextGrowth = ps.getFloat(CONTEXT_LINK_VALUE);
    if (ps.getBool(BRANCH_GROWTH_USES_CONTEXT)) growth *= contextGrowth;
    double thickFactor = 1.0;
    if (ps.getBool(BRANCH_THICKNESS_USES_CONTEXT)) thickFactor = ps.getFloat(CONTEXT_LINK_VALUE2);
    const bool nodeThickness = ps.getBool(BRANCH_NODE_THICKNESS);
    const bool growthFromCurve = ps.getBool(BRANCH_NODE_GROWTH_FROM_CURVE);
    const bool densityFromCurve = ps.getBool(BRANCH_NODE_DENSITY_FROM_CURVE);
    const Spline* path = ps.getSpline(CONTEXT_PATH_LINK);
    const CurveParam* thickness = ps.getCurve(BRANCH_THICKNESS);
    const CurveParam* nodeGrowth = ps.getCurve(BRANCH_NODE_GROWTH);
    const CurveParam* nodeDensity = ps.getCurve(BRANCH_NODE_DENSITY);
    const BaseNode* collision = ps.getObject(CONTEXT_COLLISION);
    const bool normaliseAfterCut = ps.getInt(BRANCH_NORMALISE_AFTER_CUT) == 1;
    const mt::Matrix world = ps.getMatrix(CONTEXT_WORLD_PLACEMENT);

    if (!path) {
        retrievalFailed("Branch::pathSpline");
        return 0;
    }
    if (!thickness) {
        retrievalFailed("Branch::thickness");
        return 0;
    }
    if (!nodeGrowth) {
        retrievalFailed("Branch::nodeGrowth");
        return 0;
    }
    if (!nodeDensity) {
        retrievalFailed("Branch::nodeDensity");
        return 0;
    }

    double nodeCount = ps.getFloat(BRANCH_NODE_COUNT);
    const bool countUsesContext = ps.getBool(BRANCH_NODE_COUNT_USES_CONTEXT);
    const int whorlParameter = ps.getInt(BRANCH_WHORL_SIZE);
    const int arrangement = ps.getInt(BRANCH_NODE_ARRANGEMENT);
    const CurveParam* distribution = ps.getCurve(BRANCH_NODE_DISTRIBUTION);
    const CurveParam* nodeScale = ps.getCurve(BRANCH_NODE_SCALE);
    if (!distribution || !nodeScale) {
        retrievalFailed("Branch::nodeDistribution,nodeScale,thickness");
        return 0;
    }
    const double contextDensity = ps.getFloat(CONTEXT_LINK_VALUE3);
    if (countUsesContext) nodeCount *= contextDensity;
    const double contextThickness = ps.getFloat(CONTEXT_LINK_VALUE2);

    const unsigned segCount = path->getSegmentCount();
    if (segCount == 0) return 0;
    const double G = segCount * std::max(0.0, std::min(1.0, growth));

    // Node counts come from parameters: cap them before they size any list.
    const bool nodesAsked = (mask & LINK_NODES) && nodeCount > 0.0;
    int nodes = 0, whorl = 0;
    if (nodesAsked) {
        nodes = saturatedCount(nodeCount, BRANCH_NODE_COUNT_CAP, "Branch::nodeCount");
        if (arrangement == BRANCH_ARRANGEMENT_WHORL)
            whorl = saturatedCount(whorlParameter, std::max(1, BRANCH_NODE_LINK_CAP / std::max(1, nodes)),
                                   "Branch::whorlSize");
    }

    int answer = 0;
    unsigned offset = 0;
    for (unsigned k = 0; k < segCount; ++k) {
        double g = G - k;
        if (g < 1e-8) continue;
        bool full = false;
        if (g >= 0.99999999) {
            g = 1.0;
            full = true;
        }
        double cut = g;  // g' in the frames' description
        const bool closed = path->isSegmentClosed(k);

        std::vector<Link> points;
        if ((mask & LINK_OBJECT) || collision) {
            const unsigned n = path->getSegmentPointCount(k);
            const int count = static_cast<int>(n);
            Link previous;
            double t = 0.0;
            path->getLinearSpace(offset, t, previous.matrix);
            const unsigned last = n + ((!full && closed) ? 1u : 0u);
            for (unsigned i = 0; i < last; ++i) {
                mt::Matrix frame;
                bool ok;
                if (i == n) {
                    ok = path->getLinearSpace(offset, previous.matrix, t, frame);
                    t = 1.0;
                } else {
                    ok = path->getLinearSpace(offset + i, previous.matrix, t, frame);
                }
                if (!ok) break;
                if (collision && i > 0) {
                    const mt::Point p0 = mt::origin(previous.matrix) * world;
                    const mt::Point p1 = mt::origin(frame) * world;
                    const mt::Vector d = p1 - p0;
                    const double h = collision->intersect(p0, d, true);
                    const double reach = mt::length(d);
                    // A ray without length cannot say where along it a hit lies, nor can a
                    // distance that is not a number.
                    if (h > 0.0 && std::isfinite(h) && reach > 0.0) {
                        if (h <= 0.0001) {
                            cut = previous.position;
                            break;
                        }
                        cut = previous.position + (t - previous.position) * h / reach;
                    }
                }
                const int index = static_cast<int>(offset + i);
                if (i == 0 || t <= cut) {
                    points.push_back(pathLink(frame, t, index, count));
                    previous = points.back();
                    if (cut - t < 1e-8) break;
                } else {
                    const double s = std::max(0.0, std::min(1.0, (cut - previous.position) / (t - previous.position)));
                    points.push_back(pathLink(blend(frame, previous.matrix, s), cut, index, count));
                    break;
                }
            }
            offset += path->getSegmentPointCount(k);
        }
        const double norm = normaliseAfterCut ? cut : g;

        if (mask & LINK_OBJECT) {
            for (Link& link : points)
                link.matrix =
                    scaledAxes(link.matrix, thickness->evaluate(alongBranch(link.position, norm)) * thickFactor);
            if (!points.empty()) {
                LinkSegment segment;
                segment.type = LINK_OBJECT;
                segment.closed = full && closed;
                segment.links = std::move(points);
                segments.push_back(std::move(segment));
                answer |= LINK_OBJECT;
            }
        }

        if (nodesAsked) {
            std::vector<Link> placed;
            CurveParamIntegration area(*distribution);
            const double A = area.integrate(0.0, 1.0);
            if (std::fabs(A) > 1e-6) {
                const double spacing = A * (1.0 / (nodeCount + 1.0));
                double x = 0.0;
                for (int i = 0; i < nodes; ++i) {
                    x = area.integrateUntil(x, 1.0, spacing);
                    if (x >= cut) break;
                    const double u = alongBranch(x, norm);
                    Link link;
                    link.valid = true;
                    link.matrix = scaledAxes(path->uniformSpace(x, k, true), nodeScale->evaluate(u));
                    link.position = x;
                    link.index = i;
                    link.count = nodes;
                    link.value6003 = nodeThickness ? thickness->evaluate(u) * thickFactor : contextThickness;
                    link.value6000 = growthFromCurve ? nodeGrowth->evaluate(u) * g : contextGrowth;
                    link.value6004 = densityFromCurve ? nodeDensity->evaluate(x) : contextDensity;
                    placed.push_back(std::move(link));
                }
            }

            const CurveParam* angle = ps.getCurve(BRANCH_NODE_ANGLE);
            const CurveParam* flap = ps.getCurve(BRANCH_NODE_FLAP);
            const CurveParam* screw = ps.getCurve(BRANCH_NODE_SCREW);
            if (!angle || !flap || !screw) {
                retrievalFailed("Branch::nodeAngle,nodeFlap,nodeScrew");
                return 0;
            }

            std::vector<Link> turned;
            turned.reserve(arrangement == BRANCH_ARRANGEMENT_WHORL     ? placed.size() * std::max(1, whorl)
                           : arrangement == BRANCH_ARRANGEMENT_OPPOSITE ? placed.size() * 2
                                                                       : placed.size());
            double S = PI;
            for (const Link& link : placed) {
                const double x = link.position;
                S += screw->evaluate(x);
                const double a = -angle->evaluate(x);
                const double f = -flap->evaluate(x);
                const mt::Matrix tilt = mt::rotationZ(f) * mt::rotationX(a);
                if (arrangement == BRANCH_ARRANGEMENT_WHORL && whorl > 0) {
                    const double step = 2.0 * PI / whorl;
                    for (int m = 0; m < whorl; ++m) {
                        Link member = link;
                        member.matrix = tilt * mt::rotationZ(m * step - S) * link.matrix;
                        turned.push_back(std::move(member));
                    }
                } else if (arrangement == BRANCH_ARRANGEMENT_OPPOSITE) {
                    Link first = link;
                    first.matrix = tilt * mt::rotationZ(-S) * link.matrix;
                    first.index = 2 * link.index;
                    first.count = 2 * link.count;
                    Link second = link;
                    second.matrix = tilt * mt::scaling(1.0, -1.0, 1.0) * mt::rotationZ(-S) * link.matrix;
                    second.index = 2 * link.index + 1;
                    second.count = 2 * link.count;
                    turned.push_back(std::move(first));
                    turned.push_back(std::move(second));
                } else {
                    turned.push_back(link);
                }
            }
            if (!turned.empty()) {
                LinkSegment segment;
                segment.type = LINK_NODES;
                segment.closed = closed;
                segment.links = std::move(turned);
                segments.push_back(std::move(segment));
                answer |= LINK_NODES;
            }
        }

        if (mask & LINK_TIP) {
            LinkSegment segment;
            segment.type = LINK_TIP;
            segment.closed = false;
            if (!closed && cut > 1e-8) {
                Link tip;
                tip.valid = true;
                tip.matrix = path->uniformSpace(cut, k, true);
                tip.position = g;
                tip.index = static_cast<int>(k);
                tip.count = static_cast<int>(segCount);
                tip.value6003 = nodeThickness ? thickness->evaluate(1.0 / cut) * thickFactor : contextThickness;
                tip.value6000 = growthFromCurve ? nodeGrowth->evaluate(1.0 / g) * g : contextGrowth;
                tip.value6004 = densityFromCurve ? nodeDensity->evaluate(1.0) : contextDensity;
                segment.links.push_back(std::move(tip));
            }
            segments.push_back(std::move(segment));
            answer |= LINK_TIP;
        }
    }
    return answer;
}

}  // namespace sy
