#include "core/classic/classicPhiball.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/capturingHandler.h"
#include "tests/support/classicModel.h"
#include "tests/support/near.h"

namespace {

const double PI = 3.141592653589793;
const double GOLDEN = 3.8832221;  // the default divergence
// The scale curve's expression as its parse tree prints it again.
std::string quotedId() { return "\"" + sy::CurveParam(0, 2, 1, 1, "id").getExpression() + "\""; }

// An element as derived by hand: its polar angle and azimuth, scale, and where the widest ring
// puts it (R = radius / bandCos, lifted by z0). Its origin is then
// (R sin theta sin phi, R sin theta cos phi, R cos theta + z0), its z axis the radial direction.
struct Element {
    int index;
    double theta, phi, scale, u;
};

struct Case {
    const char* name;
    std::function<void(sy::ParameterSetData&)> setUp;
    int mask;
    int answer;
    int count;  // the links' count, floor(20300)
    double R, z0;
    std::vector<Element> elements;
    std::vector<std::string> traces;
};

// The band 0..pi: cl = 1, span 2, across the equator (bandCos 1, bandSin 0).
void soundBand(sy::ParameterSetData& p, double count, double weight) {
    p.setCurve(sy::CLASSIC_PHIBALL_BAND, linearCurve(0, PI));
    p.setFloat(sy::CLASSIC_PHIBALL_COUNT, count);
    p.setFloat(sy::CLASSIC_PHIBALL_WEIGHT, weight);
}

double polar(double height) { return std::asin(height) + PI / 2; }

// Built when the test runs: the traces need a parsed expression.
std::vector<Case> cases() {
    return {
    {"one element at the height span - cl, the lower pole", [](sy::ParameterSetData& p) { soundBand(p, 1.0, 1.0); },
     4, 4, 1, 0.5, 0, {{0, PI, 0, 1, 0}}, {}},
    // r = 3, k = 1: heights 1, 0, -1.
    {"even, three elements: lower pole, equator, upper pole",
     [](sy::ParameterSetData& p) { soundBand(p, 3.0, 0.0); }, 20, 20, 3, 0.5, 0,
     {{0, PI, 0, 1, 0}, {1, PI / 2, GOLDEN, 1, 0.5}, {2, 0, 2 * GOLDEN, 1, 1}}, {}},
    // n = 2, r = 2.5, k = 4/3: heights 1, -1/3 and -5/3, the last held at -1; u = i.
    {"even, 2.5 places three elements of count 2, the last height held in the sphere",
     [](sy::ParameterSetData& p) { soundBand(p, 2.5, 0.0); }, 4, 4, 2, 0.5, 0,
     {{0, PI, 0, 1, 0}, {1, polar(-1.0 / 3), GOLDEN, 1, 1}, {2, 0, 2 * GOLDEN, 1, 2}}, {}},
    // n = 1: every element at u = 0; r = 1.5, k = 4: heights 1 and -3, the latter held at -1.
    {"a count of 1.5 gives two elements at u = 0", [](sy::ParameterSetData& p) { soundBand(p, 1.5, 0.0); }, 4, 4, 1,
     0.5, 0, {{0, PI, 0, 1, 0}, {1, 0, GOLDEN, 1, 0}}, {}},
    // e = 1, W = 1: G = 1, H = 3, the heights 1, 1/3, -1/3, -1 of the even spacing.
    {"weighted with a constant scale spaces evenly",
     [](sy::ParameterSetData& p) {
         soundBand(p, 4.0, 1.0);
         p.setFloat(sy::CLASSIC_SCALE, 2.0);
         p.setCurve(sy::CLASSIC_PHIBALL_DIVERGENCE, flatCurve(0.5));
     },
     4, 4, 4, 1.0, 0,
     {{0, PI, 0, 1, 0}, {1, polar(1.0 / 3), 0.5, 1, 1.0 / 3}, {2, polar(-1.0 / 3), 1.0, 1, 2.0 / 3},
      {3, 0, 1.5, 1, 1}},
     {"(0, 1) (1, 1) " + quotedId(), "nActualElements: 4 4 - standard.links.size():4"}},
    // W(u) = u, n = 3: G = W(1/3)^2 = 1/9, H = 0 + 1 = 1, k = 2. Element 0 (scale 0) has no link but
    // takes its step (hRun stays 1); element 1 at height 2 * 1 - 1 = 1, then hRun = max(0, 1 - 9/4) = 0.
    {"weighted: an element of scale 0 leaves its index out",
     [](sy::ParameterSetData& p) {
         soundBand(p, 3.0, 1.0);
         p.setCurve(sy::CLASSIC_PHIBALL_SCALE, linearCurve(0, 1));
     },
     4, 4, 3, 0.5, 0, {{1, PI, GOLDEN, 0.5, 0.5}, {2, 0, 2 * GOLDEN, 1, 1}},
     {"(0, 0) (1, 1) " + quotedId(), "nActualElements: 3 4 - standard.links.size():2"}},
    // W(0) = 0 is the only sampled weight: G = 0 has no spacing, so the even one serves, every
    // element placed: r = 2, k = 2, heights 1 and -1.
    {"weighted without weights falls back to the even spacing",
     [](sy::ParameterSetData& p) {
         soundBand(p, 2.0, 1.0);
         p.setCurve(sy::CLASSIC_PHIBALL_SCALE, linearCurve(0, 1));
     },
     4, 4, 2, 0.5, 0, {{0, PI, 0, 0, 0}, {1, 0, GOLDEN, 1, 1}}, {}},
    // lo = -pi, hi = 0: cl = -1, span 2, so the first height would be 3; held at 1.
    {"a band whose heights leave the sphere",
     [](sy::ParameterSetData& p) {
         p.setCurve(sy::CLASSIC_PHIBALL_BAND, linearCurve(0, -PI));
         p.setFloat(sy::CLASSIC_PHIBALL_COUNT, 2.0);
         p.setFloat(sy::CLASSIC_PHIBALL_WEIGHT, 0.0);
     },
     4, 4, 2, 0.5, 0, {{0, PI, 0, 1, 0}, {1, polar(1.0), GOLDEN, 1, 1}}, {}},
    // Band 0.2..1.0, above the equator: the ring at polar angle 1 is the widest, bandCos = sin 1,
    // bandSin = -cos 1. r = 2, k = span: heights span - cl = -cos 1 and -cl = -cos 0.2, so the
    // elements sit at the polar angles 1 and 0.2; the first at distance 0.5 from the z axis, z = 0.
    {"a band on one side of the equator is sized by its widest ring",
     [](sy::ParameterSetData& p) {
         p.setCurve(sy::CLASSIC_PHIBALL_BAND, linearCurve(0.2, 1.0));
         p.setFloat(sy::CLASSIC_PHIBALL_COUNT, 2.0);
         p.setFloat(sy::CLASSIC_PHIBALL_WEIGHT, 0.0);
     },
     4, 4, 2, 0.5 / std::sin(1.0), -std::cos(1.0) * 0.5 / std::sin(1.0), {{0, 1.0, 0, 1, 0}, {1, 0.2, GOLDEN, 1, 1}},
     {}},
    {"the count below 1: nothing", [](sy::ParameterSetData& p) { soundBand(p, 0.5, 0.0); }, 20, 0, 0, 0, 0, {}, {}},
};
}

class ClassicPhiballTest : public WithMessages {};

}  // namespace

