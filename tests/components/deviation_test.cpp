#include "core/components/deviation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/splineBuilder.h"

namespace {

const double PI = 3.141592653589793;

using CountingSpline = FinishCounting<LinearSpline>;

// A straight path up z with z = 3.5 t at the given parameters.
CountingSpline pathAt(const std::vector<double>& parameters) {
    SegmentSpec segment;
    for (double t : parameters) segment.points.push_back({t, {0, 0, 3.5 * t}});
    CountingSpline spline;
    fillSpline(spline, {segment});
    return spline;
}

mt::Point pointAt(const sy::Spline& spline, unsigned i) {
    double u = 0.0;
    mt::Point p;
    EXPECT_TRUE(spline.getLinearPoint(i, u, p));
    return p;
}

}  // namespace

class DeviationTest : public ::testing::Test {
protected:
    DeviationTest() {
        EXPECT_TRUE(deviation.init(params, 100.0));
        // What the host answers for the branch two levels up: constant distribution, no screw.
        params.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, 1.0);
        params.setCurve(sy::CONTEXT_PARENT_DISTRIBUTION, sy::CurveParam(0, 1, 1.0, 1.0, "id"));
        params.setCurve(sy::CONTEXT_PARENT_SCREW, sy::CurveParam(0, 1, 0.0, 0.0, "id"));
    }
    void setAngle(double radians) { params.setCurve(sy::DEVIATION_ANGLE, sy::CurveParam(0, PI, radians, radians, "id")); }
    void setScrew(double radians) {
        params.setCurve(sy::CONTEXT_PARENT_SCREW, sy::CurveParam(0, 1, radians, radians, "id"));
    }
    bool bend(sy::Spline& spline) { return deviation.deform(params, spline, mt::translation({9, 9, 9})); }

    sy::Deviation deviation;
    sy::ParameterSetData params;
};

TEST_F(DeviationTest, Defaults) {
    EXPECT_EQ(deviation.type(), "Deviation");
    EXPECT_EQ(deviation.isDeformer(), sy::DEFORM_SPLINE);
    const sy::CurveParam* angle = params.getCurve(sy::DEVIATION_ANGLE);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->getMax(), PI);
    EXPECT_DOUBLE_EQ(angle->evaluate(0.3), 0.7853981633974483);
}

TEST_F(DeviationTest, ZeroAnglesWriteEveryPointBack) {
    setAngle(0.0);
    CountingSpline path = pathAt({0, 0.25, 0.5, 0.75, 1});
    const int before = path.finished;
    EXPECT_TRUE(bend(path));
    for (unsigned j = 0; j < 5; ++j) EXPECT_TRUE(nearPoint(pointAt(path, j), {0, 0, 3.5 * 0.25 * j}, 1e-12)) << j;
    // The points were written, so the line learns of it.
    EXPECT_EQ(path.finished, before + 1);
}

TEST_F(DeviationTest, OneNodeLeansTheRestOfThePath) {
    // The node sits at half the area, u = 0.5 (z = 1.75); the rest leans by the angle towards +y.
    const double dev = PI / 4;
    CountingSpline path = pathAt({0, 0.25, 0.75, 1});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 0), {0, 0, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {0, 0, 0.875}, 1e-12));
    // 0.875 and 1.75 beyond the node, leant by dev about it.
    EXPECT_TRUE(nearPoint(pointAt(path, 2), {0, 0.875 * std::sin(dev), 1.75 + 0.875 * std::cos(dev)}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 3), {0, 1.75 * std::sin(dev), 1.75 + 1.75 * std::cos(dev)}, 1e-12));
}

TEST_F(DeviationTest, ScrewSwingsTheLean) {
    // A screw of a quarter turn swings the lean from +y to (sin, cos) of it: +x.
    const double dev = PI / 4;
    setScrew(PI / 2);
    CountingSpline path = pathAt({0, 1});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {1.75 * std::sin(dev), 0, 1.75 + 1.75 * std::cos(dev)}, 1e-12));
}

TEST_F(DeviationTest, TurnsAccumulateFromNodeToNode) {
    // 2.5 nodes give two, at the areas 1/3.5 and 2/3.5: z = 1 and z = 2. A right angle at each:
    // after the first node the path runs along +y, after the second along -z.
    params.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, 2.5);
    setAngle(PI / 2);
    CountingSpline path = pathAt({0, 0.2, 0.4, 0.8, 1});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {0, 0, 0.7}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 2), {0, 0.4, 1}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 3), {0, 1, 0.2}, 1e-12));
    EXPECT_TRUE(nearPoint(pointAt(path, 4), {0, 1, -0.5}, 1e-12));
}

TEST_F(DeviationTest, WithoutABranchAboveNothingMoves) {
    struct Case {
        const char* name;
        void (*spoil)(sy::ParameterSetData&);
    } cases[] = {
        {"no node count", [](sy::ParameterSetData& p) { p.clear(); }},
        {"no distribution", [](sy::ParameterSetData& p) {
             sy::ParameterSetData fresh;
             fresh.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, 1.0);
             fresh.setCurve(sy::CONTEXT_PARENT_SCREW, sy::CurveParam());
             fresh.setCurve(sy::DEVIATION_ANGLE, sy::CurveParam(0, 1, 1, 1, "id"));
             p = fresh;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(params);
        CountingSpline path = pathAt({0, 1});
        const int before = path.finished;
        EXPECT_TRUE(bend(path));
        EXPECT_TRUE(nearPoint(pointAt(path, 1), {0, 0, 3.5}, 0));
        EXPECT_EQ(path.finished, before);
    }
}

TEST_F(DeviationTest, NoNodesForFlatDistributionOrTooFewNodes) {
    for (double count : {0.5, -3.0, std::nan("")}) {
        SCOPED_TRACE(count);
        params.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, count);
        CountingSpline path = pathAt({0, 1});
        EXPECT_TRUE(bend(path));
        EXPECT_TRUE(nearPoint(pointAt(path, 1), {0, 0, 3.5}, 1e-12));
    }
    params.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, 1.0);
    params.setCurve(sy::CONTEXT_PARENT_DISTRIBUTION, sy::CurveParam(0, 1, 0.0, 0.0, "id"));
    CountingSpline path = pathAt({0, 1});
    EXPECT_TRUE(bend(path));
    EXPECT_TRUE(nearPoint(pointAt(path, 1), {0, 0, 3.5}, 1e-12));
}

TEST(DeviationIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::DEVIATION_ANGLE, 7001),
    });
}
