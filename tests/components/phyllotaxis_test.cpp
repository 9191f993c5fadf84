#include "core/components/phyllotaxis.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/components/phyllotaxisIntegration.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double GOLDEN = 3.8832221;

// Lent: the test keeps the spline alive.
// A straight profile at distance radius from the z axis, from height 0 to height: its surface of
// revolution is a cylinder, whose circumference is the same at every parameter.
LinearSpline cylinderPath(double radius, double height, double from = 0.0, double to = 1.0) {
    SegmentSpec segment;
    for (int k = 0; k <= 4; ++k)
        segment.points.push_back({from + (to - from) * k / 4.0, {radius, 0.0, height * k / 4.0}});
    return makeSpline<LinearSpline>({segment});
}

sy::CurveParam line(double from, double to) { return sy::CurveParam(-10, 10, from, to, "id"); }

class PhyllotaxisTest : public WithMessages {
protected:
    void SetUp() override {
        WithMessages::SetUp();
        ASSERT_TRUE(phyllotaxis.init(ps, 100.0));
        usePath(cylinder);
    }
    void usePath(const sy::Spline& spline) {
        node = SplineNode(&spline);
        ps.pathLink = &node;
    }
    int run(double lod = 1.0, int mask = sy::LINK_NODES) {
        segments.clear();
        return phyllotaxis.evaluate(ps, stream, mask, segments, lod);
    }
    const std::vector<sy::Link>& links() const { return segments.at(0).links; }
    // The azimuth of an element's origin about the z axis, measured as createNode places it:
    // (-r sin a, r cos a).
    static double azimuthOf(const mt::Matrix& m) { return std::atan2(-m.m[12], m.m[13]); }
    static double wrapped(double a) { return std::remainder(a, 2 * PI); }

    sy::Phyllotaxis phyllotaxis;
    sy::ParameterSetData ps;
    LinearSpline cylinder = cylinderPath(10.0, 100.0);
    SplineNode node{nullptr};
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
};

}  // namespace

TEST_F(PhyllotaxisTest, DefaultsSpaceFiftyElementsEquallyOverACylinder) {
    ps.linkValue = 0.8;
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].type, sy::LINK_NODES);
    EXPECT_FALSE(segments[0].closed);
    ASSERT_EQ(links().size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const sy::Link& link = links()[i];
        // Equal shares of a constant circumference: equal steps of 1/49 along the path.
        EXPECT_NEAR(link.position, i / 49.0, 1e-12);
        const double azimuth = -GOLDEN * i;
        const mt::Point expected{-10.0 * std::sin(azimuth), 10.0 * std::cos(azimuth), 100.0 * i / 49.0};
        EXPECT_TRUE(nearPoint(mt::origin(link.matrix), expected, 1e-9));
        // The element's z axis points away from the axis, its y axis against the path.
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), {-std::sin(azimuth), std::cos(azimuth), 0}, 1e-12));
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 1), {0, 0, -1}, 1e-12));
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), {std::cos(azimuth), std::sin(azimuth), 0}, 1e-12));
        EXPECT_TRUE(link.valid);
        EXPECT_EQ(link.linkIndex, i);
        EXPECT_EQ(link.linkCount, 50);
        EXPECT_DOUBLE_EQ(link.linkValue, 0.8);
        EXPECT_EQ(link.linkValue2, 1.0);
        EXPECT_EQ(link.linkValue3, 1.0);
        EXPECT_TRUE(link.points.empty());
    }
    EXPECT_EQ(links()[0].position, 0.0);
    EXPECT_TRUE(stream.items.empty());
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PhyllotaxisTest, ScaleProportionalOrEqualSpacing) {
    // Count 4 with the scale rising from 0.5 to 2 over the elements. The gaps follow s^2 of the
    // previous element, out of S = sum of s(n/4)^2 for n = 0..3 = 5.21875; positions summed in
    // Python.
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 5.0);
    ps.setCurve(sy::PARAM_ELEMENT_SCALE, line(0.5, 2.0));
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 5u);
    const double proportional[] = {0.0, 0.04790419161676647, 0.19461077844311375, 0.49401197604790414, 1.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(links()[i].position, proportional[i], 1e-9) << i;
        // Scaled by s(L(i)), L(i) = i / 5.
        const double s = 0.5 + 1.5 * i / 5.0;
        for (int row = 0; row < 3; ++row) EXPECT_NEAR(mt::length(mt::axis(links()[i].matrix, row)), s, 1e-12);
    }
    // Blend 0: equal gaps of A / (w - 1) whatever the scale.
    ps.setFloat(sy::PHYLLOTAXIS_SPACING_BLEND, 0.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(links()[i].position, i / 4.0, 1e-12) << i;
    // Halfway: the mean of both.
    ps.setFloat(sy::PHYLLOTAXIS_SPACING_BLEND, 0.5);
    ASSERT_EQ(run(), sy::LINK_NODES);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(links()[i].position, (proportional[i] + i / 4.0) / 2, 1e-9) << i;
}