TEST_F(ClassicPhiballTest, ElementsOverTheBand) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        _captured.clear();
        ClassicModel<sy::ClassicPhiball> ball;
        ball.params.setLinkContext({0.2, 5, 9, 0.4, 0.8});
        c.setUp(ball.params);
        EXPECT_EQ(ball.evaluate(c.mask), c.answer);
        EXPECT_EQ(_captured.debugs, c.traces);
        EXPECT_TRUE(ball.stream.items.empty());
        if (c.answer == 0) {
            EXPECT_TRUE(ball.segments.empty());
            continue;
        }
        ASSERT_EQ(ball.types(), c.answer == 20 ? (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_STANDARD})
                                               : std::vector<sy::LinkTypeFlag>{sy::LINK_NODES});
        const std::vector<sy::Link>& links = ball.segments[0].links;
        ASSERT_EQ(links.size(), c.elements.size());
        for (std::size_t k = 0; k < links.size(); ++k) {
            const Element& e = c.elements[k];
            SCOPED_TRACE(e.index);
            const sy::Link& link = links[k];
            const mt::Vector radial{std::sin(e.theta) * std::sin(e.phi), std::sin(e.theta) * std::cos(e.phi),
                                    std::cos(e.theta)};
            EXPECT_TRUE(nearPoint(mt::origin(link.matrix), mt::Point{0, 0, c.z0} + radial * c.R, 1e-9));
            EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), radial * e.scale, 1e-9));
            EXPECT_TRUE(link.valid);
            EXPECT_EQ(link.linkIndex, e.index);
            EXPECT_EQ(link.linkCount, c.count);
            EXPECT_DOUBLE_EQ(link.position, e.u);
            EXPECT_EQ(link.linkValue, 0.2);
            EXPECT_EQ(link.linkValue2, 0.4);
            EXPECT_EQ(link.linkValue3, 0.8);
        }
        if (c.answer == 20) {
            EXPECT_EQ(ball.segments[1].links.at(0).matrix, mt::Matrix());
            EXPECT_FALSE(ball.segments[1].links.at(0).valid);
        }
    }
}

