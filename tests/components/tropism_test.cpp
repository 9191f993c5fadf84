#include "core/components/tropism.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/splineBuilder.h"

namespace {

const double PI = 3.141592653589793;
// atan(0.2): the turn of a unit edge bent by strength 0.2 towards a perpendicular direction.
const double B = 0.19739555984988078;

using CountingSpline = FinishCounting<>;

// A link object placed by a matrix, optionally carrying a spline.
struct LinkNode : sy::BaseNode {
    explicit LinkNode(const mt::Matrix& m, const sy::Spline* s = nullptr) : matrix(m), spline(s) {}
    std::string getName() const override { return "link"; }
    mt::Matrix getWorldToObject() const override { return matrix; }
    mt::Matrix getParentToObject() const override { return matrix; }
    const sy::Spline* getObjSpline() const override { return spline; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }
    mt::Matrix matrix;
    const sy::Spline* spline;
};

mt::Point pointAt(const sy::Spline& spline, unsigned i) {
    double u = 0.0;
    mt::Point p;
    EXPECT_TRUE(spline.getLinearPoint(i, u, p));
    return p;
}

}  // namespace

class TropismTest : public WithMessages {
protected:
    TropismTest() { EXPECT_TRUE(tropism.init(params, 100.0)); }
    bool bend(sy::Spline& spline, const mt::Matrix& m = mt::Matrix()) { return tropism.deform(params, spline, m); }
    sy::Tropism tropism;
    sy::ParameterSetData params;
};

TEST_F(TropismTest, Defaults) {
    EXPECT_EQ(tropism.type(), "Tropism");
    EXPECT_EQ(tropism.isDeformer(), sy::DEFORM_SPLINE);
    EXPECT_EQ(params.getInt(sy::TROPISM_MODE), 0);
    EXPECT_EQ(params.getInt(sy::TROPISM_AXIS), 4);
    EXPECT_FALSE(params.getBool(sy::TROPISM_DIVIDE_BY_GROWTH));
    const sy::CurveParam* strength = params.getCurve(sy::TROPISM_STRENGTH);
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->getMin(), -1.0);
    EXPECT_EQ(strength->getMax(), 1.0);
    EXPECT_DOUBLE_EQ(strength->evaluate(0.5), 0.2);
}

