#include "core/classic/classicPhiball.h"

#include <cmath>
#include <sstream>

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"

namespace sy {

namespace {

const double HALF_PI = 1.5707963267948966;

struct PhiballCurves {
    const CurveParam* band;
    const CurveParam* scale;
    const CurveParam* divergence;
    const CurveParam* offset;
};

// What every element shares: the band, the widest ring and the scaled sizes.
struct Ball {
    int n = 0;            // floor of the count
    double m = 0.0;       // the count itself
    double e = 0.0;       // spacing weight
    double radius = 0.0;  // times the model scale
    double scale = 1.0;   // the model scale s0
    double cl = 0.0;      // cos of the band's lower bound
    double span = 0.0;    // the band's height
    double bandCos = 1.0, bandSin = 0.0;
};

// The band's bounds and its widest ring: on one side of the equator the end with the larger
// |cos|, else the equator itself.
void bandOf(const CurveParam& band, Ball& ball) {
    double lo = band.evaluate(0.0), hi = band.evaluate(1.0);
    if (lo > hi) std::swap(lo, hi);
    ball.cl = std::cos(lo);
    ball.span = std::fabs(std::cos(hi) - std::cos(lo));
    const double alpha = lo - HALF_PI, beta = hi - HALF_PI;
    const double sa = std::sin(alpha), sb = std::sin(beta);
    if ((sa > 0.0 && sb > 0.0) || (sa < 0.0 && sb < 0.0)) {
        const double ca = std::fabs(std::cos(alpha)), cb = std::fabs(std::cos(beta));
        ball.bandSin = ca > cb ? sa : sb;
        ball.bandCos = ca > cb ? ca : cb;
    } else {
        ball.bandSin = 0.0;
        ball.bandCos = 1.0;
    }
}

// The element parameter; a single element sits at 0 rather than at 0 * (1 / 0).
double elementParameter(int i, int n) { return n == 1 ? 0.0 : i * (1.0 / (n - 1)); }

// The polar angle of a height, the height held within the sphere so that asin is defined.
double polarAngle(double height) {
    if (height > 1.0) height = 1.0;
    if (height < -1.0) height = -1.0;
    return std::asin(height) + HALF_PI;
}

Link element(const ParameterSet& params, const PhiballCurves& c, const Ball& ball, int i, double theta, double phi,
             double w, double u) {
    return PhiballChild(theta, phi, w, ball.radius, c.offset->evaluate(u) * ball.scale, ball.bandCos, ball.bandSin, u,
                        ball.n, i, params.getFloat(CONTEXT_LINK_VALUE2), params.getFloat(CONTEXT_LINK_VALUE),
                        params.getFloat(CONTEXT_LINK_VALUE3));
}

// Every i < m gets an element, its height a fixed step below the last.
void evenDistribution(const ParameterSet& params, const PhiballCurves& c, const Ball& ball, std::vector<Link>& links) {
    const double r = ball.m > 1.05 ? ball.m : 1.05;
    const double k = ball.span / (r - 1.0);
    // i < m, counted as an int: n elements, one more for a fractional m below the cap.
    const int elements = (ball.n < ball.m && ball.n < ClassicPhiball::MAX_ELEMENTS) ? ball.n + 1 : ball.n;
    links.reserve(static_cast<std::size_t>(elements));
    double phi = 0.0;
    for (int i = 0; i < elements; ++i) {
        const double u = elementParameter(i, ball.n);
        const double theta = polarAngle(((r - i) - 1.0) * k - ball.cl);
        links.push_back(element(params, c, ball, i, theta, phi, c.scale->evaluate(u), u));
        const double d = c.divergence->evaluate(u);
        if (i + 1 < elements) phi += d;
    }
}

// The scale curve's vertices and expression, as the first trace shows them.
std::string curveTrace(const CurveParam& curve) {
    std::ostringstream text;
    const unsigned int count = curve.getCvCount();
    for (unsigned int v = 0; v < count; ++v) {
        text << *curve.getCv(v) << ' ';
        if (v + 1 == count) text << '"' << curve.getExpression() << '"';
    }
    return text.str();
}

// The weight sums: G the largest squared scale, H the total spacing. False when they cannot
// space the elements (G = 0, or H zero or not finite): the even distribution serves then.
bool weightSums(const PhiballCurves& c, const Ball& ball, double& G, double& H) {
    G = 0.0;
    for (int i = 0; i <= ball.n - 2; ++i) {
        const double w = c.scale->evaluate(i * (1.0 / ball.n));
        if (w * w > G) G = w * w;
    }
    H = 0.0;
    for (int i = 0; i <= ball.n - 2; ++i) {
        const double w = c.scale->evaluate(i * (1.0 / ball.n));
        H += (1.0 - ball.e) + w * w * (ball.e * ball.e / G);
    }
    return G > 0.0 && std::isfinite(H) && H != 0.0;
}

// Each element's height steps down by its share of the spacing; elements of scale 0 take their
// index and their step but get no link.
void weightedDistribution(const ParameterSet& params, const PhiballCurves& c, const Ball& ball, double G, double H,
                          std::vector<Link>& links) {
    const double e = ball.e;
    const double k = ball.span / H;
    double hRun = H, phi = 0.0;
    links.reserve(static_cast<std::size_t>(ball.n));
    for (int i = 0; i < ball.n; ++i) {
        const double u = elementParameter(i, ball.n);
        const double w = c.scale->evaluate(u);
        if (std::fabs(w) > 1e-8) links.push_back(element(params, c, ball, i, polarAngle(k * hRun - ball.cl), phi, w, u));
        const double d = c.divergence->evaluate(u);
        if (i == ball.n - 1) break;
        hRun = hRun + (e - 1.0) - (e * e / G) * std::fabs(w) * std::fabs(w);
        if (!(hRun > 0.0)) hRun = 0.0;
        phi += d;
    }
}

}  // namespace

Link PhiballChild(double theta, double phi, double scale, double radius, double offset, double bandCos,
                  double bandSin, double u, int count, int index, double context6003, double context6000,
                  double context6004) {
    const double R = radius / bandCos;
    const double z0 = bandSin * radius / bandCos + offset;
    mt::Matrix m = mt::translation({0.0, 0.0, z0});
    m = mt::rotationZ(-phi) * m;
    m = mt::rotationX(-theta) * m;
    m = mt::translation({0.0, 0.0, R}) * m;
    m = mt::scaling(scale, scale, scale) * m;
    Link link = placedLink(m, u, index, count);
    link.linkValue = context6000;
    link.linkValue2 = context6003;
    link.linkValue3 = context6004;
    return link;
}

bool ClassicPhiball::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_PHIBALL_COUNT, 50.0);
        params.setFloat(CLASSIC_PHIBALL_RADIUS, unit * 0.5);
        params.setFloat(CLASSIC_PHIBALL_WEIGHT, 1.0);
        params.setCurve(CLASSIC_PHIBALL_BAND, CurveParam(-mt::PI, mt::PI, -mt::PI, mt::PI, "id"));
        params.setCurve(CLASSIC_PHIBALL_SCALE, CurveParam(0.0, 2.0, 1.0, 1.0, "id"));
        params.setCurve(CLASSIC_PHIBALL_DIVERGENCE, CurveParam(0.0, mt::PI, 3.8832221, 3.8832221, "id"));
        params.setCurve(CLASSIC_PHIBALL_OFFSET, CurveParam(0.0, 1.0, 0.0, 0.0, "id"));
        return true;
    });
}