TEST_F(PhyllotaxisTest, FractionalCounts) {
    struct Case {
        double count;
        bool up;
        std::vector<double> positions;
        std::vector<double> scales;  // scale curve 1 to 2 at L(i), times the last fraction
    };
    const Case cases[] = {
        // b = 2.5: S = 1 + 0.5 s(2/3)^2 would weigh the scale; with blend 0 the gaps are
        // A / 1.5, so the third element does not fit and stays at the end. L = 0, 0.4, 0.8.
        {2.5, true, {0.0, 1 / 1.5, 1.0}, {1.0, 1.4, 1.8 * 0.5}},
        {2.5, false, {0.0, 1.0}, {1.0, 2.0}},
        {0.5, true, {0.0}, {0.5}},
        {1.0, true, {0.0}, {1.0}},
        {1.0, false, {0.0}, {1.0}},
    };
    ps.setCurve(sy::PARAM_ELEMENT_SCALE, line(1.0, 2.0));
    ps.setFloat(sy::PHYLLOTAXIS_SPACING_BLEND, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.up ? " up" : " down"));
        ps.setFloat(sy::PARAM_ELEMENT_COUNT, c.count);
        ps.setBool(sy::PARAM_ROUND_UP, c.up);
        ASSERT_EQ(run(), sy::LINK_NODES);
        ASSERT_EQ(links().size(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_NEAR(links()[i].position, c.positions[i], 1e-12);
            EXPECT_EQ(links()[i].linkCount, static_cast<int>(c.positions.size()));
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(mt::length(mt::axis(links()[i].matrix, row)), c.scales[i], 1e-12);
        }
    }
    // One element sits at the start, unturned.
    EXPECT_TRUE(nearPoint(mt::origin(links()[0].matrix), {0, 10, 0}, 1e-12));

    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 0.5);
    ps.setBool(sy::PARAM_ROUND_UP, false);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PhyllotaxisTest, DivergenceAccumulatesOverTheElements) {
    // d rising from 0 to 1 over L(i) = i / 4: the turns after elements 0, 1, 2 are 0, 0.25, 0.5.
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 4.0);
    ps.setCurve(sy::PHYLLOTAXIS_DIVERGENCE, line(0.0, 1.0));
    ASSERT_EQ(run(), sy::LINK_NODES);
    const double azimuths[] = {0.0, 0.0, -0.25, -0.75};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(azimuthOf(links()[i].matrix), azimuths[i], 1e-12) << i;
}

TEST_F(PhyllotaxisTest, LevelOfDetailBlendsTheCount) {
    ps.setInt(sy::PHYLLOTAXIS_LOD_MODE, 1);
    ASSERT_EQ(run(0.0), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 5u);
    for (const sy::Link& link : links()) {
        // v = 0.4 + 0.6 x 50 / 5 on the element's own x and y axes only.
        EXPECT_NEAR(mt::length(mt::axis(link.matrix, 0)), 6.4, 1e-12);
        EXPECT_NEAR(mt::length(mt::axis(link.matrix, 1)), 6.4, 1e-12);
        EXPECT_NEAR(mt::length(mt::axis(link.matrix, 2)), 1.0, 1e-12);
        EXPECT_EQ(link.linkCount, 5);
    }
    EXPECT_NEAR(links()[4].position, 1.0, 1e-12);

    ASSERT_EQ(run(1.0), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 50u);
    EXPECT_NEAR(mt::length(mt::axis(links()[3].matrix, 0)), 1.0, 1e-12);

    // Halfway: 27.5 elements, rounded up, the last one at half size in z too.
    ASSERT_EQ(run(0.5), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 28u);
    const double v = 0.4 + 0.6 * 50 / 27.5;
    EXPECT_NEAR(mt::length(mt::axis(links()[0].matrix, 0)), v, 1e-12);
    EXPECT_NEAR(mt::length(mt::axis(links()[27].matrix, 0)), v * 0.5, 1e-12);
    EXPECT_NEAR(mt::length(mt::axis(links()[27].matrix, 2)), 0.5, 1e-12);

    // Without the blend the detail changes nothing.
    ps.setInt(sy::PHYLLOTAXIS_LOD_MODE, 2);
    ASSERT_EQ(run(0.0), sy::LINK_NODES);
    EXPECT_EQ(links().size(), 50u);
}

