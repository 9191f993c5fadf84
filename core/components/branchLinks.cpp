// The frames of a Branch: path points as far as the branch has grown, nodes distributed by area
// under the distribution's vertex polyline, and the tip.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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


void retrievalFailed(const char* names) { msg.error(std::string(MSG_PARAMETER_RETRIEVAL_FAILED) + names); }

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

// s a + (1 - s) b over all sixteen elements; not made orthonormal again.
mt::Matrix blend(const mt::Matrix& a, const mt::Matrix& b, double s) {
    mt::Matrix out;
    for (int k = 0; k < 16; ++k) out.m[k] = s * a.m[k] + (1.0 - s) * b.m[k];
    return out;
}

// What one call reads besides the curves' own values.
struct Reading {
    double growth = 0.0;
    const Spline* path = nullptr;
    const BaseNode* collision = nullptr;
    bool normaliseAfterCut = false;
    mt::Matrix world;
    double nodeCount = 0.0;
    int whorlSize = 0;
    int arrangement = 0;
    double thickFactor = 1.0;
    bool nodeThickness = false, growthFromCurve = false, densityFromCurve = false;
    double contextGrowth = 1.0, contextThickness = 1.0, contextDensity = 1.0;
    const CurveParam* thickness = nullptr;
    const CurveParam* nodeGrowth = nullptr;
    const CurveParam* nodeDensity = nullptr;
    const CurveParam* distribution = nullptr;
    const CurveParam* nodeScale = nullptr;
};

// Walks the points of path segment k from linear point `offset` as far as `cut` reaches, one
// point more (the closing one) for a partial closed segment. With a collision object every step
// is tested in world space and may shorten `cut`.
std::vector<Link> walkPath(const Spline& path, unsigned k, unsigned offset, bool withClosingPoint,
                           const BaseNode* collision, const mt::Matrix& world, double& cut) {
    std::vector<Link> points;
    const unsigned n = path.getSegmentPointCount(k);
    const int count = static_cast<int>(n);
    Link previous;
    double t = 0.0;
    path.getLinearSpace(offset, t, previous.matrix);
    const unsigned last = n + (withClosingPoint ? 1u : 0u);
    points.reserve(last);
    for (unsigned i = 0; i < last; ++i) {
        mt::Matrix frame;
        bool ok;
        if (i == n) {
            ok = path.getLinearSpace(offset, previous.matrix, t, frame);
            t = 1.0;
        } else {
            ok = path.getLinearSpace(offset + i, previous.matrix, t, frame);
        }
        if (!ok) break;
        if (collision && i > 0) {
            const mt::Point p0 = mt::origin(previous.matrix) * world;
            const mt::Vector d = mt::origin(frame) * world - p0;
            const double h = collision->intersect(p0, d, true);
            const double reach = mt::length(d);
            // A ray without length cannot say where along it a hit lies, nor can a distance
            // that is not a number.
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
            points.push_back(placedLink(frame, t, index, count));
            previous = points.back();
            if (cut - t < 1e-8) break;
        } else {
            const double s = mt::clamp01((cut - previous.position) / (t - previous.position));
            points.push_back(placedLink(blend(frame, previous.matrix, s), cut, index, count));
            break;
        }
    }
    return points;
}

// Nodes where the area under the distribution's vertex polyline reaches 1, 2, ..., nodes times
// its whole area / (nodeCount + 1), as far as the grown part reaches.
std::vector<Link> placeNodes(const Spline& path, unsigned k, const Reading& r, double nodeCount, int nodes, double g,
                             double cut, double norm) {
    std::vector<Link> placed;
    CurveParamIntegration area(*r.distribution);
    const double A = area.integrate(0.0, 1.0);
    if (!(std::fabs(A) > 1e-6)) return placed;
    const double spacing = A * (1.0 / (nodeCount + 1.0));
    double x = 0.0;
    // The nodes rise along the path, so each search goes on from the last.
    SplineCursor cursor;
    for (int i = 0; i < nodes; ++i) {
        x = area.integrateUntil(x, 1.0, spacing);
        if (x >= cut) break;
        const double u = alongBranch(x, norm);
        Link link = placedLink(scaledAxes(path.uniformSpaceFrom(x, k, true, cursor), r.nodeScale->evaluate(u)), x, i, nodes);
        link.linkValue2 = r.nodeThickness ? r.thickness->evaluate(u) * r.thickFactor : r.contextThickness;
        link.linkValue = r.growthFromCurve ? r.nodeGrowth->evaluate(u) * g : r.contextGrowth;
        link.linkValue3 = r.densityFromCurve ? r.nodeDensity->evaluate(x) : r.contextDensity;
        placed.push_back(std::move(link));
    }
    return placed;
}

