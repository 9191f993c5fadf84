/*
 * Sweeps a flat profile along a list of frames and checks the surface written to a stream: patch
 * header, points, texture values and the polygons a mesh stream builds from them. Sweep holds a
 * plain default case, a square over three frames, and the tests change a few of its settings. The
 * recorded output is compared item by item with the opening tokens that header builds. Further
 * tests cover growth, tip closing and profile scaling.
 */
#include "core/classic/extrusionMesh.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"
#include "tests/support/splineBuilder.h"

namespace {

const std::vector<mt::Point> square = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};

// Frames without rotation at the heights 0, 1, 2 ... and the parameters given.
sy::FrameList straight(const std::vector<double>& parameters) {
    sy::FrameList frames;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        frames.push_back({parameters[i], mt::translation({0, 0, static_cast<double>(i)})});
    return frames;
}

sy::CurveParam constant(double value) { return sy::CurveParam(-10.0, 10.0, value, value, "id"); }

struct Sweep {
    sy::FrameList frames = straight({0, 0.5, 1});
    sy::CurveParam thickness = constant(1);
    sy::SplineData profile = polyline(square, true);
    double growth = 1.0;
    double scale = 1.0;
    bool closeTip = false;
    // Added to 1 before it scales the profile: 0 leaves the size alone, -1 gives factor 0 and 0.5
    // gives 1.5.
    sy::CurveParam profileScale = constant(0);

    bool into(sy::OGeomStream& stream, sy::ExtrusionRows* rows = nullptr) const {
        return sy::makeExtrusionMesh(stream, frames, thickness, profile, mt::Matrix(), growth, scale, closeTip,
                                     profileScale, rows);
    }
    RecordingStream record() const {
        RecordingStream stream;
        // Writing nothing counts as success too, so the cases without a surface also pass here.
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(into(stream));
        return stream;
    }
};

std::vector<std::string> ints(std::initializer_list<int> values) {
    std::vector<std::string> items;
    for (int v : values) items.push_back("i" + std::to_string(v));
    return items;
}

// Where the items of one direction of the patch header stand: count, order, knots, range.
std::vector<std::string> direction(int n) {
    // n spans have n + 1 points at order 2, and doubled end knots bring the knots to n + 3. For n
    // = 2: 3 points, knots 0 0 1 2 2, range 0 to 2.
    std::vector<std::string> items = ints({n + 1, 2});
    items.push_back("c[");
    items.push_back("i0");
    for (int k = 0; k <= n; ++k) items.push_back("i" + std::to_string(k));
    items.push_back("i" + std::to_string(n));
    items.push_back("c]");
    items.push_back("i0");
    items.push_back("i" + std::to_string(n));
    return items;
}

// n counts the spans around the profile, m those along the frames. The last token opens the point
// list, so the size of the header is the index of the first point.
std::vector<std::string> header(int n, int m) {
    std::vector<std::string> items = {"K16"};
    for (const std::string& s : direction(n)) items.push_back(s);
    for (const std::string& s : direction(m)) items.push_back(s);
    items.push_back("T1");
    items.push_back("c[");
    return items;
}

}  // namespace

TEST(ExtrusionMesh, NothingForNoGrowthOrAShortPath) {
    // NaN is in the list because it fails every ordered comparison: a guard written as growth <=
    // limit would let it through.
    for (double growth : {0.0, 1e-9, -0.5, std::nan("")}) {
        Sweep sweep;
        sweep.growth = growth;
        EXPECT_TRUE(sweep.record().items.empty()) << growth;
    }
    Sweep one;
    one.frames = straight({0});
    EXPECT_TRUE(one.record().items.empty());
    Sweep beyond;  // the first parameter reaches the growth: no second row could follow
    beyond.frames = straight({0.6, 0.8, 1});
    beyond.growth = 0.5;
    EXPECT_TRUE(beyond.record().items.empty());
    Sweep two;
    two.growth = 2.0;
    EXPECT_EQ(two.record().items, Sweep().record().items);  // taken as 1
}