TEST_F(PhyllotaxisTest, TiltModeFollowsTheNormalOfASphere) {
    // A half circle of radius 10 from the bottom pole to the top pole, 40 edges, parameters by
    // angle. Three elements: the area halves at the equator by symmetry.
    std::vector<mt::Point> points;
    for (int k = 0; k <= 40; ++k) {
        const double phi = PI * k / 40;
        points.push_back({10 * std::sin(phi), 0, -10 * std::cos(phi)});
    }
    const LinearSpline sphere = polyline<LinearSpline>(points);
    usePath(sphere);
    ps.setBool(sy::PHYLLOTAXIS_FOLLOW_PATH, false);
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 3.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 3u);
    EXPECT_TRUE(nearPoint(mt::origin(links()[0].matrix), {0, 0, -10}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(links()[0].matrix, 2), {0, 0, -1}, 1e-12));
    // Tilt pi/2 at the equator: pointing out, turned by the divergence.
    const double a = -GOLDEN;
    EXPECT_NEAR(links()[1].position, 0.5, 1e-9);
    EXPECT_TRUE(nearPoint(mt::origin(links()[1].matrix), {-10 * std::sin(a), 10 * std::cos(a), 0}, 1e-7));
    EXPECT_TRUE(nearVector(mt::axis(links()[1].matrix, 2), {-std::sin(a), std::cos(a), 0}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(links()[2].matrix, 2), {0, 0, 1}, 1e-12));
    EXPECT_NEAR(mt::origin(links()[2].matrix).z, 10.0, 1e-7);

    EXPECT_TRUE(_captured.empty());
}

TEST_F(PhyllotaxisTest, GrowthCurveScalesTheValueHandedOn) {
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 4.0);
    ps.setBool(sy::PARAM_USE_GROWTH, true);
    ps.setCurve(sy::PARAM_GROWTH, line(0.0, 1.0));
    ps.linkValue = 2.0;
    ASSERT_EQ(run(), sy::LINK_NODES);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(links()[i].linkValue, 2.0 * i / 4.0, 1e-12) << i;  // L(i) = i / b
}