TEST_F(ClassicPhiballTest, TheDefaultsGiveFiftyElementsAndTheirTraces) {
    // The default band runs from -pi to pi: both ends at cos -1, a ring of radius near 1e15. Only
    // counts and texts are meaningful.
    for (int mask : {0, 4, 16, 20}) {
        SCOPED_TRACE(mask);
        _captured.clear();
        ClassicModel<sy::ClassicPhiball> ball;
        EXPECT_EQ(ball.evaluate(mask), (mask & 16) ? 20 : 4);
        ASSERT_EQ(ball.types().size(), (mask & 16) ? 2u : 1u);
        ASSERT_EQ(ball.segments[0].links.size(), 50u);
        EXPECT_EQ(ball.segments[0].links[49].linkCount, 50);
        EXPECT_EQ(_captured.debugs,
                  (std::vector<std::string>{"(0, 1) (1, 1) " + quotedId(), "nActualElements: 50 " + std::to_string(mask) +
                                                                         " - standard.links.size():50"}));
    }
}

TEST_F(ClassicPhiballTest, InitFlagsMissingCurvesAndTheCap) {
    ClassicModel<sy::ClassicPhiball> ball;
    EXPECT_EQ(ball.model.type(), "ClassicPhiball");
    EXPECT_FALSE(ball.model.makesMesh(ball.params));
    EXPECT_EQ(ball.params.getFloat(sy::CLASSIC_PHIBALL_COUNT), 50.0);
    EXPECT_EQ(ball.params.getFloat(sy::CLASSIC_PHIBALL_RADIUS), 0.5);
    EXPECT_EQ(ball.params.getFloat(sy::CLASSIC_PHIBALL_WEIGHT), 1.0);
    EXPECT_EQ(ball.params.getCurve(sy::CLASSIC_PHIBALL_DIVERGENCE)->evaluate(0.3), GOLDEN);
    EXPECT_EQ(ball.params.getCurve(sy::CLASSIC_PHIBALL_BAND)->getMax(), PI);
    EXPECT_EQ(ball.params.getCurve(sy::CLASSIC_PHIBALL_OFFSET)->evaluate(0.5), 0.0);
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(ball.model.getLinkBehaviour(ball.params, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_STANDARD, sy::LINK_STANDARD}));

    ClassicModel<sy::ClassicPhiball> bare(false);
    bare.params.setFloat(sy::CLASSIC_PHIBALL_COUNT, 5.0);
    EXPECT_EQ(bare.evaluate(20), 0);
    EXPECT_TRUE(bare.segments.empty());

    // An even count far beyond any scene places the cap, not an endless run.
    ClassicModel<sy::ClassicPhiball> huge;
    soundBand(huge.params, 1e300, 0.0);
    EXPECT_EQ(huge.evaluate(4), 4);
    EXPECT_EQ(huge.segments.at(0).links.size(), static_cast<std::size_t>(sy::ClassicPhiball::MAX_ELEMENTS));
    EXPECT_EQ(_captured.warnings.size(), 1u);
}