TEST(ExtrusionMesh, AClosedSquareAlongThreeFramesIsOnePatch) {
    const RecordingStream stream = Sweep().record();
    const std::vector<std::string> head = header(4, 2);
    ASSERT_GT(stream.items.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(stream.items.begin(), stream.items.begin() + head.size()), head);
    EXPECT_EQ(stream.count("K16"), 1);
    // Three rows of five, one row per frame: a closed profile repeats its first corner as column 4
    // so that the patch meets itself.
    ASSERT_EQ(stream.points.size(), 15u);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            const mt::Point& p = square[j % 4];
            EXPECT_TRUE(nearPoint(stream.points[i * 5 + j], {p.x, p.y, double(i)}, 1e-12)) << i << " " << j;
        }
    ASSERT_EQ(stream.doubles.size(), 30u);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            // Two texture values per point. The first runs from 0 to 1 around the profile, with 1
            // at the seam column; the second is 0, 1, 2 by row, not the frame parameter 0, 0.5, 1.
            EXPECT_DOUBLE_EQ(stream.doubles[2 * (i * 5 + j)], j * 0.25);
            EXPECT_EQ(stream.doubles[2 * (i * 5 + j) + 1], double(i));
        }
    const std::vector<std::string> tail = {"c]", "T2", "c["};
    const std::size_t afterPoints = head.size() + 15;
    EXPECT_EQ(std::vector<std::string>(stream.items.begin() + afterPoints, stream.items.begin() + afterPoints + 3), tail);
    EXPECT_EQ(stream.items.back(), "c]");
    // 27 header items, 15 points, 3 separators, 30 doubles and the closing bracket make 76, so
    // nothing else was written.
    EXPECT_EQ(stream.items.size(), afterPoints + 3 + 30 + 1);
}

TEST(ExtrusionMesh, ThePolygonStreamMakesARingOfQuads) {
    for (bool weld : {true, false}) {
        SCOPED_TRACE(weld);
        sy::MeshData mesh;
        {
            sy::OPolygonStream stream(mesh, weld);
            ASSERT_TRUE(Sweep().into(stream));
            ASSERT_TRUE(stream.flush());
        }
        // Welded: the repeated fifth column goes, 4 points a row; else 5. Two bands of 4 quads.
        const unsigned w = weld ? 4 : 5;
        ASSERT_EQ(mesh.getPointCount(), 3 * w);
        ASSERT_EQ(mesh.getPolyCount(), 8u);
        for (unsigned r = 0; r < 3; ++r)
            for (unsigned c = 0; c < w; ++c)
                EXPECT_TRUE(nearPoint(mesh.getPoint(r * w + c), {square[c % 4].x, square[c % 4].y, double(r)}, 1e-12));
        // The last quad of the first band: welded it closes on column 0.
        const sy::Polygon q = mesh.getPolygon(3);
        // The corners run along the upper row and back along the lower one: 7, 4, 0, 3 when
        // welded, 8, 9, 4, 3 when not.
        EXPECT_EQ(q.a, w + 3);
        EXPECT_EQ(q.b, weld ? w : w + 4);
        EXPECT_EQ(q.c, weld ? 0u : 4u);
        EXPECT_EQ(q.d, 3u);
        // Texture corners belong to the polygon, so welding the seam points does not pull the
        // first value from 1 back to 0.
        const sy::TexturePolygon t = mesh.getTexturePolygon(3);
        EXPECT_TRUE(nearVector(t.a, {0.75, 1, 0}, 1e-12));
        EXPECT_TRUE(nearVector(t.b, {1, 1, 0}, 1e-12));
        EXPECT_TRUE(nearVector(t.c, {1, 0, 0}, 1e-12));
    }
}

