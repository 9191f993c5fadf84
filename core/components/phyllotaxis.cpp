/*
 * Turns the parameters into one segment of placed frames. The evaluation gathers its inputs in a
 * Reading, settles the element count for the level of detail, samples the circumference of the
 * swept surface and derives the area that each step must cover. The placement then walks the path
 * once, carrying position, accumulated turn and last path frame from node to node, so nodes have
 * to be made in order. The samples serve both the total area and the walk, and must be filled
 * before either.
 */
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

// The left factor of a product acts first, so a scale put to the left of a frame works in the
// element's own space and does not move it on the surface.
mt::Matrix uniformScale(double s) { return mt::scaling(s, s, s); }

// What one evaluation reads.
struct Reading {
    double count = 0.0;
    double blend = 0.0;
    bool up = false;
    bool followPath = false;
    int lodMode = 0;
    double contextGrowth = 0.0;
    bool useGrowth = false;
    // Reading does not own these pointers. read() refuses null ones, growth even when useGrowth is
    // off, so the placement code uses them unchecked; tilt alone may be null, with followPath.
    const CurveParam* divergence = nullptr;
    const CurveParam* scale = nullptr;
    const CurveParam* growth = nullptr;
    const CurveParam* tilt = nullptr;  // only when the nodes do not follow the path
    const Spline* path = nullptr;
};

// False (with the message) when a curve or the path is missing or the count is unusable.
bool read(const ParameterSet& ps, Reading& r) {
    r.count = ps.getFloat(PARAM_ELEMENT_COUNT);
    r.blend = ps.getFloat(PHYLLOTAXIS_SPACING_BLEND);
    r.up = ps.getBool(PARAM_ROUND_UP);
    r.followPath = ps.getBool(PHYLLOTAXIS_FOLLOW_PATH);
    r.lodMode = ps.getInt(PHYLLOTAXIS_LOD_MODE);
    r.contextGrowth = ps.getFloat(CONTEXT_LINK_VALUE);
    r.useGrowth = ps.getBool(PARAM_USE_GROWTH);
    r.divergence = ps.getCurve(PHYLLOTAXIS_DIVERGENCE);
    r.scale = ps.getCurve(PARAM_ELEMENT_SCALE);
    r.growth = ps.getCurve(PARAM_GROWTH);
    r.tilt = r.followPath ? nullptr : ps.getCurve(PHYLLOTAXIS_TILT);
    r.path = ps.getSpline(CONTEXT_PATH_LINK);
    // A NaN count is as unusable as one below the least.
    if (!r.scale || !r.growth || !r.divergence || !r.path || (!r.followPath && !r.tilt) || !(r.count >= 1e-8)) {
        msg.error(MSG_PARAMETER_RETRIEVAL_FAILED);
        return false;
    }
    return true;
}

// The element count (b fractional, n whole, w the one spacing divides by), blended toward a
// smaller one at low detail; the elements then grow by v in their own x and y to make up for
// the ones left out.
struct ElementCount {
    double b = 0.0;
    int n = 0;
    double w = 0.0;
    double v = 1.0;
};

ElementCount elementCount(const ParameterSet& ps, const Reading& r, double lod) {
    ElementCount c;
    c.b = r.count;
    if (r.lodMode == 1) {
        const double lodCount = ps.getFloat(PHYLLOTAXIS_LOD_COUNT);
        const double f = ps.getFloat(PHYLLOTAXIS_LOD_COMPENSATION);
        // The minimum keeps low detail from adding elements when the low-detail count exceeds the
        // full one.
        const double m = std::min(lodCount, c.b);
        const double blended = m * (1.0 - lod) + c.b * lod;
        // With count 50, low-detail count 5, lod 0 and compensation 0.6, blended is 5 and v = 0.4
        // + 0.6 * 50 / 5 = 6.4. A blended count of 0 leaves v at 1 instead of dividing by it.
        if (blended > 0.0) c.v = (1.0 - f) + f * c.b / blended;
        c.b = blended;
    }
    c.n = wholeElementCount(c.b, r.up, Phyllotaxis::MAX_ELEMENTS, "phyllotaxis elements");
    c.w = r.up ? c.b : c.n;
    return c;
}

// The circumference of the path's surface of revolution at each of its points.
void samplePath(const Spline& path, PhyllotaxisIntegration& samples) {
    const unsigned pointCount = path.getLinearPointCount();
    for (unsigned i = 0; i < pointCount; ++i) {
        double t = 0.0;
        mt::Point p{0.0, 0.0, 0.0};
        // A point at (3, 4, z) lies 5 from the axis and gives 10 pi; its height does not enter.
        if (path.getLinearPoint(i, t, p)) samples.add(t, 2.0 * mt::PI * std::sqrt(p.x * p.x + p.y * p.y));
    }
}

// Spacing: the area split evenly (equal) or in proportion to each element's squared scale.
struct Spacing {
    double proportional = 0.0;
    double equal = 0.0;
};

// Four whole elements leave three gaps. With area 90 and scales 1, 2, 2 at u = 0, 1/3, 2/3, the
// squares sum to 9: proportional is 10, making gaps of 10, 40 and 40, while equal is 30. A single
// element makes the divisors useless, but placeNodes then reads no gap.
Spacing spacing(PhyllotaxisIntegration& samples, const CurveParam& scale, const ElementCount& c, bool up) {
    const double area = samples.integrate(0.0, 1.0);
    double scaleSum = 0.0;
    for (int k = 0; up ? k < c.b - 1.0 : k < c.n - 1; ++k) {
        const double u = up ? mt::clamp01(k / (c.b - 1.0)) : static_cast<double>(k) / (c.n - 1);
        // Only a fractional count gives a weight below 1: for 4.5 rounded up, k runs from 0 to 3
        // and d ends at 0.5, so the last gap counts half.
        const double d = c.b - 1.0 - k;
        const double weight = d > 0.0 && d < 1.0 ? d : 1.0;
        const double s = scale.evaluate(u);
        scaleSum += (s * s) * weight;
    }
    return Spacing{area / scaleSum, area / (c.w - 1.0)};
}

