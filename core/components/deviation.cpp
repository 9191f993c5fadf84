#include "core/components/deviation.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/foundation/curveParam.h"
#include "core/foundation/curveParamIntegration.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"
#include "core/foundation/spline.h"

namespace sy {

namespace {

// Far more nodes than a branch ever carries; a larger count from a container is capped.
const int NODE_LIMIT = 100000;

using Frame = std::pair<double, mt::Matrix>;  // parameter and frame

// The frames of n points from linear point `first`, each taking the previous one as
// reference so they keep their roll; stops at the first point that has none.
std::vector<Frame> pointFrames(const Spline& spline, unsigned first, unsigned n) {
    std::vector<Frame> points;
    points.reserve(n);
    mt::Matrix reference;
    for (unsigned j = 0; j < n; ++j) {
        double t = 0.0;
        mt::Matrix frame;
        if (!spline.getLinearSpace(first + j, reference, t, frame)) break;
        reference = frame;
        points.emplace_back(t, frame);
    }
    return points;
}

// Node k sits where the area of the distribution reaches (k + 1) * total / (nodeCount + 1).
std::vector<Frame> nodeFrames(const Spline& spline, unsigned s, CurveParamIntegration& area, double total,
                              double nodeCount, int nodes) {
    std::vector<Frame> frames;
    if (!(std::fabs(total) > 1e-6) || nodes <= 0) return frames;
    const double step = total / (nodeCount + 1.0);
    double u = 0.0;
    // The nodes rise along the path, so each search goes on from the last.
    SplineCursor cursor;
    for (int k = 0; k < nodes; ++k) {
        u = area.integrateUntil(u, 1.0, step);
        frames.emplace_back(u, spline.uniformSpaceFrom(u, s, true, cursor));
    }
    return frames;
}

// Each point relative to the last node at or before it (-1: before every node). Node
// parameters never decrease, so while the points' parameters rise the search goes on from the
// previous point's node (linear in points plus nodes).
std::vector<std::pair<int, mt::Matrix>> relativeToNodes(const std::vector<Frame>& points,
                                                        const std::vector<Frame>& nodes) {
    std::vector<std::pair<int, mt::Matrix>> relative;
    relative.reserve(points.size());
    int node = -1;
    double previous = -HUGE_VAL;
    for (const Frame& point : points) {
        if (!(point.first >= previous)) node = -1;
        previous = point.first;
        while (node + 1 < static_cast<int>(nodes.size()) && nodes[node + 1].first <= point.first) ++node;
        relative.emplace_back(node, node < 0 ? point.second : point.second * nodes[node].second.inverted());
    }
    return relative;
}

// The step from one node's frame to the next, turned by the node's deviation and screw.
std::vector<Frame> turnedSteps(const std::vector<Frame>& nodes, const CurveParam& screw, const CurveParam& deviation) {
    std::vector<Frame> steps;
    steps.reserve(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const double u = nodes[k].first;
        const mt::Matrix stepFrame = k == 0 ? nodes[0].second : nodes[k].second * nodes[k - 1].second.inverted();
        // Screw first, then the deviation: curves with rnd must draw in this order.
        const double screwAngle = screw.evaluate(u);
        const double deviationAngle = deviation.evaluate(u);
        const mt::Matrix turn = mt::rotationX(-deviationAngle) * mt::rotationZ(-screwAngle);
        steps.emplace_back(u, turn * stepFrame);
    }
    return steps;
}

// Points after node c are carried rigidly by the accumulated turns up to c.
void rebuildPoints(Spline& spline, unsigned first, const std::vector<Frame>& points,
                   const std::vector<std::pair<int, mt::Matrix>>& relative, const std::vector<Frame>& steps) {
    mt::Matrix accumulated;
    int cursor = -1;
    for (std::size_t j = 0; j < points.size(); ++j) {
        while (cursor < relative[j].first) {
            ++cursor;
            accumulated = steps[cursor].second * accumulated;
        }
        const mt::Matrix frame = relative[j].second * accumulated;
        spline.setLinearPoint(first + static_cast<unsigned>(j), points[j].first, mt::origin(frame));
    }
}

}  // namespace

bool Deviation::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setCurve(DEVIATION_ANGLE, CurveParam(0.0, mt::PI, mt::PI / 4, mt::PI / 4, "id"));
    return true;
}

std::string Deviation::type() const { return "Deviation"; }

int Deviation::isDeformer() const { return DEFORM_SPLINE; }

bool Deviation::deform(const ParameterSet& params, Spline& spline, const mt::Matrix&) const {
    bool found = true;
    const double nodeCount = params.getFloat(CONTEXT_PARENT_NODE_COUNT, &found);
    const CurveParam* distribution = params.getCurve(CONTEXT_PARENT_DISTRIBUTION);
    const CurveParam* screw = params.getCurve(CONTEXT_PARENT_SCREW);
    const CurveParam* deviation = params.getCurve(DEVIATION_ANGLE);
    if (!found || !distribution || !screw || !deviation) return true;

    CurveParamIntegration area(*distribution);
    const double total = area.integrate(0.0, 1.0);
    const int nodes = saturatedCount(nodeCount, NODE_LIMIT, "Deviation nodes");

    unsigned first = 0;
    for (unsigned s = 0; s < spline.getSegmentCount(); ++s) {
        const unsigned n = spline.getSegmentPointCount(s);
        const std::vector<Frame> points = pointFrames(spline, first, n);
        const std::vector<Frame> nodeSpaces = nodeFrames(spline, s, area, total, nodeCount, nodes);
        const std::vector<std::pair<int, mt::Matrix>> relative = relativeToNodes(points, nodeSpaces);
        rebuildPoints(spline, first, points, relative, turnedSteps(nodeSpaces, *screw, *deviation));
        first += n;
    }
    // The points moved: a host line must learn of it.
    spline.finish();
    return true;
}

}  // namespace sy