TEST_F(TropismTest, BendsTowardsTheAxis) {
    struct Case {
        const char* name;
        int axis;
        double strength;
        mt::Point end;
    } cases[] = {
        {"+z", 4, 0.2, {std::cos(B), 0, std::sin(B)}},
        {"negative strength bends away", 4, -0.2, {std::cos(B), 0, -std::sin(B)}},
        {"+y", 2, 0.2, {std::cos(B), std::sin(B), 0}},
        {"zero strength", 4, 0.0, {1, 0, 0}},
        {"parallel to the direction", 0, 0.2, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        params.setInt(sy::TROPISM_AXIS, c.axis);
        params.setCurve(sy::TROPISM_STRENGTH, sy::CurveParam(-1, 1, c.strength, c.strength, "id"));
        CountingSpline path;
        fillSpline(path, {{{{0, {0, 0, 0}}, {1, {1, 0, 0}}}}});
        const int before = path.finished;
        EXPECT_TRUE(bend(path));
        EXPECT_TRUE(nearPoint(pointAt(path, 0), {0, 0, 0}, 0));
        EXPECT_TRUE(nearPoint(pointAt(path, 1), c.end, 1e-12));
        EXPECT_EQ(path.finished, before + 1);
    }
}

TEST_F(TropismTest, BendsAccumulateAndSegmentsStartFixed) {
    // Every bend turns the rest of the segment rigidly: edge lengths are kept and each edge turns
    // further towards +z than the one before.
    sy::SplineData path = makeSpline({{{{0, {0, 0, 0}}, {0.5, {1, 0, 0}}, {1, {2, 0, 0}}}},
                                      {{{0, {5, 5, 5}}}},
                                      {{{0, {0, 3, 0}}, {1, {1, 3, 0}}}}});
    EXPECT_TRUE(bend(path));
    const mt::Point p0 = pointAt(path, 0), p1 = pointAt(path, 1), p2 = pointAt(path, 2);
    EXPECT_NEAR(mt::length(p1 - p0), 1.0, 1e-12);
    EXPECT_NEAR(mt::length(p2 - p1), 1.0, 1e-12);
    // Strength 0.1 per half-unit interval: the first edge turns by atan(0.1).
    EXPECT_TRUE(nearPoint(p1, {std::cos(std::atan(0.1)), 0, std::sin(std::atan(0.1))}, 1e-12));
    EXPECT_GT((p2 - p1).z / (p2 - p1).x, (p1 - p0).z / (p1 - p0).x);
    // The single-point segment and the first point of every segment stay.
    EXPECT_TRUE(nearPoint(pointAt(path, 3), {5, 5, 5}, 0));
    EXPECT_TRUE(nearPoint(pointAt(path, 4), {0, 3, 0}, 0));
    EXPECT_TRUE(nearPoint(pointAt(path, 5), {std::cos(B), 3, std::sin(B)}, 1e-12));
}

TEST_F(TropismTest, RepeatedPointKeepsTheRestOfTheSegment) {
    // The zero edge between the repeated points turns nothing; the edges around it still bend
    // and keep their lengths, and nothing collapses onto a point.
    sy::SplineData path = polyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(bend(path));
    const mt::Point p0 = pointAt(path, 0), p1 = pointAt(path, 1), p2 = pointAt(path, 2), p3 = pointAt(path, 3);
    EXPECT_TRUE(nearPoint(p1, p2, 1e-12));
    EXPECT_NEAR(mt::length(p1 - p0), 1.0, 1e-12);
    EXPECT_NEAR(mt::length(p3 - p2), 1.0, 1e-12);
    // Strength 0.2 over a third of the path per edge: the first edge turns by atan(0.2 / 3).
    EXPECT_NEAR(std::atan2(p1.z, p1.x), std::atan(0.2 / 3), 1e-12);
    EXPECT_GT(std::atan2((p3 - p2).z, (p3 - p2).x), std::atan(0.2 / 3));
}

TEST_F(TropismTest, DirectionIsTurnedIntoTheSplinesSpace) {
    // The line's matrix takes local +y to world +z, so world +z bends a local x edge towards local +y.
    sy::SplineData path = polyline({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(bend(path, mt::rotationX(PI / 2) * mt::translation({7, 8, 9})));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {std::cos(B), std::sin(B), 0}, 1e-12));
}

TEST_F(TropismTest, TowardsTheLinkObject) {
    params.setInt(sy::TROPISM_MODE, 1);
    LinkNode target(mt::translation({1, 5, 0}));
    params.setObject(sy::DEFORMER_LINK, &target);
    sy::SplineData path = polyline({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {std::cos(B), std::sin(B), 0}, 1e-12));
}

TEST_F(TropismTest, AlongTheLinkSpline) {
    params.setInt(sy::TROPISM_MODE, 2);
    CountingSpline path;
    fillSpline(path, {{{{0, {0, 0, 0}}, {1, {1, 0, 0}}}}});
    const int before = path.finished;
    // Without a link spline nothing is moved and nothing finished.
    EXPECT_TRUE(bend(path));
    EXPECT_EQ(path.finished, before);
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {1, 0, 0}, 0));

    // A guide running along -z bends the edge downwards.
    const sy::SplineData guide = polyline<LinearSpline>({{1, 0, 10}, {1, 0, -10}});
    LinkNode link(mt::Matrix(), &guide);
    params.setObject(sy::DEFORMER_LINK, &link);
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {std::cos(B), 0, -std::sin(B)}, 1e-9));
}

TEST_F(TropismTest, GrowthDividesThePosition) {
    // Growth 0.5: the interval [0, 0.5] reads the strength over [0, 1]; beyond, the walk has ended.
    params.setBool(sy::TROPISM_DIVIDE_BY_GROWTH, true);
    params.setFloat(sy::CONTEXT_GROWTH, 0.5);
    sy::SplineData path = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {std::cos(B), 0, std::sin(B)}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 2), {2 * std::cos(B), 0, 2 * std::sin(B)}, 1e-12));
}