TEST(ExtrusionMesh, OpenProfilesAndSeveralSegments) {
    Sweep open;
    open.profile = polyline(square, false);
    const RecordingStream one = open.record();
    EXPECT_EQ(std::vector<std::string>(one.items.begin(), one.items.begin() + header(3, 2).size()), header(3, 2));
    ASSERT_EQ(one.points.size(), 12u);
    EXPECT_TRUE(nearPoint(one.points[3], {0, -1, 0}, 1e-12));  // no repetition

    // An empty segment of either kind is skipped; the others are swept from their own points.
    Sweep several;
    several.profile = makeSpline({{{}, false},
                                  {{{0, {1, 0, 0}}, {0.5, {2, 0, 0}}, {1, {3, 0, 0}}}, false},
                                  {{}, true},
                                  {{{0, {0, 5, 0}}, {1, {0, 6, 0}}}, false}});
    const RecordingStream two = several.record();
    EXPECT_EQ(two.count("K16"), 2);
    // Three frames times 3 points, then three times 2: the second patch starts at index 9 and ends
    // at 14, on the top frame.
    ASSERT_EQ(two.points.size(), 9u + 6u);
    EXPECT_TRUE(nearPoint(two.points[2], {3, 0, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(two.points[9], {0, 5, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(two.points[14], {0, 6, 2}, 1e-12));
}

TEST(ExtrusionMesh, PartialGrowthEndsOnTheBlendedFrame) {
    Sweep sweep;
    // 0.75 lies halfway between the parameters 0.5 and 1, so the last row is blended at height 1.5
    // instead of reaching the entry at height 2.
    sweep.growth = 0.75;
    sweep.thickness = sy::CurveParam(-10.0, 10.0, 0.0, 0.0, "u");  // the radius is where it is read
    sy::ExtrusionRows rows;
    RecordingStream stream;
    ASSERT_TRUE(sweep.into(stream, &rows));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[2].size(), 5u);
    // Row 1 at t = 0.5 reads the thickness at 0.5 / 0.75; row 2, halfway between entries 1 and 2,
    // at 1 / 0.75, clamped to 1.
    EXPECT_TRUE(nearPoint(rows[0][0], {0, 0, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(rows[1][0], {2.0 / 3, 0, 1}, 1e-12));
    EXPECT_TRUE(nearPoint(rows[2][1], {0, 1, 1.5}, 1e-12));
    EXPECT_EQ(stream.points.size(), 15u);
    EXPECT_TRUE(nearPoint(stream.points[11], rows[2][1], 0));
}

TEST(ExtrusionMesh, ClosingTheTip) {
    struct Case {
        const char* why;
        double growth;
        std::size_t rows;
        bool collapsed;
        double height;
    } cases[] = {
        {"full growth: the list's last entry", 1.0, 3, true, 2.0},
        {"partial growth: the blended row", 0.75, 3, true, 1.5},
        {"growth on an entry: neither partial nor last", 0.5, 2, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Sweep sweep;
        sweep.growth = c.growth;
        sweep.closeTip = true;
        sy::ExtrusionRows rows;
        RecordingStream stream;
        ASSERT_TRUE(sweep.into(stream, &rows));
        ASSERT_EQ(rows.size(), c.rows);
        // A collapsed tip puts corner 0 on the axis; otherwise it keeps radius 1. At growth 0.5
        // the sweep ends exactly on the second entry, and closeTip has no effect.
        const mt::Point expected = c.collapsed ? mt::Point{0, 0, c.height} : mt::Point{1, 0, c.height};
        EXPECT_TRUE(nearPoint(rows.back()[0], expected, 1e-12));
        EXPECT_TRUE(nearPoint(rows[0][0], {1, 0, 0}, 1e-12));
    }
}

TEST(ExtrusionMesh, ScalesAroundAndAlong) {
    Sweep sweep;
    sweep.scale = 2.0;
    sweep.profileScale = constant(-1);  // every point onto the centre of the profile plane
    sy::ExtrusionRows rows;
    RecordingStream stream;
    sweep.into(stream, &rows);
    for (const auto& row : rows)
        for (const mt::Point& p : row) EXPECT_EQ(p.x, 0.0);
    sweep.profileScale = constant(0.5);
    rows.clear();
    sweep.into(stream, &rows);
    // Corner (0, 1, 0) times thickness 1, factor 1 + 0.5 and scale 2 gives 3; the height 1 comes
    // from the frame and is not scaled.
    EXPECT_TRUE(nearPoint(rows[1][1], {0, 3, 1}, 1e-12));  // 1.5 around, 2 along
}