TEST_F(PhyllotaxisTest, AreaOnlyCountsBetweenZeroAndOne) {
    // Parameters from -0.5 to 1.5: the area and every advance are cut at 0 and 1, so three
    // elements stand at 0, 0.5 and 1.
    const LinearSpline wide = cylinderPath(10.0, 100.0, -0.5, 1.5);
    usePath(wide);
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 3.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    const double expected[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(links()[i].position, expected[i], 1e-12) << i;
    // At parameter 0.5 the path stands at height 50.
    EXPECT_NEAR(mt::origin(links()[1].matrix).z, 50.0, 1e-9);
}

TEST_F(PhyllotaxisTest, ProfilesWithoutArea) {
    // On the axis every later element walks to the end of the path.
    const LinearSpline axis = polyline<LinearSpline>({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    usePath(axis);
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 4.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    EXPECT_EQ(links()[0].position, 0.0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(links()[i].position, 1.0) << i;

    // A single sample: area 0 and nowhere to walk; every element at the start.
    const LinearSpline single = polyline<LinearSpline>({{3, 0, 0}});
    usePath(single);
    ASSERT_EQ(run(), sy::LINK_NODES);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(links()[i].position, 0.0) << i;
    EXPECT_TRUE(_captured.errors.empty());
}

TEST_F(PhyllotaxisTest, MissingParametersAndUnusableCounts) {
    // Everything a path-following arrangement needs, without the tilt curve.
    sy::ParameterSetData minimal;
    minimal.pathLink = &node;
    minimal.setFloat(sy::PARAM_ELEMENT_COUNT, 3.0);
    minimal.setBool(sy::PHYLLOTAXIS_FOLLOW_PATH, true);
    minimal.setCurve(sy::PHYLLOTAXIS_DIVERGENCE, line(1.0, 1.0));
    minimal.setCurve(sy::PARAM_ELEMENT_SCALE, line(1.0, 1.0));
    minimal.setCurve(sy::PARAM_GROWTH, line(1.0, 1.0));
    EXPECT_EQ(phyllotaxis.evaluate(minimal, stream, sy::LINK_NODES, segments, 1.0), sy::LINK_NODES);
    EXPECT_EQ(links().size(), 3u);
    EXPECT_TRUE(_captured.errors.empty());

    int expectedErrors = 0;
    auto fails = [&](const sy::ParameterSetData& set, const char* what) {
        segments.clear();
        EXPECT_EQ(phyllotaxis.evaluate(set, stream, sy::LINK_NODES, segments, 1.0), 0) << what;
        EXPECT_TRUE(segments.empty()) << what;
        EXPECT_EQ(_captured.errors.size(), static_cast<std::size_t>(++expectedErrors)) << what;
    };
    sy::ParameterSetData tilted = minimal;
    tilted.setBool(sy::PHYLLOTAXIS_FOLLOW_PATH, false);
    fails(tilted, "tilt mode without a tilt curve");
    sy::ParameterSetData noPath = minimal;
    noPath.pathLink = nullptr;
    fails(noPath, "no path");
    const SplineNode notASpline(nullptr);
    noPath.pathLink = &notASpline;
    fails(noPath, "a path node without a spline");
    sy::ParameterSetData noScale;
    noScale.pathLink = &node;
    noScale.setFloat(sy::PARAM_ELEMENT_COUNT, 3.0);
    noScale.setCurve(sy::PHYLLOTAXIS_DIVERGENCE, line(1.0, 1.0));
    noScale.setCurve(sy::PARAM_GROWTH, line(1.0, 1.0));
    fails(noScale, "no scale curve");
    for (double count : {0.0, 1e-9, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        ps.setFloat(sy::PARAM_ELEMENT_COUNT, count);
        fails(ps, "unusable count");
    }
    for (const std::string& e : _captured.errors) EXPECT_EQ(e, "Parameter Retrieval failed!");
}

TEST_F(PhyllotaxisTest, HugeCountsAreLimitedWithAWarning) {
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 1e30);
    ASSERT_EQ(run(), sy::LINK_NODES);
    EXPECT_EQ(links().size(), static_cast<std::size_t>(sy::Phyllotaxis::MAX_ELEMENTS));
    EXPECT_NEAR(links().back().position, 1.0, 1e-9);
    EXPECT_EQ(_captured.warnings.size(), 1u);
}

TEST_F(PhyllotaxisTest, MaskChildrenAndMesh) {
    sy::ParameterSetData empty;
    segments.clear();
    EXPECT_EQ(phyllotaxis.evaluate(empty, stream, sy::LINK_STANDARD, segments, 1.0), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(_captured.empty());  // nothing read, so nothing missed

    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(phyllotaxis.getLinkBehaviour(ps, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_PATH, sy::LINK_NODES, sy::LINK_STANDARD}));
    flags.clear();
    EXPECT_TRUE(phyllotaxis.getLinkBehaviour(ps, flags, 1));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_PATH}));
    EXPECT_TRUE(phyllotaxis.getLinkBehaviour(ps, flags, 0));
    EXPECT_EQ(flags.size(), 1u);

    EXPECT_FALSE(phyllotaxis.makesMesh(ps));
    ps.setBool(sy::PHYLLOTAXIS_MAKES_MESH, true);
    EXPECT_TRUE(phyllotaxis.makesMesh(ps));
    ASSERT_EQ(run(), sy::LINK_NODES);
    EXPECT_TRUE(stream.items.empty());
    ps.pathLink = nullptr;
    EXPECT_FALSE(phyllotaxis.makesMesh(ps));
    EXPECT_EQ(phyllotaxis.type(), "Phyllotaxis");
}

TEST(Phyllotaxis, InitWritesTheDefaults) {
    sy::Phyllotaxis phyllotaxis;
    sy::ParameterSetData ps;
    ASSERT_TRUE(phyllotaxis.init(ps, 100.0));
    EXPECT_EQ(ps.getFloat(sy::PARAM_ELEMENT_COUNT), 50.0);
    EXPECT_EQ(ps.getFloat(sy::PHYLLOTAXIS_SPACING_BLEND), 1.0);
    EXPECT_TRUE(ps.getBool(sy::PHYLLOTAXIS_FOLLOW_PATH));
    EXPECT_TRUE(ps.getBool(sy::PARAM_ROUND_UP));
    bool found = false;
    EXPECT_FALSE(ps.getBool(sy::PHYLLOTAXIS_MAKES_MESH, &found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(ps.getBool(sy::PARAM_USE_GROWTH, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getInt(sy::PHYLLOTAXIS_LOD_MODE, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getFloat(sy::PHYLLOTAXIS_LOD_COUNT), 5.0);
    EXPECT_EQ(ps.getFloat(sy::PHYLLOTAXIS_LOD_COMPENSATION), 0.6);
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::PHYLLOTAXIS_DIVERGENCE)->evaluate(0.3), GOLDEN);
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::PHYLLOTAXIS_TILT)->evaluate(0.5), PI / 2);
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::PHYLLOTAXIS_TILT)->getMax(), PI);
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::PARAM_ELEMENT_SCALE)->getMin(), -1.0);
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::PARAM_GROWTH)->evaluate(0.5), 1.0);
    // Ids of the hydra that the phyllotaxis leaves alone.
    ps.getFloat(1501, &found);
    EXPECT_FALSE(found);
}