// Turns the placed nodes by flap, angle and the accumulated screw; whorls make `whorl` members
// per node, opposite pairs two, any other arrangement leaves the frames as they are.
std::vector<Link> orientNodes(const std::vector<Link>& placed, int arrangement, int whorl, const CurveParam& angle,
                              const CurveParam& flap, const CurveParam& screw) {
    const bool whorls = arrangement == BRANCH_ARRANGEMENT_WHORL && whorl > 0;
    const bool pairs = arrangement == BRANCH_ARRANGEMENT_OPPOSITE;
    std::vector<Link> turned;
    turned.reserve(placed.size() * (whorls ? whorl : pairs ? 2 : 1));
    double S = mt::PI;
    for (const Link& link : placed) {
        const double x = link.position;
        // Screw, angle, flap: curves with rnd must draw in this order.
        S += screw.evaluate(x);
        const double a = -angle.evaluate(x);
        const double f = -flap.evaluate(x);
        const mt::Matrix tilt = mt::rotationZ(f) * mt::rotationX(a);
        if (whorls) {
            const double step = 2.0 * mt::PI / whorl;
            for (int m = 0; m < whorl; ++m) {
                turned.push_back(link);
                turned.back().matrix = tilt * mt::rotationZ(m * step - S) * link.matrix;
            }
        } else if (pairs) {
            turned.push_back(link);
            turned.back().matrix = tilt * mt::rotationZ(-S) * link.matrix;
            turned.back().linkIndex = 2 * link.linkIndex;
            turned.back().linkCount = 2 * link.linkCount;
            turned.push_back(link);
            turned.back().matrix = tilt * mt::scaling(1.0, -1.0, 1.0) * mt::rotationZ(-S) * link.matrix;
            turned.back().linkIndex = 2 * link.linkIndex + 1;
            turned.back().linkCount = 2 * link.linkCount;
        } else {
            turned.push_back(link);
        }
    }
    return turned;
}

// Reads the parameters in the order the branch has always read them; false (with the message)
// when the path or a curve is missing.
bool read(const ParameterSet& ps, Reading& r) {
    r.growth = ps.getFloat(BRANCH_GROWTH);
    r.contextGrowth = ps.getFloat(CONTEXT_LINK_VALUE);
    if (ps.getBool(BRANCH_GROWTH_USES_CONTEXT)) r.growth *= r.contextGrowth;
    if (ps.getBool(BRANCH_THICKNESS_USES_CONTEXT)) r.thickFactor = ps.getFloat(CONTEXT_LINK_VALUE2);
    r.nodeThickness = ps.getBool(BRANCH_NODE_THICKNESS);
    r.growthFromCurve = ps.getBool(PARAM_USE_GROWTH);
    r.densityFromCurve = ps.getBool(BRANCH_NODE_DENSITY_FROM_CURVE);
    r.path = ps.getSpline(CONTEXT_PATH_LINK);
    r.thickness = ps.getCurve(BRANCH_THICKNESS);
    r.nodeGrowth = ps.getCurve(PARAM_GROWTH);
    r.nodeDensity = ps.getCurve(BRANCH_NODE_DENSITY);
    r.collision = ps.getObject(CONTEXT_COLLISION);
    r.normaliseAfterCut = ps.getInt(BRANCH_NORMALISE_AFTER_CUT) == 1;
    r.world = ps.getMatrix(CONTEXT_WORLD_PLACEMENT);

    if (!r.path) {
        retrievalFailed("Branch::pathSpline");
        return false;
    }
    if (!r.thickness) {
        retrievalFailed("Branch::thickness");
        return false;
    }
    if (!r.nodeGrowth) {
        retrievalFailed("Branch::nodeGrowth");
        return false;
    }
    if (!r.nodeDensity) {
        retrievalFailed("Branch::nodeDensity");
        return false;
    }

    r.nodeCount = ps.getFloat(BRANCH_NODE_COUNT);
    const bool countUsesContext = ps.getBool(BRANCH_NODE_COUNT_USES_CONTEXT);
    r.whorlSize = ps.getInt(BRANCH_WHORL_SIZE);
    r.arrangement = ps.getInt(BRANCH_NODE_ARRANGEMENT);
    r.distribution = ps.getCurve(BRANCH_NODE_DISTRIBUTION);
    r.nodeScale = ps.getCurve(BRANCH_NODE_SCALE);
    if (!r.distribution || !r.nodeScale) {
        retrievalFailed("Branch::nodeDistribution,nodeScale,thickness");
        return false;
    }
    r.contextDensity = ps.getFloat(CONTEXT_LINK_VALUE3);
    if (countUsesContext) r.nodeCount *= r.contextDensity;
    r.contextThickness = ps.getFloat(CONTEXT_LINK_VALUE2);
    return true;
}

