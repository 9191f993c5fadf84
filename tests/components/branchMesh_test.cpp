// The Branch's tube and caps, written through the polygon stream into an in-memory mesh, and the
// exact command sequence behind them. The default scene: three rings at z = 0, 1, 2 with the radii
// cos(pi/2 u) for u = 0, 0.5, 1, of the 8-point unit circle (sin(2 pi j/8), cos(2 pi j/8), 0).

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/components/branch.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "tests/components/branchScene.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"

namespace {

const double PI = 3.14159265358979323846;

// An in-memory mesh that also keeps the selections it is given, which MeshData does not read back.
class SelectingMesh : public sy::MeshData {
public:
    bool setSelection(const std::string& name, const std::set<int>& polygons) override {
        selections[name] = polygons;
        return sy::MeshData::setSelection(name, polygons);
    }
    std::map<std::string, std::set<int>> selections;
};

mt::Point circlePoint(int j, double radius, double z) {
    const double a = 2 * PI * j / 8;
    return {radius * std::sin(a), radius * std::cos(a), z};
}

void build(BranchScene& scene, sy::MeshData& mesh, int mask = 15) {
    sy::OPolygonStream stream(mesh, true);
    std::vector<sy::LinkSegment> segments;
    scene.branch.evaluate(scene.ps, stream, mask, segments, 1.0);
    stream.flush();
}

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int i = from; i < to; ++i) out.insert(i);
    return out;
}

void expectQuad(const sy::MeshData& mesh, unsigned i, unsigned a, unsigned b, unsigned c, unsigned d) {
    const sy::Polygon q = mesh.getPolygon(i);
    EXPECT_EQ(q.a, a) << "quad " << i;
    EXPECT_EQ(q.b, b) << "quad " << i;
    EXPECT_EQ(q.c, c) << "quad " << i;
    EXPECT_EQ(q.d, d) << "quad " << i;
}

// Every corner of a cap triangle carries the cap's texture coordinate of the profile point it
// was made from: for the unit circle ((x + 1) / 2, (y + 1) / 2); `local` maps the mesh point back.
void expectCapTriangles(const sy::MeshData& mesh, const std::set<int>& triangles, unsigned firstPoint,
                        double radius, double z) {
    for (int t : triangles) {
        const sy::Polygon p = mesh.getPolygon(t);
        const sy::TexturePolygon uv = mesh.getTexturePolygon(t);
        EXPECT_EQ(p.c, p.d);
        const unsigned corners[] = {p.a, p.b, p.c};
        const mt::Vector coords[] = {uv.a, uv.b, uv.c};
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(corners[k], firstPoint);
            ASSERT_LT(corners[k], firstPoint + 8);
            const mt::Point q = mesh.getPoint(corners[k]);
            EXPECT_NEAR(q.z, z, 1e-12);
            EXPECT_TRUE(nearVector(coords[k], {(q.x / radius + 1) / 2, (q.y / radius + 1) / 2, 0}, 1e-12))
                << "triangle " << t << " corner " << k;
        }
    }
}

}  // namespace

using BranchMesh = WithMessages;