TEST(Phyllotaxis, ElementFramesFromAPointOrAPathFrame) {
    // A point of a profile in the x-z half plane: azimuth 0 puts both variants at (0, r, z).
    const mt::Matrix fromPoint = sy::createNode(mt::Point{3, 4, 7}, PI, 0.0);
    EXPECT_TRUE(nearPoint(mt::origin(fromPoint), {0, 5, 7}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(fromPoint, 2), {0, 0, -1}, 1e-12));  // theta = 0: down
    const mt::Matrix outward = sy::createNode(mt::Point{5, 0, 0}, PI / 2 + PI, 0.5);
    EXPECT_TRUE(nearVector(mt::axis(outward, 2), {-std::sin(0.5), std::cos(0.5), 0}, 1e-12));
    EXPECT_TRUE(nearPoint(mt::origin(outward), {-5 * std::sin(0.5), 5 * std::cos(0.5), 0}, 1e-12));

    const mt::Matrix fromFrame = sy::createNode(mt::translation({5, 0, 7}), 0.0);
    EXPECT_TRUE(nearPoint(mt::origin(fromFrame), {0, 5, 7}, 1e-12));
    // The element's x axis to -y, its y axis to -z and its z axis to +x of the path frame,
    // then a quarter turn about z.
    EXPECT_TRUE(nearVector(mt::axis(fromFrame, 0), {1, 0, 0}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(fromFrame, 1), {0, 0, -1}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(fromFrame, 2), {0, 1, 0}, 1e-12));
}

TEST(PhyllotaxisIntegration, WalksSamplesFromTheLastAtOrBelow) {
    sy::PhyllotaxisIntegration samples;
    double x = -1, y = -1;
    samples.iterateInit();
    EXPECT_FALSE(samples.iterate(x, y));
    samples.add(0.5, 5.0);
    samples.add(0.0, 2.0);
    samples.add(0.5, 9.0);  // the first sample of a parameter stays
    samples.add(std::numeric_limits<double>::quiet_NaN(), 1.0);
    samples.add(1.0, 3.0);
    EXPECT_EQ(samples.size(), 3u);
    samples.goTo(0.7);
    ASSERT_TRUE(samples.iterate(x, y));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 5.0);
    samples.goTo(0.5);
    ASSERT_TRUE(samples.iterate(x, y));
    EXPECT_EQ(x, 0.5);
    ASSERT_TRUE(samples.iterate(x, y));
    EXPECT_EQ(x, 1.0);
    EXPECT_FALSE(samples.iterate(x, y));
    // At or beyond the last sample: past the end.
    samples.goTo(1.0);
    EXPECT_FALSE(samples.iterate(x, y));
    EXPECT_EQ(x, 1.0);
    samples.iterateInit();
    ASSERT_TRUE(samples.iterate(x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 2.0);
    // Trapezoids: (2 + 5) / 2 x 0.5 + (5 + 3) / 2 x 0.5.
    EXPECT_DOUBLE_EQ(samples.integrate(0.0, 1.0), 3.75);
}

TEST(PhyllotaxisIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::PHYLLOTAXIS_LOD_MODE, 1401),
        ID_CASE(sy::PHYLLOTAXIS_LOD_COUNT, 1406),
        ID_CASE(sy::PHYLLOTAXIS_LOD_COMPENSATION, 1407),
        ID_CASE(sy::PHYLLOTAXIS_MAKES_MESH, 1504),
        ID_CASE(sy::PHYLLOTAXIS_SPACING_BLEND, 1505),
        ID_CASE(sy::PHYLLOTAXIS_DIVERGENCE, 1506),
        ID_CASE(sy::PHYLLOTAXIS_FOLLOW_PATH, 1507),
        ID_CASE(sy::PHYLLOTAXIS_TILT, 1508),
    });
}
