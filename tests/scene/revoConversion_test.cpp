/*
 * Checks how a revo, given as points of radius and height, is converted into other components.
 * Heights that run one way over a real length become a linear axis spline plus a branch swept
 * along it; the other point lists tried here become a single mesh. A RecordingConverter stands in
 * for real output, so the tests read back the calls, names, flags and curves it noted. The
 * predicate that makes the choice is tested first, then both outcomes of createClassicRevo.
 */
#include "core/scene/revoConversion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/scene/curveVertices.h"
#include "tests/scene/recordingConverter.h"
#include "tests/support/near.h"

namespace {

// Point k gets radius k + 1 in x and its height in z. No two radii are equal, so a thickness curve
// reveals which point each vertex came from.
std::vector<mt::Point> revoPoints(const std::vector<double>& heights) {
    std::vector<mt::Point> points;
    for (std::size_t k = 0; k < heights.size(); ++k) points.push_back(mt::Point{1.0 + k, 0.0, heights[k]});
    return points;
}

TEST(RevoConversion, OnlyHeightsRunningOneWayAlongALengthAreSwept) {
    struct Case { std::vector<double> heights; bool sweeps; const char* why; };
    const Case cases[] = {
        {{0, 1, 2, 2, 3}, true, "a level step is ignored"},
        {{3, 2, 2, 0}, true, "downwards"},
        {{0, 1e-9, -1, -2}, true, "a tiny first step is replaced without comparison"},
        {{0, 2, 1}, false, "turns back"},
        {{0, 0, 0}, false, "no length: the default profile"},
        {{5}, false, "one point"},
        {{}, false, "no point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(sy::revoSweepsAlongAxis(revoPoints(c.heights)), c.sweeps);
    }
}

TEST(RevoConversion, AMonotoneRevoIsABranchAlongItsAxis) {
    RecordingConverter converter;
    sy::ComponentParams params = sy::systemParams("revo");
    EXPECT_EQ(converter.createClassicRevo(params, "", revoPoints({0, 1, 2, 2, 3}), sy::CurveParam()), "revo");
    EXPECT_EQ(converter.lines(), (std::vector<std::string>{"createSpline(revo_Path)", "createBranch(revo)"}));
    const ConverterCall& axis = converter.calls[0];
    ASSERT_EQ(axis.points.size(), 5u);
    // The axis keeps the heights and drops the radii: the last point, radius 5 at height 3,
    // becomes (0, 0, 3).
    EXPECT_TRUE(nearPoint(axis.points[4], {0, 0, 3}, 0.0));
    EXPECT_EQ(axis.ints, (std::vector<int>{sy::SPLINE_LINEAR, 0}));
    const BranchRequest branch(converter.branch());
    EXPECT_EQ(branch.call.names, (std::vector<std::string>{"", "revo_Path"}));
    // The radii 1 to 5 at the shares 0, 1/3, 2/3 (taken once: the first radius stays) and 1.
    EXPECT_TRUE(nearVertices(branch.thickness(), {{0, 1}, {1.0 / 3.0, 2}, {2.0 / 3.0, 3}, {1, 5}}));
    EXPECT_TRUE(allInterpolation(branch.thickness(), sy::INTERPOLATION_LINEAR));
    // Both bounds are the extreme radii times 1.1: 1 gives 1.1 and 5 gives 5.5.
    EXPECT_DOUBLE_EQ(branch.thickness().getMin(), 1.1);
    EXPECT_DOUBLE_EQ(branch.thickness().getMax(), 5.5);
    EXPECT_DOUBLE_EQ(branch.length(), 1.0);
    EXPECT_DOUBLE_EQ(branch.nodeCount(), 0.0);
    EXPECT_EQ(branch.call.flags, (std::vector<bool>{false, false, false, true, false, false, false}));
    EXPECT_EQ(branch.preset(), 0);
}

TEST(RevoConversion, ARevoThatTurnsBackIsOneMeshOfTheClassicModel) {
    RecordingConverter converter;
    converter.createSpline("profile", false, mt::Matrix(), sy::SPLINE_LINEAR, true, 0,
                           std::vector<mt::Point>{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}});
    sy::ComponentParams params = sy::systemParams("revo");
    params.hide = true;
    // One marked matrix element is enough to see below that the placement in the params reaches
    // the mesh.
    params.matrix.m[13] = 2.0;
    const sy::CurveParam displace(0.0, 1.0, 1.0, 1.0, "id");
    // The heights climb to 2 and fall back to 1, which rules out the sweep.
    EXPECT_EQ(converter.createClassicRevo(params, "profile", revoPoints({0, 2, 1}), displace), "revo");
    const ConverterCall& mesh = *converter.find("createMesh");
    EXPECT_EQ(mesh.flags, (std::vector<bool>{false, true}));  // shown and smooth whatever the params say
    EXPECT_DOUBLE_EQ(mesh.matrix.m[13], 2.0);
    EXPECT_GT(mesh.polygons, 0u);
    // The profile went into the mesh and is freed, not left unlinked.
    EXPECT_EQ(converter.freed, std::vector<std::string>{"profile"});
    EXPECT_EQ(converter.find("createBranch"), nullptr);
}

TEST(RevoConversion, ARevoWithoutAxisLengthOrPointsIsAMeshNotADivisionByZero) {
    for (const std::vector<double>& heights : {std::vector<double>{0, 0, 0}, {4}, {}}) {
        // The sizes 3, 1 and 0 differ, so the trace names the failing list.
        SCOPED_TRACE(heights.size());
        RecordingConverter converter;
        EXPECT_EQ(converter.createClassicRevo(sy::systemParams("revo"), "", revoPoints(heights),
                                              sy::CurveParam(0, 1, 1, 1, "id")),
                  "revo");
        // Comparing the whole list also proves that no axis spline was made before the mesh.
        EXPECT_EQ(converter.lines(), std::vector<std::string>{"createMesh(revo)"});
    }
}

}  // namespace