TEST_F(BranchMesh, DefaultTubeWithCaps) {
    BranchScene scene;
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    SelectingMesh mesh;
    build(scene, mesh);

    // Three rings of 8 points (the repeated ninth column is welded), 2 x 8 quads; the start cap
    // adds 8 points and 6 triangles; the end ring has shrunk to nothing and gets no cap.
    ASSERT_EQ(mesh.getPointCount(), 32u);
    ASSERT_EQ(mesh.getPolyCount(), 22u);
    const double radius[] = {1.0, std::cos(PI / 4), 0.0};
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 8; ++j)
            EXPECT_TRUE(nearPoint(mesh.getPoint(r * 8 + j), circlePoint(j, radius[r], r), 1e-12)) << r << " " << j;
    expectQuad(mesh, 0, 8, 9, 1, 0);
    expectQuad(mesh, 7, 15, 8, 0, 7);  // wraps round the closed profile
    expectQuad(mesh, 8, 16, 17, 9, 8);
    // Across the profile 0 to 1 in steps of 1/8, along the branch the links' positions.
    const sy::TexturePolygon t0 = mesh.getTexturePolygon(0), t7 = mesh.getTexturePolygon(7),
                             t8 = mesh.getTexturePolygon(8);
    EXPECT_TRUE(nearVector(t0.a, {0, 0.5, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t0.b, {0.125, 0.5, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t0.c, {0.125, 0, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t0.d, {0, 0, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t7.b, {1, 0.5, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t7.d, {0.875, 0, 0}, 1e-15));
    EXPECT_TRUE(nearVector(t8.a, {0, 1, 0}, 1e-15));

    for (int j = 0; j < 8; ++j) EXPECT_TRUE(nearPoint(mesh.getPoint(24 + j), circlePoint(j, 1.0, 0), 1e-12));
    EXPECT_EQ(mesh.selections.size(), 1u);
    EXPECT_EQ(mesh.selections["C1"], range(16, 22));
    expectCapTriangles(mesh, mesh.selections["C1"], 24, 1.0, 0.0);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchMesh, HalfGrownBranchWritesNoCollapsedEndCap) {
    // Grown half way, the last ring sits at u = 0.5 / 0.5 = 1, where the thickness is 6e-17: an
    // end cap there would have eight coincident corners, which the triangulation rejects.
    BranchScene scene;
    scene.ps.setFloat(sy::BRANCH_GROWTH, 0.5);
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    SelectingMesh mesh;
    build(scene, mesh);
    EXPECT_EQ(mesh.getPointCount(), 24u);
    EXPECT_EQ(mesh.getPolyCount(), 14u);
    EXPECT_EQ(mesh.selections.size(), 1u);
    EXPECT_EQ(mesh.selections.count("C1"), 1u);
    EXPECT_TRUE(_captured.empty());  // no triangulation noise
}

TEST_F(BranchMesh, EndCapRunsBackwardsOverTheLastRing) {
    BranchScene scene;
    scene.ps.setCurve(sy::BRANCH_THICKNESS, sy::CurveParam(0, 1, 0.5, 0.5, "id"));
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    SelectingMesh mesh;
    build(scene, mesh);
    ASSERT_EQ(mesh.getPointCount(), 40u);
    ASSERT_EQ(mesh.getPolyCount(), 28u);
    for (int j = 0; j < 8; ++j) {
        EXPECT_TRUE(nearPoint(mesh.getPoint(24 + j), circlePoint(j, 0.5, 0), 1e-12)) << j;
        EXPECT_TRUE(nearPoint(mesh.getPoint(32 + j), circlePoint(7 - j, 0.5, 2), 1e-12)) << j;
    }
    EXPECT_EQ(mesh.selections["C1"], range(16, 22));
    EXPECT_EQ(mesh.selections["C2"], range(22, 28));
    // Texture coordinates come from the profile's own extent, not the scaled ring's.
    for (int t : mesh.selections["C2"]) {
        const sy::Polygon p = mesh.getPolygon(t);
        const mt::Point q = mesh.getPoint(p.a);
        EXPECT_TRUE(nearVector(mesh.getTexturePolygon(t).a, {(2 * q.x + 1) / 2, (2 * q.y + 1) / 2, 0}, 1e-12));
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchMesh, CommandSequence) {
    BranchScene scene;
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    scene.branch.evaluate(scene.ps, stream, 1, segments, 1.0);

    std::vector<std::string> expected = {"K16", "i9", "i2", "c[", "i0"};
    for (int i = 0; i <= 8; ++i) expected.push_back("i" + std::to_string(i));
    for (const char* s : {"i8", "c]", "i0", "i8", "i3", "i2", "c[", "i0", "i0", "i1", "i2", "i2", "c]", "i0", "i2",
                          "T1", "c["})
        expected.push_back(s);
    const std::size_t header = expected.size();
    ASSERT_GT(stream.items.size(), header + 27 + 2 + 54 + 1);
    EXPECT_EQ(std::vector<std::string>(stream.items.begin(), stream.items.begin() + header), expected);
    EXPECT_EQ(stream.items[header + 27], "c]");
    EXPECT_EQ(stream.items[header + 28], "T2");
    EXPECT_EQ(stream.items[header + 29], "c[");
    EXPECT_EQ(stream.items[header + 30 + 54], "c]");
    // Ring-major positions, the ninth column repeating the first point of its ring.
    ASSERT_GE(stream.points.size(), 27u);
    EXPECT_TRUE(nearPoint(stream.points[8], stream.points[0], 0.0));
    EXPECT_TRUE(nearPoint(stream.points[9], circlePoint(0, std::cos(PI / 4), 1), 1e-12));
    ASSERT_GE(stream.doubles.size(), 54u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 8; ++c) {
            EXPECT_EQ(stream.doubles[2 * (r * 9 + c)], c * 0.125) << r << " " << c;
            EXPECT_EQ(stream.doubles[2 * (r * 9 + c) + 1], 0.5 * r) << r << " " << c;
        }

    const std::vector<std::string> cap = {"K2", "K8", "T4", "s:C1", "K9", "i1", "c[", "i8", "c]", "T1", "c["};
    const std::size_t at = header + 31 + 54;
    ASSERT_EQ(stream.items.size(), at + cap.size() + 8 + 3 + 16 + 2);
    EXPECT_EQ(std::vector<std::string>(stream.items.begin() + at, stream.items.begin() + at + cap.size()), cap);
    const std::vector<std::string> tail = {"c]", "T2", "c["};
    EXPECT_EQ(std::vector<std::string>(stream.items.begin() + at + cap.size() + 8,
                                       stream.items.begin() + at + cap.size() + 11),
              tail);
    EXPECT_EQ(stream.items[stream.items.size() - 2], "c]");
    EXPECT_EQ(stream.items.back(), "K3");
}

TEST_F(BranchMesh, OpenProfileGivesNoCaps) {
    BranchScene scene;
    scene.profile = polyline({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}});
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    SelectingMesh mesh;
    build(scene, mesh);
    EXPECT_EQ(mesh.getPointCount(), 12u);  // 4 columns (nu = 3) by 3 rings
    EXPECT_EQ(mesh.getPolyCount(), 6u);
    EXPECT_TRUE(mesh.selections.empty());
}

TEST_F(BranchMesh, ClosedPathJoinsItsLastRingToTheFirst) {
    BranchScene scene;
    scene.path = makeSpline<LinearSpline>(
        {{{{0, {0, 0, 0}}, {0.25, {4, 0, 0}}, {0.5, {4, 4, 0}}, {0.75, {0, 4, 0}}}, true}});
    scene.ps.setCurve(sy::BRANCH_THICKNESS, sy::CurveParam(0, 1, 0.5, 0.5, "id"));
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    scene.branch.evaluate(scene.ps, stream, 1, segments, 1.0);
    ASSERT_EQ(stream.points.size(), 45u);  // 5 rings of 9, no caps
    for (int c = 0; c < 9; ++c) EXPECT_TRUE(nearPoint(stream.points[36 + c], stream.points[c], 0.0)) << c;
    ASSERT_EQ(stream.doubles.size(), 90u);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(stream.doubles[2 * (36 + c) + 1], 0.0);  // L[0]'s position
    EXPECT_EQ(stream.items[1], "i9");
    EXPECT_EQ(stream.items[18], "i5");  // the branch direction has nv + 1 = 5 rings

    sy::MeshData mesh;
    build(scene, mesh, 1);
    EXPECT_EQ(mesh.getPointCount(), 40u);
    EXPECT_EQ(mesh.getPolyCount(), 32u);
}

TEST_F(BranchMesh, SingleRingGetsBothCaps) {
    BranchScene scene;
    PlaneNode plane(0.00005);  // the growth is cut at the first point
    scene.useCollision(&plane);
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    scene.ps.setBool(sy::BRANCH_END_CAP, true);
    SelectingMesh mesh;
    build(scene, mesh);
    ASSERT_EQ(mesh.getPointCount(), 24u);  // the ring itself (no quads) and two caps on it
    ASSERT_EQ(mesh.getPolyCount(), 12u);
    for (unsigned i = 0; i < 24; ++i) {
        const mt::Point p = mesh.getPoint(i);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    }
    EXPECT_TRUE(nearPoint(mesh.getPoint(8), circlePoint(0, 1.0, 0), 1e-12));
    EXPECT_TRUE(nearPoint(mesh.getPoint(16), circlePoint(7, 1.0, 0), 1e-12));
    EXPECT_EQ(mesh.selections["C1"], range(0, 6));
    EXPECT_EQ(mesh.selections["C2"], range(6, 12));
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchMesh, FlatProfileCapHasFiniteTextureCoordinates) {
    // A closed square in the xz plane has no extent in y.
    BranchScene scene;
    scene.profile = polyline({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, true);
    scene.ps.setBool(sy::BRANCH_START_CAP, true);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    scene.branch.evaluate(scene.ps, stream, 1, segments, 1.0);
    // After the tube's 3 x 5 texture pairs come the cap's four.
    ASSERT_EQ(stream.doubles.size(), 30u + 8u);
    const double expected[] = {0, 0, 1, 0, 1, 0, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(stream.doubles[30 + k], expected[k]) << k;

    SelectingMesh mesh;
    build(scene, mesh, 1);
    EXPECT_EQ(mesh.selections.count("C1"), 1u);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchMesh, OnePatchPerProfileAndPathSegment) {
    BranchScene scene;
    scene.profile = makeSpline({{{{0, {0, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 1, 0}}}, true},
                                {{{0, {5, 0, 0}}, {0, {6, 0, 0}}, {0, {6, 1, 0}}, {0, {5, 1, 0}}}, true}});
    scene.path = makeSpline<LinearSpline>({{{{0, {0, 0, 0}}, {1, {0, 0, 1}}}, false},
                                           {{{0, {0, 0, 3}}, {1, {0, 0, 4}}}, false}});
    scene.ps.setCurve(sy::BRANCH_THICKNESS, sy::CurveParam(0, 1, 1.0, 1.0, "id"));
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    scene.branch.evaluate(scene.ps, stream, 1, segments, 1.0);
    std::vector<std::size_t> patches;
    for (std::size_t i = 0; i < stream.items.size(); ++i)
        if (stream.items[i] == "K16") patches.push_back(i);
    ASSERT_EQ(patches.size(), 4u);  // two profile segments along each of two path segments
    EXPECT_EQ(stream.items[patches[0] + 1], "i4");
    EXPECT_EQ(stream.items[patches[1] + 1], "i5");
    // (3 + 1) + (4 + 1) columns by 2 rings per path segment.
    ASSERT_EQ(stream.points.size(), 2u * (8 + 10));
    EXPECT_TRUE(nearPoint(stream.points[8], {5, 0, 0}, 1e-12));   // the second segment's first point
    EXPECT_TRUE(nearPoint(stream.points[18], {0, 0, 3}, 1e-12));  // the second tube
}

TEST_F(BranchMesh, ProfileAbsentOrEmpty) {
    BranchScene scene;
    std::vector<sy::LinkSegment> segments;
    scene.branch.linkCSys(scene.ps, 1, segments, 1.0);
    RecordingStream stream;
    scene.useProfile(nullptr);
    EXPECT_FALSE(scene.branch.getObjMesh(scene.ps, stream, segments));
    sy::SplineData empty;
    SplineNode emptyNode(&empty);
    scene.useProfile(&emptyNode);
    EXPECT_TRUE(scene.branch.getObjMesh(scene.ps, stream, segments));
    EXPECT_TRUE(stream.items.empty());
}