TEST_F(TropismTest, GrowthWithoutMeaningLeavesThePath) {
    params.setBool(sy::TROPISM_DIVIDE_BY_GROWTH, true);
    for (double growth : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(growth);
        params.setFloat(sy::CONTEXT_GROWTH, growth);
        sy::SplineData path = polyline({{0, 0, 0}, {1, 0, 0}});
        EXPECT_TRUE(bend(path));
        EXPECT_TRUE(nearPoint(pointAt(path, 1), {1, 0, 0}, 0));
    }
}

TEST_F(TropismTest, MissingStrengthIsAnError) {
    params.clear();
    CountingSpline path;
    fillSpline(path, {{{{0, {0, 0, 0}}, {1, {1, 0, 0}}}}});
    const int before = path.finished;
    EXPECT_FALSE(bend(path));
    EXPECT_EQ(_captured.errors, std::vector<std::string>{"Parameter Retrieval failed!"});
    EXPECT_EQ(path.finished, before);
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {1, 0, 0}, 0));
}

TEST(TropismIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::TROPISM_MODE, 1101),
        ID_CASE(sy::TROPISM_AXIS, 7000),
        ID_CASE(sy::TROPISM_STRENGTH, 7001),
        ID_CASE(sy::DEFORMER_LINK, 7002),
        ID_CASE(sy::TROPISM_DIVIDE_BY_GROWTH, 7003),
    });
}

namespace {

// The bend as first written: every turn rotates every later point of the segment about the
// point before it, one turn after another. The reference the running map is held to.
void bendPointByPoint(std::vector<mt::Point>& p, const std::vector<double>& t, const mt::Vector& d, double strength) {
    const auto unitOf = [](const mt::Vector& v) { return v / mt::length(v); };
    for (std::size_t i = 1; i < p.size(); ++i) {
        const mt::Vector seg = p[i] - p[i - 1];
        if (!(mt::length(seg) > 1e-10)) continue;
        // A constant strength integrates to strength times the parameter step.
        const double k = strength * (t[i] - t[i - 1]);
        const mt::Vector nDir = unitOf(seg) + k * unitOf(d);
        const double angle = std::acos(mt::dot(unitOf(seg), unitOf(nDir)));
        const mt::Vector axis = mt::cross(seg, nDir);
        if (!(angle > 1e-8) || !(mt::length(axis) > 1e-10)) continue;
        const mt::Matrix r = mt::rotationAbout(unitOf(axis), angle);
        const mt::Point p0 = p[i - 1];
        for (std::size_t q = i; q < p.size(); ++q) p[q] = p0 + (p[q] - p0) * r;
    }
}

}  // namespace

TEST_F(TropismTest, LongPathMatchesTurningEveryLaterPoint) {
    // A wavy path of 2,000 points with a repeated point and one exactly along +z, bent with
    // strength 0.9 towards +z: the turns gathered into one map differ from turning every later
    // point anew only by rounding.
    const unsigned n = 2000;
    std::vector<mt::Point> points;
    std::vector<double> t;
    for (unsigned i = 0; i < n; ++i) {
        const double u = double(i) / (n - 1);
        points.push_back({10.0 * u + std::sin(40.0 * u), std::cos(25.0 * u), 0.3 * std::sin(7.0 * u)});
        t.push_back(u);
    }
    points[500] = points[499];
    points[1200] = points[1199] + mt::Vector{0, 0, 0.01};
    SegmentSpec segment;
    for (unsigned i = 0; i < n; ++i) segment.points.push_back({t[i], points[i]});
    sy::SplineData path = makeSpline({segment});
    params.setCurve(sy::TROPISM_STRENGTH, sy::CurveParam(-1, 1, 0.9, 0.9, "id"));
    ASSERT_TRUE(bend(path));
    bendPointByPoint(points, t, {0, 0, 1}, 0.9);
    double largest = 0.0;
    for (unsigned i = 0; i < n; ++i) {
        const double scale = std::max(1.0, mt::length(points[i] - mt::Point{0, 0, 0}));
        largest = std::max(largest, mt::length(pointAt(path, i) - points[i]) / scale);
    }
    RecordProperty("largestRelativeDifference", std::to_string(largest));
    std::printf("largest relative difference from turning every later point: %.3g\n", largest);
    EXPECT_LT(largest, 1e-6);
}