// Node i's link: frame m scaled by s, by the fraction of a last partial element and by the
// detail's compensation; its growth read at `along`.
Link nodeLink(mt::Matrix m, double s, int i, double position, double along, const Reading& r,
              const ElementCount& c) {
    m = uniformScale(s) * m;
    const double rest = c.b - i;
    // With a count of 4.5 rounded up, element 4 has rest 0.5 and is drawn at half size; rounded
    // down, the last element is 3 with rest 1.5 and stays whole.
    if (rest > 0.0 && rest < 1.0) m = uniformScale(rest) * m;
    if (c.v != 1.0) m = mt::scaling(c.v, c.v, 1.0) * m;
    Link link = placedLink(m, position, i, c.n);
    link.linkValue = r.useGrowth ? r.growth->evaluate(along) * r.contextGrowth : r.contextGrowth;
    return link;
}

// The nodes up the path, each turned by the divergence accumulated before it.
std::vector<Link> placeNodes(const Reading& r, const ElementCount& c, const Spacing& gaps,
                             PhyllotaxisIntegration& samples) {
    const int n = c.n;
    std::vector<Link> links;
    links.reserve(static_cast<std::size_t>(n));

    mt::Matrix previousFrame;
    mt::Matrix m;
    if (r.followPath) {
        previousFrame = r.path->uniformSpace(0.0, 0, true);
        m = createNode(previousFrame, 0.0);
    } else {
        const double theta = r.tilt->evaluate(0.0);
        m = createNode(r.path->uniformPosition(0.0, 0), theta + mt::PI, 0.0);
    }
    const double firstScale = r.scale->evaluate(0.0);
    links.push_back(nodeLink(m, firstScale, 0, 0.0, 0.0, r, c));
    double accumulated = r.divergence->evaluate(0.0);

    double position = 0.0;
    for (int i = 1; i < n; ++i) {
        const double k = static_cast<double>(i) / (n - 1);
        // k reaches 1 at the last node, while l, when rounding up, stops short of it: for i = 4 of
        // 4.5 elements k is 1 and l about 0.89. Tilt is read at k; scale, growth and divergence at
        // l.
        const double l = r.up ? mt::clamp01(i / c.b) : k;
        double gap = gaps.equal;
        if (r.blend > 0.0) {
            // The gap before node i depends on the scale of node i - 1, read at the same places as
            // in the sum of spacing() for a whole count; reading it elsewhere would make the gaps
            // miss the total area.
            const double s = r.scale->evaluate(static_cast<double>(i - 1) / (n - 1));
            gap = r.blend * gaps.proportional * (s * s) + (1.0 - r.blend) * gaps.equal;
        }
        position = samples.integrateUntil(position, 1.0, gap);
        if (r.followPath) {
            // The previous frame goes into the next one, so skipping or reordering nodes would
            // change the input of those that follow.
            previousFrame = r.path->uniformSpace(position, previousFrame, 0, true);
            m = createNode(previousFrame, -accumulated);
        } else {
            const double theta = r.tilt->evaluate(k);
            m = createNode(r.path->uniformPosition(position, 0), theta + mt::PI, -accumulated);
        }
        const double scale = r.scale->evaluate(l);
        links.push_back(nodeLink(m, scale, i, position, l, r, c));
        const double turn = r.divergence->evaluate(l);
        if (i + 1 < n) accumulated += turn;
    }
    return links;
}

}  // namespace

// Tilts at the origin, moves out to (0, r, z), then turns about z. The point's own angle about the
// axis is dropped: (3, 4, 2) becomes (0, 5, 2) before the azimuth.
mt::Matrix createNode(const mt::Point& p, double tilt, double azimuth) {
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    return mt::rotationX(tilt) * mt::translation({0.0, r, p.z}) * mt::rotationZ(azimuth);
}

// The two leading rotations realign the element's axes before the path frame applies. The extra
// quarter turn at the end brings a profile drawn along x onto y, where the point overload also
// starts, so both agree on azimuth 0.
mt::Matrix createNode(const mt::Matrix& frame, double azimuth) {
    return mt::rotationZ(-mt::HALF_PI) * mt::rotationY(mt::HALF_PI) * frame * mt::rotationZ(azimuth + mt::HALF_PI);
}

// The defaults are counts, angles and factors, so unit only goes to the base. The path is not set
// here, and evaluation fails until one is linked.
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
    // Tested before read(), so a caller that wants no nodes gets no error message for missing
    // parameters.
    if (!(mask & LINK_NODES)) return 0;
    Reading r;
    if (!read(ps, r)) return 0;
    const ElementCount c = elementCount(ps, r, lod);
    // placeNodes adds its first node without a test and relies on this exit for counts that round
    // down to 0, such as 0.5.
    if (c.n == 0) return 0;

    PhyllotaxisIntegration samples;
    samplePath(*r.path, samples);
    const Spacing gaps = spacing(samples, *r.scale, c, r.up);

    appendSegment(segments, LINK_NODES, false, placeNodes(r, c, gaps, samples));
    return LINK_NODES;
}

}  // namespace sy