std::string ClassicPhiball::type() const { return "ClassicPhiball"; }

bool ClassicPhiball::makesMesh(const ParameterSet&) const { return false; }

bool ClassicPhiball::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                      unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_NODES});
}

int ClassicPhiball::evaluate(const ParameterSet& params, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                             double) {
    return unlessOutOfMemory(0, [&] {
        Ball ball;
        ball.scale = params.getFloat(CLASSIC_SCALE);
        ball.m = params.getFloat(CLASSIC_PHIBALL_COUNT);
        ball.radius = params.getFloat(CLASSIC_PHIBALL_RADIUS) * ball.scale;
        ball.e = params.getFloat(CLASSIC_PHIBALL_WEIGHT);
        const PhiballCurves c{params.getCurve(CLASSIC_PHIBALL_BAND), params.getCurve(CLASSIC_PHIBALL_SCALE),
                              params.getCurve(CLASSIC_PHIBALL_DIVERGENCE), params.getCurve(CLASSIC_PHIBALL_OFFSET)};
        if (!c.band || !c.scale || !c.divergence || !c.offset || !(ball.m >= 1.0)) return 0;
        // Past the cap everything goes on as if the cap had been asked for.
        ball.n = saturatedCount(ball.m, MAX_ELEMENTS, "ClassicPhiball elements");
        if (ball.m >= MAX_ELEMENTS + 1.0) ball.m = MAX_ELEMENTS;
        bandOf(*c.band, ball);

        std::vector<Link> links;
        double G = 0.0, H = 0.0;
        if (ball.e != 0.0 && ball.n >= 2 && weightSums(c, ball, G, H)) {
            msg.debug(curveTrace(*c.scale));
            weightedDistribution(params, c, ball, G, H, links);
            std::ostringstream counts;
            counts << "nActualElements: " << ball.n << " " << mask << " - standard.links.size():" << links.size();
            msg.debug(counts.str());
        } else {
            evenDistribution(params, c, ball, links);
        }
        std::vector<LinkSegment> produced;
        appendSegment(produced, LINK_NODES, false, std::move(links));
        if (mask & LINK_STANDARD) appendSegment(produced, LINK_STANDARD, false, {standardLink()});
        commitSegments(segments, produced);
        return (mask & LINK_STANDARD) ? LINK_NODES | LINK_STANDARD : static_cast<int>(LINK_NODES);
    });
}

}  // namespace sy