// The path's frames of the grown part of one segment, their axes scaled by the thickness.
void scaleByThickness(std::vector<Link>& points, const Reading& r, double norm) {
    for (Link& link : points)
        link.matrix = scaledAxes(link.matrix, r.thickness->evaluate(alongBranch(link.position, norm)) * r.thickFactor);
}

// The nodes of segment k, placed and turned; false (with the message) when a turning curve is
// missing.
bool nodeLinks(const ParameterSet& ps, const Reading& r, unsigned k, int nodes, int whorl, double g, double cut,
               double norm, std::vector<Link>& turned) {
    const std::vector<Link> placed = placeNodes(*r.path, k, r, r.nodeCount, nodes, g, cut, norm);
    const CurveParam* angle = ps.getCurve(BRANCH_NODE_ANGLE);
    const CurveParam* flap = ps.getCurve(BRANCH_NODE_FLAP);
    const CurveParam* screw = ps.getCurve(BRANCH_NODE_SCREW);
    if (!angle || !flap || !screw) {
        retrievalFailed("Branch::nodeAngle,nodeFlap,nodeScrew");
        return false;
    }
    turned = orientNodes(placed, r.arrangement, whorl, *angle, *flap, *screw);
    return true;
}

// The tip of segment k where the grown part ends; none for a closed segment or one not grown.
std::vector<Link> tipLinks(const Reading& r, unsigned k, unsigned segCount, bool closed, double g, double cut) {
    std::vector<Link> tip;
    if (closed || !(cut > 1e-8)) return tip;
    Link link =
        placedLink(r.path->uniformSpace(cut, k, true), g, static_cast<int>(k), static_cast<int>(segCount));
    link.linkValue2 = r.nodeThickness ? r.thickness->evaluate(1.0 / cut) * r.thickFactor : r.contextThickness;
    link.linkValue = r.growthFromCurve ? r.nodeGrowth->evaluate(1.0 / g) * g : r.contextGrowth;
    link.linkValue3 = r.densityFromCurve ? r.nodeDensity->evaluate(1.0) : r.contextDensity;
    tip.push_back(std::move(link));
    return tip;
}

}  // namespace

int Branch::linkCSys(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double) {
    Reading r;
    if (!read(ps, r)) return 0;
    const Spline& path = *r.path;
    const unsigned segCount = path.getSegmentCount();
    if (segCount == 0) return 0;
    const double G = segCount * mt::clamp01(r.growth);

    // The counts come from parameters: convert them safely and cap them before they size a list.
    const bool nodesAsked = (mask & LINK_NODES) && r.nodeCount > 0.0;
    int nodes = 0, whorl = 0;
    if (nodesAsked) {
        const int perSegment = static_cast<int>(std::max(1u, BRANCH_LINK_TOTAL_CAP / segCount));
        nodes = saturatedCount(r.nodeCount, std::min(BRANCH_NODE_COUNT_CAP, perSegment), "Branch::nodeCount");
        if (r.arrangement == BRANCH_ARRANGEMENT_WHORL) {
            const int most = std::min(BRANCH_NODE_LINK_CAP, perSegment) / std::max(1, nodes);
            whorl = saturatedCount(r.whorlSize, std::max(1, most), "Branch::whorlSize");
        }
    }

    int answer = 0;
    unsigned offset = 0;
    for (unsigned k = 0; k < segCount; ++k) {
        double g = G - k;
        if (g < 1e-8) continue;
        const bool full = g >= 0.99999999;
        if (full) g = 1.0;
        const bool closed = path.isSegmentClosed(k);
        double cut = g;

        std::vector<Link> points;
        if ((mask & LINK_OBJECT) || r.collision) {
            points = walkPath(path, k, offset, !full && closed, r.collision, r.world, cut);
            offset += path.getSegmentPointCount(k);
        }
        const double norm = r.normaliseAfterCut ? cut : g;

        if ((mask & LINK_OBJECT) != 0) {
            scaleByThickness(points, r, norm);
            if (!points.empty()) {
                appendSegment(segments, LINK_OBJECT, full && closed, std::move(points));
                answer |= LINK_OBJECT;
            }
        }
        if (nodesAsked) {
            std::vector<Link> turned;
            if (!nodeLinks(ps, r, k, nodes, whorl, g, cut, norm, turned)) return 0;
            if (!turned.empty()) {
                appendSegment(segments, LINK_NODES, closed, std::move(turned));
                answer |= LINK_NODES;
            }
        }
        if ((mask & LINK_TIP) != 0) {
            appendSegment(segments, LINK_TIP, false, tipLinks(r, k, segCount, closed, g, cut));
            answer |= LINK_TIP;
        }
    }
    return answer;
}

}  // namespace sy
