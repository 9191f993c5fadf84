#include "core/components/phyllotaxis.h"
#include "core/components/elementCount.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/components/phyllotaxisIntegration.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/spline.h"

namespace sy {

namespace {

// 2 pi over the golden ratio, to eight significant digits.
constexpr double GOLDEN_ANGLE = 3.8832221;

double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

mt::Matrix uniformScale(double s) { return mt::scaling(s, s, s); }

}  // namespace

mt::Matrix createNode(const mt::Point& p, double tilt, double azimuth) {
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    return mt::rotationX(tilt) * mt::translation({0.0, r, p.z}) * mt::rotationZ(azimuth);
}

mt::Matrix createNode(const mt::Matrix& frame, double azimuth) {
    return mt::rotationZ(-mt::PI / 2) * mt::rotationY(mt::PI / 2) * frame * mt::rotationZ(azimuth + mt::PI / 2);
}

bool Phyllotaxis::init(ParameterSet& ps, double unit) {
    if (!Simple::init(ps, unit)) return false;
    ps.setFloat(PARAM_ELEMENT_COUNT, 50.0);
    ps.setCurve(PHYLLOTAXIS_DIVERGENCE, CurveParam(-10.0, 10.0, GOLDEN_ANGLE, GOLDEN_ANGLE, "id"));
    ps.setCurve(PARAM_ELEMENT_SCALE, CurveParam(-1.0, 2.0, 1.0, 1.0, "id"));
    ps.setFloat(PHYLLOTAXIS_SPACING_BLEND, 1.0);
    ps.setCurve(PHYLLOTAXIS_TILT, CurveParam(0.0, mt::PI, 0.0, mt::PI, "id"));
    ps.setBool(PHYLLOTAXIS_FOLLOW_PATH, true);
    ps.setBool(PHYLLOTAXIS_MAKES_MESH, false);
    ps.setBool(PARAM_ROUND_UP, true);
    ps.setBool(PARAM_USE_GROWTH, false);
    ps.setCurve(PARAM_GROWTH, CurveParam(0.0, 1.0, 1.0, 1.0, "id"));
    ps.setInt(PHYLLOTAXIS_LOD_MODE, 0);
    ps.setFloat(PHYLLOTAXIS_LOD_COUNT, 5.0);
    ps.setFloat(PHYLLOTAXIS_LOD_COMPENSATION, 0.6);
    return true;
}

std::string Phyllotaxis::type() const { return "Phyllotaxis"; }

bool Phyllotaxis::makesMesh(const ParameterSet& ps) const {
    if (!ps.getSpline(CONTEXT_PATH_LINK)) return false;
    return ps.getBool(PHYLLOTAXIS_MAKES_MESH);
}

bool Phyllotaxis::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                   unsigned int children) const {
    for (unsigned int i = 0; i < children; ++i)
        flags.push_back(i == 0 ? LINK_PATH : i == 1 ? LINK_NODES : LINK_STANDARD);
    return true;
}

bool Phyllotaxis::getMesh(EditableMesh&) const { return true; }

