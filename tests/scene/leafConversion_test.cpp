/*
 * Checks the conversion of leaves and horns into a path spline and a Branch that follows it. The
 * helper functions for segment positions, segment counts and leaf width are tested alone first.
 * The converter tests then run a whole scene object through a recorder and read back the calls it
 * received, in order, with their numbers and curves. LeafScene and HornScene hold the inputs, so a
 * test changes just the value it is about.
 */
#include "core/scene/leafConversion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/foundation/parameterSetData.h"
#include "tests/scene/curveVertices.h"
#include "tests/scene/recordingConverter.h"
#include "tests/support/near.h"

namespace {

// A constant Dense of 1 gives every segment the same share, so the expected positions are plain
// fractions.
const sy::CurveParam denseOne(0.0, 4.0, 1.0, 1.0, "id");

TEST(LeafConversion, SegmentPositionsAreTheRunningSumOfDense) {
    const std::vector<double> four = sy::leafSegmentPositions(denseOne, 4.0);
    EXPECT_EQ(four, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
    // 2.5 segments: two of them, Dense read at 0 and 0.4 (i / 2.5).
    const sy::CurveParam ramp(0.0, 4.0, 1.0, 3.0, "id");
    const std::vector<double> partial = sy::leafSegmentPositions(ramp, 2.5);
    ASSERT_EQ(partial.size(), 3u);
    // Dense is 1 at 0 and 1 + 0.4 x 2 = 1.8 at 0.4. The first segment takes 1 of the total 2.8 and
    // ends at about 0.357.
    EXPECT_NEAR(partial[1], 1.0 / (1.0 + 1.8), 1e-12);
    EXPECT_EQ(partial[2], 1.0);
    // A Dense of 0 has no running sum to share: evenly.
    EXPECT_EQ(sy::leafSegmentPositions(sy::CurveParam(), 2.0), (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST(LeafConversion, SegmentCountsBelowOneAreOne) {
    for (double segments : {0.0, 0.5, -3.0, std::nan("")}) {
        SCOPED_TRACE(segments);
        const double s = sy::classicSegments(segments);
        EXPECT_EQ(s, 1.0);
        EXPECT_EQ(sy::leafSegmentPositions(denseOne, s), (std::vector<double>{0.0, 1.0}));
        // The factor is 20 (s + 1) / s, which would divide by zero for a count of 0; with one
        // segment it is 20 x 2 / 1 = 40.
        EXPECT_DOUBLE_EQ(sy::curvatureTurnFactor(s), 40.0);
    }
    EXPECT_EQ(sy::classicSegments(2.5), 2.5);
    EXPECT_EQ(sy::classicSegments(1e12), 100000.0);  // no more than a curvature spline steps
}

TEST(LeafConversion, AWidthIsMovedToTheSegmentsAndEndsAtZero) {
    // Width 0.5 to 0.5 (end 0.5): each sample less u times 0.5, at the running-sum positions.
    const sy::CurveParam flat(0.0, 1.0, 0.5, 0.5, "id");
    // The positions are uneven on purpose: the amount taken off follows the index, i / 3, and not
    // the position. The sample at 0.1 thus loses 0.5 / 3 and not 0.05.
    const std::vector<double> positions{0.0, 0.1, 0.6, 1.0};
    EXPECT_TRUE(nearVertices(sy::leafThickness(flat, positions, 3.0),
                             {{0.0, 0.5}, {0.1, 0.5 - 0.5 / 3.0}, {0.6, 0.5 - 1.0 / 3.0}, {1.0, 0.0}}));
    // A width that ends at 0 is kept whole.
    const sy::CurveParam pointed(0.0, 2.0, 0.8, 0.0, "x*2");
    const sy::CurveParam kept = sy::leafThickness(pointed, positions, 3.0);
    EXPECT_TRUE(nearVertices(kept, curveVertices(pointed)));
    EXPECT_EQ(kept.getExpression(), pointed.getExpression());
}

// The turns, moves and Dense are constant curves, so a value read anywhere shows the factor the
// conversion applied. The phototropism has an interior vertex and the gravitropism has none, which
// decides whether a tropism is made from it.
struct LeafScene {
    sy::CurveParam shape{0.0, 1.0, 0.5, 0.5, "id"};
    sy::CurveParam rotX{-1.0, 1.0, 0.1, 0.1, "id"}, rotY{-1.0, 1.0, 0.2, 0.2, "id"}, rotZ{-1.0, 1.0, 0.3, 0.3, "id"};
    sy::CurveParam trX{0.0, 1.0, 0.4, 0.4, "id"}, trY{0.0, 1.0, 0.5, 0.5, "id"};
    sy::CurveParam dense = denseOne;
    sy::CurveParam phototropism{0.0, 1.0, 0.0, 2.0, 0.0, sy::INTERPOLATION_LINEAR};
    sy::CurveParam gravitropism{0.0, 1.0, 0.5, 0.5, "id"};
    double segments = 4.0;
    bool hasChildren = true;
    std::string convert(sy::SylToSy4Loader& converter) const {
        // The arguments are matched by position and most are of the same type, so a swap of two
        // curves would still compile.
        const sy::CurveParam unused;
        return converter.createClassicLeaf(sy::systemParams("leaf"), "blade", hasChildren, 2.0, segments, 3.0, false,
                                           sy::ClassicSpline(), shape, rotX, rotY, rotZ, trX, trY, dense, unused,
                                           unused, unused, phototropism, gravitropism, unused);
    }
};

TEST(LeafConverter, ALeafIsACurvatureSplineWithTropismsAndABranch) {
    LeafScene leaf;
    RecordingConverter converter;
    sy::ParameterSetData settings;
    settings.setBool(sy::IMPORT_CURVATURE_ROUND_UP, true);
    // The converter holds a pointer to the settings, so they must live until the conversion is
    // done.
    converter.settings = &settings;
    EXPECT_EQ(leaf.convert(converter), "leaf");
    EXPECT_EQ(converter.lines(),
              (std::vector<std::string>{"createCurvature(leaf_Curvature)", "createTropism(Phototropism)",
                                        "insertUnder(Phototropism)", "createBranch(leaf)",
                                        "createNull(Standard_Link)", "insertUnder(Standard_Link)"}));
    // The calls are read by index from here on, which relies on the order checked just above.
    const ConverterCall& curvature = converter.calls[0];
    EXPECT_EQ(curvature.numbers, (std::vector<double>{4.0, 60.0, 0.05}));
    EXPECT_TRUE(curvature.flags[0]);
    // Turns times 20 (1 + 4) / 4 = 25, moves and density times the import scale 2.
    const double expected[] = {2.5, 5.0, 7.5, 0.8, 1.0, 2.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(curvature.curves[k].evaluate(0.5), expected[k], 1e-12) << k;
    // The light clamped into [0, 5] (it is: kept) and five times as strong; gravity has no interior.
    const ConverterCall& tropism = converter.calls[1];
    EXPECT_EQ(tropism.ints, (std::vector<int>{0, 4}));
    // The middle value 2 times 5 gives 10, above the curve's maximum of 5: evaluating does not cut
    // the value at the maximum.
    EXPECT_NEAR(tropism.curves[0].evaluate(0.5), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(tropism.curves[0].getMax(), 5.0);
    // The tropism is attached to the spline, not to the Branch, so both must exist before this
    // link.
    EXPECT_EQ(converter.calls[2].names, (std::vector<std::string>{"Phototropism", "leaf_Curvature"}));

    const BranchRequest branch(converter.branch());
    EXPECT_EQ(branch.call.names, (std::vector<std::string>{"blade", "leaf_Curvature"}));
    EXPECT_DOUBLE_EQ(branch.length(), 1.0);
    EXPECT_DOUBLE_EQ(branch.nodeCount(), 10.0);
    EXPECT_EQ(branch.call.flags, (std::vector<bool>{false, false, false, true, false, false, false}));
    // The width is 0.5 throughout and loses i / 4 of 0.5 at each of the four steps, down to 0 at
    // the tip.
    EXPECT_TRUE(nearVertices(branch.thickness(), {{0, 0.5}, {0.25, 0.375}, {0.5, 0.25}, {0.75, 0.125}, {1, 0}}));
    EXPECT_TRUE(nearVertices(branch.angle(), {{0, M_PI / 2}, {1, M_PI / 2}}));
    EXPECT_TRUE(nearVertices(branch.growth(), {{0, 0.5}, {0.5, 0.5}, {1, 0.5}}));
    EXPECT_TRUE(nearVertices(branch.flap(), {{0, 0}, {1, 0}}));
    EXPECT_TRUE(nearVertices(branch.distribution(), {{0, 0}, {0.5, 0.5}, {1, 0.2}}));
    EXPECT_TRUE(nearVertices(branch.screw(), {{0, 3.883221519818898}, {1, 3.883221519818898}}));
    EXPECT_DOUBLE_EQ(branch.density().getMax(), 4.0);
    EXPECT_EQ(branch.preset(), 0);
    // The group for the children can be linked only now, because the Branch it hangs from is made
    // after the spline.
    EXPECT_EQ(converter.calls[5].names, (std::vector<std::string>{"Standard_Link", "leaf"}));
}

TEST(LeafConverter, ALeafWithoutSegmentsConvertsAsOneSegment) {
    for (double segments : {0.0, -2.0}) {
        SCOPED_TRACE(segments);
        LeafScene leaf;
        leaf.segments = segments;
        leaf.hasChildren = false;
        RecordingConverter converter;
        EXPECT_EQ(leaf.convert(converter), "leaf");
        const ConverterCall& curvature = *converter.find("createCurvature");
        EXPECT_EQ(curvature.numbers[0], 1.0);
        // The turn of 0.1 grows by the factor 40 that belongs to one segment.
        EXPECT_NEAR(curvature.curves[0].evaluate(0.5), 4.0, 1e-12);  // 0.1 times 40
        EXPECT_TRUE(nearVertices(BranchRequest(converter.branch()).thickness(), {{0, 0.5}, {1, 0}}));
        // A leaf without children gets no Standard_Link.
        EXPECT_EQ(converter.find("createNull"), nullptr);
    }
}

// The screw runs from 0 through pi to a full turn and has an interior vertex, which the conversion
// needs in order to see a screw at all.
struct HornScene {
    double segments = 4.0, moveScale = 2.0;
    bool smooth = false;
    sy::ClassicSpline spine;
    sy::CurveParam shape{0.0, 1.0, 1.0, 0.3, "id"};
    sy::CurveParam screw{0.0, 2.0 * M_PI, 0.0, M_PI, 2.0 * M_PI, sy::INTERPOLATION_LINEAR};
    sy::CurveParam flap{0.0, 1.0, 0.2, 0.2, "id"}, scaleRange{0.0, 5.0, 1.0, 2.0, "id"};
    std::string convert(sy::SylToSy4Loader& converter) const {
        const sy::CurveParam plain(0.0, 1.0, 0.1, 0.1, "id");
        return converter.createClassicHorn(sy::systemParams("horn"), "ring", 2.0, segments, moveScale, 3.0, false,
                                           smooth, spine, shape, plain, plain, plain, plain, plain, plain, screw,
                                           flap, scaleRange, plain, plain, false);
    }
};

TEST(HornConverter, TheScrewBecomesAQuarterTurnPerStep) {
    HornScene horn;
    RecordingConverter converter;
    EXPECT_EQ(horn.convert(converter), "horn");
    const BranchRequest branch(converter.branch());
    // The full turn is shared among 4 segments, a quarter for each step. The curve holds the turn
    // from one step to the next and not the total, so it stays at 0.25 after the start instead of
    // rising to 1.
    EXPECT_TRUE(nearVertices(branch.screw(), {{0, 0}, {0.25, 0.25}, {0.5, 0.25}, {0.75, 0.25}, {1, 0.25}}));
    // There is one node less than segments: 4 - 1 = 3.
    EXPECT_DOUBLE_EQ(branch.nodeCount(), 3.0);
    EXPECT_TRUE(nearVertices(branch.thickness(), curveVertices(horn.shape)));
    EXPECT_TRUE(nearVertices(branch.flap(), curveVertices(horn.flap)));
    EXPECT_TRUE(nearVertices(branch.nodeScale(), curveVertices(horn.scaleRange)));
    EXPECT_TRUE(nearVertices(branch.growth(), {{0, 1}, {1, 1}}));
    EXPECT_TRUE(nearVertices(branch.distribution(), {{0, 0.5}, {1, 0.5}}));
    // A ramp given by its ends alone has no interior vertex: no screw.
    horn.screw = sy::CurveParam(0.0, 2.0 * M_PI, 0.0, 2.0 * M_PI, "id");
    horn.convert(converter);
    // The recorder still holds the first conversion, so index 1 picks the Branch of the second.
    EXPECT_TRUE(nearVertices(BranchRequest(*converter.find("createBranch", 1)).screw(), {{0, 0}, {1, 0}}));
}

TEST(HornConverter, AHornWithASpineFollowsItsSamplesOrItsControlPoints) {
    HornScene horn;
    horn.spine.controlPoints = {{0.0, {0, 0, 0}}, {0.5, {0, 1, 0}}, {1.0, {0, 2, 0}}};
    RecordingConverter converter;
    horn.convert(converter);
    const ConverterCall& samples = *converter.find("createSpline");
    EXPECT_EQ(samples.name, "horn_Spline");
    EXPECT_EQ(samples.ints, (std::vector<int>{sy::SPLINE_LINEAR, 0}));
    // Four segments need five points, taken at 0, 0.25, 0.5, 0.75 and 1 and enlarged ten times.
    ASSERT_EQ(samples.points.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const mt::Point p = horn.spine.evaluate(i / 4.0);
        EXPECT_TRUE(nearPoint(samples.points[i], {10 * p.x, 10 * p.y, 10 * p.z}, 1e-12)) << i;
    }
    sy::ParameterSetData settings;
    settings.setBool(sy::IMPORT_HORN_CONTROL_PATH, true);
    converter.settings = &settings;
    horn.convert(converter);
    const ConverterCall& controls = *converter.find("createSpline", 1);
    EXPECT_EQ(controls.ints, (std::vector<int>{sy::SPLINE_CUBIC, 1}));  // floor(3) / 3
    ASSERT_EQ(controls.points.size(), 3u);
    // On this path the control points are passed on unscaled, hence the tolerance of zero.
    EXPECT_TRUE(nearPoint(controls.points[2], {0, 2, 0}, 0.0));
    horn.segments = 0.5;
    horn.convert(converter);
    // Half a segment counts as one, which leaves no nodes, so the result is 0.
    EXPECT_EQ(converter.find("createSpline", 2)->ints[1], 0);
}

TEST(HornConverter, AHornWithoutSpineGrowsAlongACurvatureSpline) {
    HornScene horn;
    horn.segments = 10.0;
    RecordingConverter converter;
    horn.convert(converter);
    const ConverterCall& curvature = *converter.find("createCurvature");
    EXPECT_EQ(curvature.name, "horn_Curvature");
    EXPECT_DOUBLE_EQ(curvature.numbers[1], 60.0);
    EXPECT_DOUBLE_EQ(curvature.numbers[2], 1.0);  // 10 x 0.05 x 2
    EXPECT_NEAR(curvature.curves[0].evaluate(0.5), 0.1 * 22.0, 1e-12);  // 20 x 11 / 10
    EXPECT_DOUBLE_EQ(BranchRequest(converter.branch()).nodeCount(), 9.0);
    horn.smooth = true;
    horn.convert(converter);
    // A smooth horn is no longer multiplied by its 10 segments: 0.05 x 2 = 0.1.
    EXPECT_DOUBLE_EQ(converter.find("createCurvature", 1)->numbers[2], 0.1);
}

TEST(HornConverter, AHornWithoutSegmentsOrPathIsSafe) {
    HornScene horn;
    horn.segments = 0.0;
    RecordingConverter converter;
    horn.convert(converter);
    const BranchRequest branch(converter.branch());
    EXPECT_DOUBLE_EQ(branch.nodeCount(), 0.0);  // one segment
    // The turn for each step is a division by the segment count, so a count of 0 used as it is
    // would give infinite or undefined vertices.
    for (unsigned k = 0; k < branch.screw().getCvCount(); ++k) EXPECT_TRUE(std::isfinite(branch.screw().getCv(k)->y));
    // A path that was not made makes no Branch.
    RecordingConverter refusing;
    // A Branch needs its path, so an empty spline name must end the conversion with an empty
    // result.
    refusing.answers["horn_Curvature"] = "";
    EXPECT_EQ(horn.convert(refusing), "");
    EXPECT_EQ(refusing.find("createBranch"), nullptr);
}

}  // namespace
