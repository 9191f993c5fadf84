#include "core/components/tropism.h"

#include <cmath>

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
