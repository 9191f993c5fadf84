#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/triangulate.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/polygons.h"

namespace {

using Triangles = std::vector<std::array<int, 3>>;

// Runs Triangulate into an array of the size the polygon stream provides; empty on failure.
bool triangulate(const std::vector<mt::Point>& points, bool optimize, Triangles& out) {
    out.assign(points.size() > 2 ? points.size() - 2 : 0, {-1, -1, -1});
    return Triangulate(points, reinterpret_cast<int(*)[3]>(out.data()), optimize);
}

int optimize(const std::vector<mt::Point>& points, Triangles& triangles, int axis) {
    return Optimize(points, reinterpret_cast<int(*)[3]>(triangles.data()), axis);
}

struct P2 {
    double s, t;
};

P2 drop(const mt::Point& p, int axis) {
    return axis == 0 ? P2{p.y, p.z} : axis == 1 ? P2{p.x, p.z} : P2{p.x, p.y};
}

double doubledArea(P2 a, P2 b, P2 c) { return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s); }

double polygonArea(const std::vector<mt::Point>& points, int axis) {
    double sum = 0.0;
    for (size_t p = points.size() - 1, q = 0; q < points.size(); p = q++) {
        const P2 a = drop(points[p], axis), b = drop(points[q], axis);
        sum += a.s * b.t - b.s * a.t;
    }
    return 0.5 * sum;
}

// Even-odd point-in-polygon test in the projection.
bool inside(const std::vector<mt::Point>& points, int axis, P2 x) {
    bool in = false;
    for (size_t p = points.size() - 1, q = 0; q < points.size(); p = q++) {
        const P2 a = drop(points[p], axis), b = drop(points[q], axis);
        if ((a.t > x.t) != (b.t > x.t) && x.s < a.s + (x.t - a.t) * (b.s - a.s) / (b.t - a.t)) in = !in;
    }
    return in;
}

// The triangles tile the polygon: indices in range, each running the polygon's way, each centroid
// inside it, and their areas adding up to the polygon's.
::testing::AssertionResult tiles(const std::vector<mt::Point>& points, const Triangles& triangles, int axis) {
    const double area = polygonArea(points, axis);
    double sum = 0.0;
    for (const auto& t : triangles) {
        for (int i : t)
            if (i < 0 || i >= static_cast<int>(points.size())) return ::testing::AssertionFailure() << "index " << i;
        const P2 a = drop(points[t[0]], axis), b = drop(points[t[1]], axis), c = drop(points[t[2]], axis);
        const double d = 0.5 * doubledArea(a, b, c);
        const std::string name = std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]);
        if (!(d * area > 0)) return ::testing::AssertionFailure() << "triangle " << name << " runs backwards";
        if (!inside(points, axis, {(a.s + b.s + c.s) / 3, (a.t + b.t + c.t) / 3}))
            return ::testing::AssertionFailure() << "triangle " << name << " outside";
        sum += d;
    }
    if (std::fabs(sum - area) > 1e-9 * std::fabs(area)) return ::testing::AssertionFailure() << sum << " vs " << area;
    return ::testing::AssertionSuccess();
}

std::vector<mt::Point> reversed(std::vector<mt::Point> points) { return {points.rbegin(), points.rend()}; }

// A rhombus whose first diagonal (points 1 and 3) is six long and the other two: the ear
// clipping cuts along 1-3, where the triangles' circumradius is 5; across 0-2 it is 5/3.
const std::vector<mt::Point> longRhombus = {{-1, 0, 0}, {0, -3, 0}, {1, 0, 0}, {0, 3, 0}};
// The same turned a quarter: 1-3 is now the short diagonal and stays.
const std::vector<mt::Point> wideRhombus = {{-3, 0, 0}, {0, -1, 0}, {3, 0, 0}, {0, 1, 0}};

class Triangulation : public WithMessages {};

}  // namespace