int Phyllotaxis::evaluate(const ParameterSet& ps, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                          double lod) {
    if (!(mask & LINK_NODES)) return 0;

    double b = ps.getFloat(PARAM_ELEMENT_COUNT);
    const double blend = ps.getFloat(PHYLLOTAXIS_SPACING_BLEND);
    const bool up = ps.getBool(PARAM_ROUND_UP);
    const bool followPath = ps.getBool(PHYLLOTAXIS_FOLLOW_PATH);
    const int lodMode = ps.getInt(PHYLLOTAXIS_LOD_MODE);
    const double g = ps.getFloat(CONTEXT_LINK_VALUE);
    const bool useGrowth = ps.getBool(PARAM_USE_GROWTH);
    const CurveParam* divergence = ps.getCurve(PHYLLOTAXIS_DIVERGENCE);
    const CurveParam* scale = ps.getCurve(PARAM_ELEMENT_SCALE);
    const CurveParam* growth = ps.getCurve(PARAM_GROWTH);
    const CurveParam* tilt = followPath ? nullptr : ps.getCurve(PHYLLOTAXIS_TILT);
    const Spline* path = ps.getSpline(CONTEXT_PATH_LINK);
    // A NaN count is as unusable as one below the least.
    if (!scale || !growth || !divergence || !path || (!followPath && !tilt) || !(b >= 1e-8)) {
        msg.error(MSG_PARAMETER_RETRIEVAL_FAILED);
        return 0;
    }

    // Element count, blended toward a smaller one at low detail; the elements then grow in their
    // own x and y to make up for the ones left out.
    double v = 1.0;
    if (lodMode == 1) {
        const double lodCount = ps.getFloat(PHYLLOTAXIS_LOD_COUNT);
        const double f = ps.getFloat(PHYLLOTAXIS_LOD_COMPENSATION);
        const double m = std::min(lodCount, b);
        const double blended = m * (1.0 - lod) + b * lod;
        if (blended > 0.0) v = (1.0 - f) + f * b / blended;
        b = blended;
    }
    const int n = wholeElementCount(b, up, MAX_ELEMENTS, "phyllotaxis elements");
    const double w = up ? b : n;
    if (n == 0) return 0;

    PhyllotaxisIntegration samples;
    const unsigned pointCount = path->getLinearPointCount();
    for (unsigned i = 0; i < pointCount; ++i) {
        double t = 0.0;
        mt::Point p{0.0, 0.0, 0.0};
        if (path->getLinearPoint(i, t, p)) samples.add(t, 2.0 * mt::PI * std::sqrt(p.x * p.x + p.y * p.y));
    }

    // Spacing: the area split evenly (E0) or in proportion to each element's squared scale (C).
    const double area = samples.integrate(0.0, 1.0);
    double scaleSum = 0.0;
    for (int k = 0; up ? k < b - 1.0 : k < n - 1; ++k) {
        const double u = up ? clamp01(k / (b - 1.0)) : static_cast<double>(k) / (n - 1);
        const double d = b - 1.0 - k;
        const double weight = d > 0.0 && d < 1.0 ? d : 1.0;
        const double s = scale->evaluate(u);
        scaleSum += (s * s) * weight;
    }
    const double proportional = area / scaleSum;
    const double equal = area / (w - 1.0);

    LinkSegment segment;
    segment.type = LINK_NODES;
    segment.links.reserve(static_cast<std::size_t>(n));

    auto finish = [&](mt::Matrix m, double s, int i, double position, double along) {
        m = uniformScale(s) * m;
        const double rest = b - i;
        if (rest > 0.0 && rest < 1.0) m = uniformScale(rest) * m;
        if (v != 1.0) m = mt::scaling(v, v, 1.0) * m;
        Link link;
        link.matrix = m;
        link.valid = true;
        link.position = position;
        link.index = i;
        link.count = n;
        link.value6000 = useGrowth ? growth->evaluate(along) * g : g;
        segment.links.push_back(link);
    };

    mt::Matrix previousFrame;
    mt::Matrix m;
    if (followPath) {
        previousFrame = path->uniformSpace(0.0, 0, true);
        m = createNode(previousFrame, 0.0);
    } else {
        const double theta = tilt->evaluate(0.0);
        m = createNode(path->uniformPosition(0.0, 0), theta + mt::PI, 0.0);
    }
    finish(m, scale->evaluate(0.0), 0, 0.0, 0.0);
    double accumulated = divergence->evaluate(0.0);

    double position = 0.0;
    for (int i = 1; i < n; ++i) {
        const double k = static_cast<double>(i) / (n - 1);
        const double l = up ? clamp01(i / b) : k;
        double gap = equal;
        if (blend > 0.0) {
            const double s = scale->evaluate(static_cast<double>(i - 1) / (n - 1));
            gap = blend * proportional * (s * s) + (1.0 - blend) * equal;
        }
        position = samples.integrateUntil(position, 1.0, gap);
        if (followPath) {
            previousFrame = path->uniformSpace(position, previousFrame, 0, true);
            m = createNode(previousFrame, -accumulated);
        } else {
            const double theta = tilt->evaluate(k);
            m = createNode(path->uniformPosition(position, 0), theta + mt::PI, -accumulated);
        }
        finish(m, scale->evaluate(l), i, position, l);
        const double turn = divergence->evaluate(l);
        if (i + 1 < n) accumulated += turn;
    }

    segments.push_back(std::move(segment));
    return LINK_NODES;
}

}  // namespace sy