TEST_F(Triangulation, SquareRunsTheWayTheInputRuns) {
    const std::vector<mt::Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (bool optimizing : {false, true}) {
        for (const auto& polygon : {square, reversed(square)}) {
            Triangles t;
            ASSERT_TRUE(triangulate(polygon, optimizing, t));
            EXPECT_TRUE(tiles(polygon, t, 2));
        }
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(Triangulation, DropsTheNarrowestAxis) {
    // Each square is flat along one axis, so only dropping that axis leaves it a polygon.
    struct Case {
        const char* name;
        std::vector<mt::Point> points;
        int axis;
    };
    const Case cases[] = {
        {"flat in z", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 2},
        {"flat in y", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 1},
        {"flat in x", {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, 0},
        // x and y tie for the narrowest: x is dropped, and (y, z) shows the square.
        {"x ties y", {{0, 0, 0}, {1, 1, 0}, {1, 1, 3}, {0, 0, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triangles t;
        ASSERT_TRUE(triangulate(c.points, true, t));
        EXPECT_TRUE(tiles(c.points, t, c.axis));
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(Triangulation, TieOfYAndZDropsX) {
    // Extents 2, 1, 1: x is dropped although the polygon is flat only in (y, z), so no ear is found.
    const std::vector<mt::Point> tilted = {{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}};
    Triangles t;
    EXPECT_FALSE(triangulate(tilted, true, t));
    EXPECT_EQ(_captured.errors, (std::vector<std::string>{"Triangulation: Probable Bad Polygon! 0"}));
}

TEST_F(Triangulation, TriangleKeepsItsCyclicOrder) {
    const std::vector<mt::Point> ccw = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<mt::Point> cw = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    for (const auto& polygon : {ccw, cw}) {
        Triangles t;
        ASSERT_TRUE(triangulate(polygon, true, t));
        ASSERT_EQ(t.size(), 1u);
        // Rotate so that corner 0 comes first; then the order must be 0, 1, 2.
        std::array<int, 3> r = t[0];
        while (r[0] != 0) r = {r[1], r[2], r[0]};
        EXPECT_EQ(r, (std::array<int, 3>{0, 1, 2}));
    }
}

TEST_F(Triangulation, BadPolygonsFailWithTheEarCount) {
    struct Case {
        const char* name;
        std::vector<mt::Point> points;
        const char* error;
    };
    const Case cases[] = {
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, "Triangulation: Probable Bad Polygon! 0"},
        // A bow tie: one ear is found before the crossing blocks the rest.
        {"bow tie", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {-1, 1, 0}}, nullptr},
        {"NaN", {{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}, {0, 1, 0}}, "Triangulation: Probable Bad Polygon! 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _captured.clear();
        Triangles t;
        EXPECT_FALSE(triangulate(c.points, true, t));
        ASSERT_EQ(_captured.errors.size(), 1u);
        if (c.error != nullptr)
            EXPECT_EQ(_captured.errors[0], c.error);
        else
            EXPECT_EQ(_captured.errors[0].rfind("Triangulation: Probable Bad Polygon! ", 0), 0u);
    }
}

TEST_F(Triangulation, FewerThanThreePointsFailSilently) {
    for (size_t n : {0u, 1u, 2u}) {
        std::vector<mt::Point> points(n);
        int triangles[1][3] = {{7, 7, 7}};
        EXPECT_FALSE(Triangulate(points, triangles, true));
        EXPECT_EQ(triangles[0][0], 7);
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(Triangulation, LShapeLeavesTheNotchUncovered) {
    // The notch is the unit square [1, 2] x [1, 2]; tiles() checks every centroid against the L.
    const std::vector<mt::Point> l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    for (bool optimizing : {false, true})
        for (const auto& polygon : {l, reversed(l)}) {
            Triangles t;
            ASSERT_TRUE(triangulate(polygon, optimizing, t));
            EXPECT_TRUE(tiles(polygon, t, 2));
        }
}

TEST_F(Triangulation, StarAndCircleTile) {
    for (int n : {8, 50, 201}) {
        SCOPED_TRACE(n);
        for (const auto& polygon : {convexPolygon(n), starPolygon(n + n % 2)}) {
            Triangles t;
            ASSERT_TRUE(triangulate(polygon, true, t));
            EXPECT_TRUE(tiles(polygon, t, 2));
        }
    }
}

// Star-shaped about the origin with random radii, hence simple; tilted so that z is not flat.
TEST_F(Triangulation, RandomStarShapesTile) {
    unsigned int seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65536.0;
    };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const int n = 3 + round * 4;
        std::vector<mt::Point> polygon;
        for (int k = 0; k < n; ++k) {
            const double a = 2.0 * M_PI * k / n, r = 0.2 + next();
            const double x = r * std::cos(a), y = r * std::sin(a);
            polygon.push_back({x, y, 0.1 * x + 0.2 * y});
        }
        for (bool optimizing : {false, true}) {
            Triangles t;
            ASSERT_TRUE(triangulate(polygon, optimizing, t));
            EXPECT_TRUE(tiles(polygon, t, 2));
        }
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(Triangulation, OptimizeFlipsTowardsSmallerCircles) {
    // Ear clipping of a convex quadrilateral 0..3 cuts (3, 0, 1), then (1, 2, 3). Across the long
    // diagonal the flip writes (R, Q, L) = (2, 3, 0) and (R, L, P) = (2, 0, 1) with P = 1, Q = 3,
    // L = 0, R = 2.
    Triangles t;
    ASSERT_TRUE(triangulate(longRhombus, false, t));
    EXPECT_EQ(t, (Triangles{{3, 0, 1}, {1, 2, 3}}));
    ASSERT_TRUE(triangulate(longRhombus, true, t));
    EXPECT_EQ(t, (Triangles{{2, 3, 0}, {2, 0, 1}}));
    ASSERT_TRUE(triangulate(wideRhombus, true, t));
    EXPECT_EQ(t, (Triangles{{3, 0, 1}, {1, 2, 3}}));

    // Clockwise input: clipped as 3, 2, 1, 0 into (0, 3, 2) and (2, 1, 0), flipped across 0-2 into
    // (3, 1, 0) and (3, 2, 1), then turned back to run clockwise.
    const std::vector<mt::Point> clockwise = {{0, 3, 0}, {1, 0, 0}, {0, -3, 0}, {-1, 0, 0}};
    ASSERT_TRUE(triangulate(clockwise, true, t));
    EXPECT_EQ(t, (Triangles{{0, 1, 3}, {1, 2, 3}}));
}

// The inner corners of a fine star lie on one circle: pairs of triangles among them have measures
// that differ only by rounding, and flipping must still come to an end.
TEST(TriangulationOptimize, CocircularPointsStopFlipping) {
    for (const auto& polygon : {starPolygon(1000), convexPolygon(1000)}) {
        Triangles t;
        ASSERT_TRUE(triangulate(polygon, false, t));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(optimize(polygon, t, 2), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(tiles(polygon, t, 2));
    }
}

TEST(TriangulationOptimize, ReportsBrokenInputOnStandardError) {
    const std::vector<mt::Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<mt::Point> six(6);
    struct Case {
        const char* name;
        const std::vector<mt::Point>* points;
        Triangles triangles;
        int answer;
        std::string stderrText;
    };
    const Case cases[] = {
        {"clockwise pair", &square, {{1, 0, 3}, {3, 2, 1}}, 0, "ERROR: original triangles backwards!\n"},
        {"edge twice one way", &square, {{0, 1, 2}, {1, 0, 1}}, 0, "ERROR: can't find quad\n"},
        // Four triangles without a shared edge need 12 edges; the table holds 2 * 6 - 2.
        {"too many edges", &six, {{0, 1, 2}, {0, 3, 4}, {1, 3, 5}, {2, 4, 5}}, 1,
         "Too many Edges!\nToo many Edges!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triangles t = c.triangles;
        ::testing::internal::CaptureStderr();
        const int answer = optimize(*c.points, t, 2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(t, c.triangles);
    }
}

TEST(TriangulationOptimize, RefusesIndicesOutsideThePointsAndUnknownAxes) {
    Triangles t = {{3, 0, 1}, {1, 2, 4}};
    EXPECT_EQ(optimize(longRhombus, t, 2), 0);
    EXPECT_EQ(t, (Triangles{{3, 0, 1}, {1, 2, 4}}));
    t = {{3, 0, -1}, {1, 2, 3}};
    EXPECT_EQ(optimize(longRhombus, t, 2), 0);
    t = {{3, 0, 1}, {1, 2, 3}};
    EXPECT_EQ(optimize(longRhombus, t, 3), 0);
    EXPECT_EQ(optimize(longRhombus, t, -1), 0);
    EXPECT_EQ(t, (Triangles{{3, 0, 1}, {1, 2, 3}}));
}

// A call that fails half way must leave nothing behind for the next one.
TEST(TriangulationOptimize, FailedCallLeavesNoStateBehind) {
    Triangles alone = {{3, 0, 1}, {1, 2, 3}};
    ASSERT_EQ(optimize(longRhombus, alone, 2), 1);

    const std::vector<mt::Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    Triangles backwards = {{1, 0, 3}, {3, 2, 1}};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(optimize(square, backwards, 2), 0);
    ::testing::internal::GetCapturedStderr();

    Triangles after = {{3, 0, 1}, {1, 2, 3}};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(optimize(longRhombus, after, 2), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(after, alone);

    // The same through Triangulate, after a polygon that fails.
    Triangles t;
    EXPECT_FALSE(triangulate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true, t));
    ASSERT_TRUE(triangulate(longRhombus, true, t));
    EXPECT_EQ(t, alone);
}

TEST(TriangulationOptimize, CallsOnSeveralThreadsAgree) {
    const std::vector<mt::Point> star = starPolygon(120);
    Triangles expected;
    ASSERT_TRUE(triangulate(star, true, expected));
    std::vector<int> agreed(4, 0);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            for (int round = 0; round < 20; ++round) {
                Triangles t;
                if (triangulate(star, true, t) && t == expected) ++agreed[k];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(agreed, (std::vector<int>{20, 20, 20, 20}));
}

// Whatever comes in, the call ends, and what it answers true for refers only to its points.
TEST_F(Triangulation, AnyInputEndsWithinBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::pair<const char*, std::vector<mt::Point>>> cases = {
        {"all equal", std::vector<mt::Point>(7, {1, 2, 3})},
        {"repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"repeated start", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"infinite", {{0, 0, 0}, {inf, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"huge", {{0, 0, 0}, {1e300, 0, 0}, {1e300, 1e300, 0}, {0, 1e300, 0}}},
        {"tiny", {{0, 0, 0}, {1e-8, 0, 0}, {1e-8, 1e-8, 0}, {0, 1e-8, 0}}},
        {"all NaN", std::vector<mt::Point>(5, {NAN, NAN, NAN})},
        {"zig-zag", {}},
        {"long collinear", {}},
    };
    for (int k = 0; k < 40; ++k) cases[7].second.push_back({double(k % 7), double((k * 13) % 5), 0});
    for (int k = 0; k < 20000; ++k) cases[8].second.push_back({double(k), 2.0 * k, 0});
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        for (bool optimizing : {false, true}) {
            Triangles t;
            if (!triangulate(points, optimizing, t)) continue;
            for (const auto& tri : t)
                for (int i : tri) {
                    EXPECT_GE(i, 0);
                    EXPECT_LT(i, static_cast<int>(points.size()));
                }
        }
    }
}

TEST(TriangulationTri2Quad, PairsNeighboursAndLeavesLoners) {
    // The square's two triangles share 1-3; the first (on equal quality) takes its neighbour's
    // far corner 2 between 1 and 3.
    double square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int triangles[2][3] = {{3, 0, 1}, {1, 2, 3}};
    int quads[2][4] = {};
    int count = -1;
    Tri2Quad(4, square, triangles, &count, quads);
    ASSERT_EQ(count, 1);
    EXPECT_EQ((std::array<int, 4>{quads[0][0], quads[0][1], quads[0][2], quads[0][3]}),
              (std::array<int, 4>{1, 2, 3, 0}));

    double triangle[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    int one[1][3] = {{0, 1, 2}};
    Tri2Quad(3, triangle, one, &count, quads);
    ASSERT_EQ(count, 1);
    EXPECT_EQ((std::array<int, 4>{quads[0][0], quads[0][1], quads[0][2], quads[0][3]}),
              (std::array<int, 4>{0, 1, 2, -1}));

    // Qualities d^2 / (|ab| |bc| |ca|): 0.496, 2.987 and 2.634. The thin (0, 1, 2) goes first; its
    // first shared edge is 1-2, so the quadrilateral starts there: (1, 4, 2, 0). (2, 4, 3) is left.
    double fan[5][2] = {{0, 0}, {4, 0}, {0, 0.5}, {0, 4}, {4, 4}};
    int three[3][3] = {{0, 1, 2}, {1, 4, 2}, {2, 4, 3}};
    int out[3][4] = {};
    Tri2Quad(5, fan, three, &count, out);
    ASSERT_EQ(count, 2);
    EXPECT_EQ((std::array<int, 4>{out[0][0], out[0][1], out[0][2], out[0][3]}), (std::array<int, 4>{1, 4, 2, 0}));
    EXPECT_EQ((std::array<int, 4>{out[1][0], out[1][1], out[1][2], out[1][3]}), (std::array<int, 4>{2, 4, 3, -1}));

    int bad[1][3] = {{0, 1, 3}};
    Tri2Quad(3, triangle, bad, &count, quads);
    EXPECT_EQ(count, 0);
}
