/*
 * Feeds keywords, numbers and points into an OPolygonStream and checks which points, polygons,
 * texture polygons and selections reach the mesh. The stream gathers one primitive and writes it
 * when something ends it: a flush, the end of a group, the next primitive or the destructor. A
 * failed write makes flush answer false, and the primitive is dropped, not retried. The helpers
 * spell out the token order of patches, polygons and indexed meshes, while the mesh types record,
 * refuse or count what arrives. Messages sent on the way are compared through _captured.
 */
#include <algorithm>
#include <cmath>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/near.h"

namespace {

// An in-memory mesh that also keeps its selections and can refuse to grow.
struct RecordingMesh : sy::MeshData {
    // The call is counted before it may be refused, so enlargeCalls includes refused attempts. A
    // refusal skips the base class and leaves firstPoint and firstPoly as they were.
    bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                 unsigned int& firstPoly) override {
        ++enlargeCalls;
        if (refuse) return false;
        return sy::MeshData::enlarge(addPoints, addPolys, firstPoint, firstPoly);
    }
    // Keeps a copy and passes the call on. A second call with the same name replaces the earlier
    // set instead of merging with it.
    bool setSelection(const std::string& name, const std::set<int>& polygons) override {
        selections[name] = polygons;
        return sy::MeshData::setSelection(name, polygons);
    }
    std::map<std::string, std::set<int>> selections;
    int enlargeCalls = 0;
    // May be flipped while a stream is attached to the mesh; it acts on the next call to enlarge.
    bool refuse = false;
};

// A mesh that never takes a point list over, so the stream copies the points into it.
struct CopyingMesh : RecordingMesh {
    bool takesPoints() const override { return false; }
};

// A mesh that counts the point lists it took over.
struct TakingMesh : RecordingMesh {
    // Adds 1 when the inherited call answers true and 0 when it answers false, so a refused growth
    // is not counted as a list taken over.
    bool enlargeTaking(std::vector<mt::Point>& points, unsigned int addPolys, unsigned int& firstPoint,
                       unsigned int& firstPoly) override {
        const bool stored = RecordingMesh::enlargeTaking(points, addPolys, firstPoint, firstPoly);
        taken += stored;
        return stored;
    }
    int taken = 0;
};

struct Quad {
    unsigned int a, b, c, d;
};

// The default of -1 is the material a polygon carries when no GE_MATERIAL was sent before it.
void expectQuad(const sy::MeshData& mesh, unsigned int i, Quad q, int material = -1) {
    SCOPED_TRACE("polygon " + std::to_string(i));
    const sy::Polygon p = mesh.getPolygon(i);
    EXPECT_EQ(p.a, q.a);
    EXPECT_EQ(p.b, q.b);
    EXPECT_EQ(p.c, q.c);
    EXPECT_EQ(p.d, q.d);
    EXPECT_EQ(p.material, material);
}

// Pass four (u, v) pairs, since the loop reads corners[0] to corners[3]. The third component is
// expected to be 0, and the tolerance of 1e-12 absorbs rounding in fractions such as 2/3.
void expectUv(const sy::MeshData& mesh, unsigned int i, std::vector<std::pair<double, double>> corners) {
    SCOPED_TRACE("texture polygon " + std::to_string(i));
    const sy::TexturePolygon t = mesh.getTexturePolygon(i);
    const mt::Vector got[4] = {t.a, t.b, t.c, t.d};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(nearVector(got[k], {corners[k].first, corners[k].second, 0.0}, 1e-12)) << "corner " << k;
}

// A patch header of order 2 (or the given orders) with bounds 0 to 1, then the positions and,
// when given, the texture coordinates.
void writePatch(sy::OGeomStream& s, int nu, int nv, const std::vector<mt::Point>& positions,
                const std::vector<double>& texCoords = {}, int uOrder = 2, int vOrder = 2) {
    // Each direction sends its count, its order, a bracketed list and two bounds, first u and then
    // v. The list holds just 0 and 1 whatever the order, and nu times nv need not match the
    // positions, which the rejection tests rely on.
    s << sy::GE_PATCH << nu << uOrder << '[' << 0.0 << 1.0 << ']' << 0.0 << 1.0;
    s << nv << vOrder << '[' << 0.0 << 1.0 << ']' << 0.0 << 1.0;
    s << sy::GE_TOKEN_POSITION << '[';
    for (const mt::Point& p : positions) s << p;
    s << ']';
    // An empty list leaves the whole token out, and the stream then generates the coordinates
    // itself.
    if (!texCoords.empty()) {
        s << sy::GE_TOKEN_TEXCOORD << '[';
        for (double d : texCoords) s << d;
        s << ']';
    }
}

// nu by nv positions (column, row, 0), u fastest.
std::vector<mt::Point> grid(int nu, int nv) {
    // The point of column c and row r gets index r * nu + c. For grid(3, 2) that is (0,0), (1,0),
    // (2,0), (0,1), (1,1), (2,1), so (1,1) has index 4.
    std::vector<mt::Point> out;
    for (int r = 0; r < nv; ++r)
        for (int c = 0; c < nu; ++c) out.push_back({double(c), double(r), 0.0});
    return out;
}

void writePolygon(sy::OGeomStream& s, const std::vector<mt::Point>& positions, const std::vector<double>& texCoords = {},
                  int count = 1, std::vector<int> sizes = {}) {
    // Without explicit sizes the polygon claims as many corners as there are positions, which
    // makes it valid. Tests that want a contradiction pass their own count or sizes.
    if (sizes.empty()) sizes = {static_cast<int>(positions.size())};
    s << sy::GE_POLYGON << count << '[';
    for (int n : sizes) s << n;
    s << ']' << sy::GE_TOKEN_POSITION << '[';
    for (const mt::Point& p : positions) s << p;
    s << ']';
    if (!texCoords.empty()) {
        s << sy::GE_TOKEN_TEXCOORD << '[';
        for (double d : texCoords) s << d;
        s << ']';
    }
}

void writeMesh(sy::OGeomStream& s, int count, const std::vector<int>& indices, const std::vector<mt::Point>& positions,
               const std::vector<double>& texCoords) {
    // count is sent as given and is not derived from the indices, of which four make a quad.
    // Unlike the other two helpers, this one sends the texture token even when its list is empty.
    s << sy::GE_POLYGON_MESH << count << '[';
    for (int i : indices) s << i;
    s << ']' << sy::GE_TOKEN_POSITION << '[';
    for (const mt::Point& p : positions) s << p;
    s << ']' << sy::GE_TOKEN_TEXCOORD << '[';
    for (double d : texCoords) s << d;
    s << ']';
}

// Runs counter-clockwise seen from +z. Its x and y serve as texture coordinates too, so a test can
// compare a corner's coordinates with its position.
const std::vector<mt::Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

const std::string WRONG_NUMBER = "Wrong Number of Parameters supplied! Patch Data may be invalid.";

}  // namespace

// Every test gets a new mesh, while the captured messages come from the base class. Tests that
// loop over cases make their own meshes and clear the messages where they compare them per case.
class PolygonStream : public WithMessages {
protected:
    RecordingMesh _mesh;
};

TEST_F(PolygonStream, OpenPatchFromTheWorkedExample) {
    sy::OPolygonStream s(_mesh, true);
    writePatch(s, 3, 2, grid(3, 2));
    EXPECT_EQ(_mesh.getPointCount(), 0u);  // written only when the primitive is complete
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(_mesh.getPointCount(), 6u);
    ASSERT_EQ(_mesh.getPolyCount(), 2u);
    // With three points to a row, the quad at column c and row r has the corners (r + 1) * 3 + c,
    // the one after it, r * 3 + c + 1 and r * 3 + c. For c = 1 and r = 0 that gives 4, 5, 2, 1.
    expectQuad(_mesh, 0, {3, 4, 1, 0});
    expectQuad(_mesh, 1, {4, 5, 2, 1});
    // Generated: a = (c / qu, (r + 1) / qv) and so on, qu = 2, qv = 1.
    expectUv(_mesh, 0, {{0, 1}, {0.5, 1}, {0.5, 0}, {0, 0}});
    expectUv(_mesh, 1, {{0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}});
    EXPECT_TRUE(nearPoint(_mesh.getPoint(5), {2, 1, 0}, 0.0));
    // Room for all 6 points and both quads is asked for in a single call.
    EXPECT_EQ(_mesh.enlargeCalls, 1);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PolygonStream, ClosedPatchWrapsItsLastColumn) {
    // Column 3 repeats column 0 in both rows.
    const std::vector<mt::Point> ring = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0},
                                         {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 1, 0}};
    std::vector<double> uv;  // (10 c, 10 r + 1) per grid position
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) uv.insert(uv.end(), {10.0 * c, 10.0 * r + 1});
    {
        // The inner scope ends the stream, whose destructor writes the pending patch before the
        // mesh is read.
        sy::OPolygonStream s(_mesh, true);
        writePatch(s, 4, 2, ring, uv);
    }
    // Each row loses its repeated last column, which leaves 2 rows of 3 points, but all 3 quads
    // remain. The last one, at column 2, wraps its right side to column 0: a = 3 + 2 = 5, b = 3, c
    // = 0, d = 2.
    ASSERT_EQ(_mesh.getPointCount(), 6u);
    ASSERT_EQ(_mesh.getPolyCount(), 3u);
    expectQuad(_mesh, 0, {3, 4, 1, 0});
    expectQuad(_mesh, 2, {5, 3, 0, 2});
    // The wrapping quad takes the last column's coordinates, not column 0's.
    expectUv(_mesh, 2, {{20, 11}, {30, 11}, {30, 1}, {20, 1}});

    // Without welding the same grid stays open: 8 points, quads of the full width.
    sy::MeshData open;
    {
        sy::OPolygonStream s(open, false);
        writePatch(s, 4, 2, ring);
    }
    // The stride is now 4, so the quad at column 2 has the corners 4 + 2 = 6, 7, 3 and 2, and the
    // repeated column keeps its own points.
    ASSERT_EQ(open.getPointCount(), 8u);
    ASSERT_EQ(open.getPolyCount(), 3u);
    expectQuad(open, 2, {6, 7, 3, 2});
    expectUv(open, 2, {{2.0 / 3, 1}, {1, 1}, {1, 0}, {2.0 / 3, 0}});
}

TEST_F(PolygonStream, RingsOfOneColumnAndRingsOfManyRows) {
    // A welded column of one point per row keeps nothing; rings of 40 columns over 60 rows reach
    // the mesh in several runs, each point mapped by the current matrix.
    struct Case {
        int columns, rows;
        unsigned points;
    };
    for (const Case& c : {Case{1, 3, 0}, Case{41, 60, 40 * 60}}) {
        SCOPED_TRACE(c.columns);
        std::vector<mt::Point> rings;
        // The remainder makes the last column repeat the first: with 41 columns, k = 40 gives 0
        // again and 40 points stay per row. For a single column, std::max keeps the divisor at 1
        // instead of 0.
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.columns; ++k) rings.push_back({double(k % std::max(1, c.columns - 1)), double(r), 0});
        sy::MeshData mesh;
        {
            sy::OPolygonStream s(mesh, true);
            s << sy::GE_TRANSFORM << mt::translation({0, 0, 5});
            writePatch(s, c.columns, c.rows, rings);
            EXPECT_TRUE(s.flush());
        }
        ASSERT_EQ(mesh.getPointCount(), c.points);
        // After welding, point i belongs to row i / 40 and column i % 40. The z of 5 comes from
        // the translation sent ahead of the patch. With no points the loop does not run.
        for (unsigned i = 0; i < c.points; ++i)
            ASSERT_EQ(mesh.getPoint(i), (mt::Point{double(i % 40), double(i / 40), 5})) << i;
    }
}

// Sequences into a mesh that takes the points of a primitive reaching it without points over, and
// into one that copies them: the same points bit for bit, polygons, texture polygons and
// selections. taken counts the primitives whose list could be taken (the first one, and one after
// a ring that kept no points; a refused one not).
TEST_F(PolygonStream, TakenPointListsGiveWhatCopyingGives) {
    struct Case {
        const char* name;
        // Receives the mesh besides the stream so that a case can switch refuse halfway through.
        void (*write)(sy::OPolygonStream&, RecordingMesh&);
        int taken;
    };
    // Scaling, rotation and translation by uneven numbers make rounding visible, so a path that
    // computed the points differently could fail the exact comparison. It is static, as ring and
    // uvs are, because the lambdas below must capture nothing to convert to plain function
    // pointers.
    static const mt::Matrix placed =
        mt::scaling(0.3, 1.7, 2.9) * mt::rotationAbout(mt::normalized(mt::Vector{1, 2, 3}), 0.7) *
        mt::translation({0.1, -3.3, 7.0});
    // nu by nv points on a wavy tube, each row's last point repeating its first.
    static const auto ring = [](int nu, int nv) {
        std::vector<mt::Point> out;
        for (int r = 0; r < nv; ++r)
            for (int c = 0; c < nu; ++c) {
                // The remainder is taken before the angle is formed, so the last column gets angle
                // 0 and repeats the first bit for bit. With an angle of 2 pi, the sine would come
                // out slightly off zero.
                const double a = 2 * M_PI * (c % (nu - 1)) / (nu - 1);
                out.push_back({std::cos(a) * (1 + 0.1 * r), std::sin(a), 0.37 * r});
            }
        return out;
    };
    static const auto uvs = [](int nu, int nv) {
        std::vector<double> out;
        for (int r = 0; r < nv; ++r)
            for (int c = 0; c < nu; ++c) out.insert(out.end(), {double(c) / (nu - 1), r / 7.0});
        return out;
    };
    const Case cases[] = {
        {"mapped ring", [](sy::OPolygonStream& s, RecordingMesh&) {
             s << sy::GE_TRANSFORM << placed;
             writePatch(s, 9, 5, ring(9, 5), uvs(9, 5));
         }, 1},
        {"ring of many runs", [](sy::OPolygonStream& s, RecordingMesh&) {
             s << sy::GE_TRANSFORM << placed;
             writePatch(s, 41, 60, ring(41, 60));
         }, 1},
        {"open patch, then a ring", [](sy::OPolygonStream& s, RecordingMesh&) {
             writePatch(s, 3, 2, grid(3, 2));
             s << sy::GE_TRANSFORM << placed;
             writePatch(s, 9, 5, ring(9, 5), uvs(9, 5));
         }, 1},
        {"indexed mesh, then a ring", [](sy::OPolygonStream& s, RecordingMesh&) {
             s << sy::GE_TRANSFORM << placed;
             writeMesh(s, 1, {3, 2, 1, 0}, square, {0, 0, 1, 0, 1, 1, 0, 1});
             writePatch(s, 9, 5, ring(9, 5), uvs(9, 5));
         }, 1},
        {"named polygon, then a ring", [](sy::OPolygonStream& s, RecordingMesh&) {
             s << sy::GE_TRANSFORM << placed << sy::GE_NAME << sy::GE_TOKEN_NAME << std::string("C1") << ']';
             writePolygon(s, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 3, 0}, {0, 1, 0}});
             writePatch(s, 9, 5, ring(9, 5));
         }, 1},
        {"ring of one column, then a ring", [](sy::OPolygonStream& s, RecordingMesh&) {
             // This ring welds to no points at all, so the mesh is still without points when the
             // next ring arrives, and both lists can be taken.
             writePatch(s, 1, 3, {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}});
             s << sy::GE_TRANSFORM << placed;
             writePatch(s, 9, 5, ring(9, 5));
         }, 2},
        {"refused ring, then a ring", [](sy::OPolygonStream& s, RecordingMesh& mesh) {
             mesh.refuse = true;
             writePatch(s, 9, 5, ring(9, 5), uvs(9, 5));
             // The flush forces the write while refuse is still set. Left pending, the ring would
             // be written only after refuse is cleared, and the case would test nothing.
             EXPECT_FALSE(s.flush());
             EXPECT_EQ(mesh.getPointCount(), 0u);
             EXPECT_EQ(mesh.getPolyCount(), 0u);
             mesh.refuse = false;
             s << sy::GE_TRANSFORM << placed;
             writePatch(s, 9, 5, ring(9, 5), uvs(9, 5));
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakingMesh taking;
        CopyingMesh copying;
        // The casts give both list elements one type, which the braced list needs. The same writer
        // then runs once against each mesh.
        for (RecordingMesh* mesh : {static_cast<RecordingMesh*>(&taking), static_cast<RecordingMesh*>(&copying)}) {
            sy::OPolygonStream s(*mesh, true);
            c.write(s, *mesh);
            EXPECT_TRUE(s.flush());
        }
        EXPECT_EQ(taking.taken, c.taken);
        // The counts are asserted first because the loops index both meshes with them. The
        // comparisons below use exact equality, with no tolerance.
        ASSERT_EQ(taking.getPointCount(), copying.getPointCount());
        ASSERT_EQ(taking.getPolyCount(), copying.getPolyCount());
        for (unsigned i = 0; i < copying.getPointCount(); ++i) ASSERT_EQ(taking.getPoint(i), copying.getPoint(i)) << i;
        for (unsigned i = 0; i < copying.getPolyCount(); ++i) {
            const sy::Polygon p = taking.getPolygon(i), q = copying.getPolygon(i);
            ASSERT_TRUE(p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.material == q.material) << i;
            const sy::TexturePolygon t = taking.getTexturePolygon(i), u = copying.getTexturePolygon(i);
            ASSERT_TRUE(t.a == u.a && t.b == u.b && t.c == u.c && t.d == u.d) << i;
        }
        EXPECT_EQ(taking.selections, copying.selections);
    }
}

TEST_F(PolygonStream, RowEndsThatAreNotNumbersAreNoRing) {
    // Positions from broken parameters: a NaN end lies within no distance of the other end.
    const double nan = std::nan("");
    const std::vector<mt::Point> grid = {{nan, 0, 0}, {1, 0, 0}, {nan, 0, 0},
                                         {nan, 1, 0}, {1, 1, 0}, {nan, 1, 0}};
    {
        sy::OPolygonStream s(_mesh, true);
        writePatch(s, 3, 2, grid);
    }
    // Welding would leave 2 points per row, 4 in all. The polygon count alone could not show it,
    // since a welded grid of 3 columns has 2 quads as well.
    EXPECT_EQ(_mesh.getPointCount(), 6u);
    EXPECT_EQ(_mesh.getPolyCount(), 2u);
}

TEST_F(PolygonStream, PatchInsideAGroupIsWrittenBeforeThePop) {
    sy::OPolygonStream s(_mesh, true);
    s << sy::GE_ATTRIBUTE_BEGIN << sy::GE_MATERIAL << 3 << sy::GE_TRANSFORM << mt::translation({10, 0, 0});
    writePatch(s, 3, 2, grid(3, 2));
    s << sy::GE_ATTRIBUTE_END;
    // No flush was sent: GE_ATTRIBUTE_END alone wrote the patch, while the group's material and
    // matrix were still in force. Written after the pop, it would have had material -1 and stayed
    // at the origin.
    ASSERT_EQ(_mesh.getPolyCount(), 2u);
    expectQuad(_mesh, 0, {3, 4, 1, 0}, 3);
    expectQuad(_mesh, 1, {4, 5, 2, 1}, 3);
    EXPECT_TRUE(nearPoint(_mesh.getPoint(4), {11, 1, 0}, 0.0));
    EXPECT_EQ(s.getCurrentAttributes().material, -1);

    // A second primitive follows the first one's points.
    writePatch(s, 3, 2, grid(3, 2));
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(_mesh.getPolyCount(), 4u);
    // The corners are those of the first quad, 3, 4, 1, 0, raised by the 6 points already present.
    // The matrix of the closed group no longer applies.
    expectQuad(_mesh, 2, {9, 10, 7, 6});
    EXPECT_TRUE(nearPoint(_mesh.getPoint(10), {1, 1, 0}, 0.0));
}

TEST_F(PolygonStream, PatchValueKinds) {
    sy::OPolygonStream s(_mesh, true);
    // The bracketed lists may be empty and the bounds may be ints; the patch is still accepted.
    s << sy::GE_PATCH << 2 << 2 << '[' << ']' << 0 << 1 << 2 << 2 << '[' << ']' << 0 << 1;
    // The normal is not taken as a position. Two homogeneous points, the AddPoint call and the
    // plain point make exactly the 2 times 2 required; a fifth would be a wrong count.
    s << sy::GE_TOKEN_POSITION << '[' << mt::Hpoint{0, 0, 0, 5} << mt::Hpoint{1, 0, 0, 5} << mt::Normal{0, 0, 1};
    s.AddPoint({0, 1, 0});
    s << mt::Point{1, 1, 0} << ']';
    // Ints in the texture list only move the state machine: the coordinates are generated.
    s << sy::GE_TOKEN_TEXCOORD << '[' << 7 << 7 << 7 << 7 << 7 << 7 << 7 << 7 << ']';
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(_mesh.getPointCount(), 4u);
    EXPECT_TRUE(nearPoint(_mesh.getPoint(1), {1, 0, 0}, 0.0));  // w dropped
    expectUv(_mesh, 0, {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PolygonStream, ListsWrittenAtOnceMatchValueByValue) {
    // A closed patch with texture coordinates, a polygon and an indexed mesh, once value by value
    // and once in whole lists: the header's knots and bounds too, where each number moves the
    // grammar on, and points sent while no position list is open, which count for nothing.
    std::vector<mt::Point> ring;
    std::vector<double> ringUv;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            // Columns 0 to 3 have (x, z) = (0,0), (1,0), (0,1), (0,0), so each row ends where it
            // began and the patch is welded.
            ring.push_back(c == 3 ? mt::Point{0, double(r), 0} : mt::Point{double(c % 2), double(r), double(c / 2)});
            ringUv.push_back(c / 3.0);
            ringUv.push_back(r);
        }
    const std::vector<double> squareUv = {0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<double> header = {0.0, 1.0};
    RecordingMesh lists;
    {
        sy::OPolygonStream byValue(_mesh, true), byList(lists, true);
        writePatch(byValue, 4, 2, ring, ringUv);
        writePolygon(byValue, square, squareUv);
        writeMesh(byValue, 1, {0, 1, 2, 3}, square, squareUv);

        byList << sy::GE_PATCH;
        // One pass for u with 4 points and one for v with 2, both of order 2. The same two numbers
        // serve first as the bracketed list and then as the bounds.
        for (int n : {4, 2}) {
            byList << n << 2 << '[';
            byList.AddFloats(header.data(), header.size());
            byList << ']';
            byList.AddFloats(header.data(), header.size());
        }
        // The header is complete, but no position list is open yet. If these 4 points counted, the
        // patch would hold 12 instead of 8 and be rejected.
        byList.AddPoints(square.data(), square.size());
        byList << sy::GE_TOKEN_POSITION << '[';
        byList.AddPoints(ring.data(), ring.size());
        byList << ']' << sy::GE_TOKEN_TEXCOORD << '[';
        byList.AddFloats(ringUv.data(), ringUv.size());
        byList << ']';
        byList << sy::GE_POLYGON << 1 << '[' << 4 << ']' << sy::GE_TOKEN_POSITION << '[';
        byList.AddPoints(square.data(), square.size());
        byList << ']' << sy::GE_TOKEN_TEXCOORD << '[';
        byList.AddFloats(squareUv.data(), squareUv.size());
        byList << ']';
        byList << sy::GE_POLYGON_MESH << 1 << '[' << 0 << 1 << 2 << 3 << ']' << sy::GE_TOKEN_POSITION << '[';
        byList.AddPoints(square.data(), square.size());
        byList << ']' << sy::GE_TOKEN_TEXCOORD << '[';
        byList.AddFloats(squareUv.data(), squareUv.size());
        byList << ']';
    }
    // The ring of 3 x 2 points and 3 quads, the polygon's 4 points and 2 triangles, the mesh's 4 and 1.
    ASSERT_EQ(_mesh.getPointCount(), 14u);
    ASSERT_EQ(_mesh.getPolyCount(), 6u);
    ASSERT_EQ(lists.getPointCount(), _mesh.getPointCount());
    ASSERT_EQ(lists.getPolyCount(), _mesh.getPolyCount());
    for (unsigned i = 0; i < _mesh.getPointCount(); ++i) EXPECT_EQ(lists.getPoint(i), _mesh.getPoint(i)) << i;
    for (unsigned i = 0; i < _mesh.getPolyCount(); ++i) {
        SCOPED_TRACE(i);
        const sy::Polygon p = _mesh.getPolygon(i);
        expectQuad(lists, i, {p.a, p.b, p.c, p.d}, p.material);
        const sy::TexturePolygon t = _mesh.getTexturePolygon(i);
        expectUv(lists, i, {{t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y}, {t.d.x, t.d.y}});
    }
    expectUv(lists, 0, {{0, 1}, {1.0 / 3, 1}, {1.0 / 3, 0}, {0, 0}});
    // Debug messages are left out of the check because an indexed mesh sends a count line even
    // when it succeeds.
    EXPECT_TRUE(_captured.errors.empty());
    EXPECT_TRUE(_captured.warnings.empty());
}

TEST_F(PolygonStream, WrongPointCountWritesNothingAndIsForgotten) {
    sy::OPolygonStream s(_mesh, true);
    // The header announces 3 times 2 points, but the grid supplies only 3.
    writePatch(s, 3, 2, grid(3, 1));
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(_captured.errors, std::vector<std::string>{WRONG_NUMBER});
    EXPECT_EQ(_mesh.getPointCount(), 0u);
    // The count is checked before the mesh is asked to grow, so a bad patch leaves no empty points
    // behind.
    EXPECT_EQ(_mesh.enlargeCalls, 0);
    // A second flush of the same (already dropped) patch is harmless.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(_captured.errors.size(), 1u);

    // The rejected points do not join the next patch.
    writePatch(s, 3, 2, grid(3, 2));
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(_mesh.getPointCount(), 6u);
    EXPECT_EQ(_captured.errors.size(), 1u);
}

TEST_F(PolygonStream, BadPatchCountsAreRejectedWithoutAllocating) {
    struct Case {
        const char* name;
        int nu, nv;
        bool answer;
        bool error;
    };
    // 70000 times 70000 is 4,900,000,000 and twice INT_MAX is 4,294,967,294, both beyond a 32-bit
    // int. A zero or a single negative count is no error: flush answers true, with no message and
    // nothing written.
    const Case cases[] = {
        {"u times v beyond int", 70000, 70000, false, true},
        {"largest u", INT_MAX, 2, false, true},
        {"both negative", -3, -4, false, true},
        {"one negative", -3, 4, true, false},
        {"zero", 0, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMesh mesh;
        // The captured messages belong to the fixture, not to the case, so those of the previous
        // case must go first.
        _captured.clear();
        {
            sy::OPolygonStream s(mesh, true);
            // Four positions are sent in every case, which matches none of the products of nu and
            // nv.
            writePatch(s, c.nu, c.nv, grid(2, 2));
            EXPECT_EQ(s.flush(), c.answer);
        }
        EXPECT_EQ(mesh.enlargeCalls, 0);
        EXPECT_EQ(mesh.getPointCount(), 0u);
        EXPECT_EQ(_captured.errors, c.error ? std::vector<std::string>{WRONG_NUMBER} : std::vector<std::string>{});
    }
}

TEST_F(PolygonStream, OddOrdersKeepQuadsOnTheGrid) {
    // The extremes probe the term nu + 1 - order, which for INT_MIN does not fit into an int.
    for (int order : {INT_MIN, -1, 0, 1, 3, 4, INT_MAX}) {
        SCOPED_TRACE(order);
        sy::MeshData mesh;
        {
            sy::OPolygonStream s(mesh, true);
            std::vector<double> uv(2 * 12, 0.5);
            writePatch(s, 4, 3, grid(4, 3), uv, order, order);
        }
        ASSERT_EQ(mesh.getPointCount(), 12u);
        // The number of quads is left open here; what must hold is that each corner names one of
        // the 12 points. By the formula used below, order 0 would ask for 5 by 4 quads on a grid
        // with room for 3 by 2.
        for (unsigned int i = 0; i < mesh.getPolyCount(); ++i) {
            const sy::Polygon p = mesh.getPolygon(i);
            for (unsigned int k : {p.a, p.b, p.c, p.d}) EXPECT_LT(k, 12u);
        }
    }
    // Order 3 on 4 by 3 points: qu = 4 + 1 - 3 = 2, qv = 3 + 1 - 3 = 1.
    sy::MeshData mesh;
    {
        sy::OPolygonStream s(mesh, true);
        writePatch(s, 4, 3, grid(4, 3), {}, 3, 3);
    }
    ASSERT_EQ(mesh.getPolyCount(), 2u);
    // A higher order reduces the number of quads, not the row stride, which stays at 4 points: 4 +
    // 1 = 5, 6, 2, 1. The texture coordinates are divided by the reduced qu of 2.
    expectQuad(mesh, 1, {5, 6, 2, 1});
    expectUv(mesh, 1, {{0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}});
}

TEST_F(PolygonStream, NamedPolygonBecomesTrianglesAndASelection) {
    sy::OPolygonStream s(_mesh, true);
    writePatch(s, 3, 2, grid(3, 2));  // ahead of it: 6 points, 2 quads
    // The name is sent as a keyword, a token, the string and a closing bracket.
    s << sy::GE_ATTRIBUTE_BEGIN << sy::GE_NAME << sy::GE_TOKEN_NAME << std::string("C1") << ']';
    s << sy::GE_MATERIAL << 2 << sy::GE_TRANSFORM << mt::translation({0, 0, 5});
    writePolygon(s, square, {0, 0, 1, 0, 1, 1, 0, 1});
    s << sy::GE_ATTRIBUTE_END;  // written while "C1" is still current

    ASSERT_EQ(_mesh.getPointCount(), 10u);
    ASSERT_EQ(_mesh.getPolyCount(), 4u);
    // The selection holds polygon numbers of the whole mesh: the two quads came first as 0 and 1,
    // so the triangles are 2 and 3.
    EXPECT_EQ(_mesh.selections.at("C1"), (std::set<int>{2, 3}));
    EXPECT_TRUE(nearPoint(_mesh.getPoint(8), {1, 1, 5}, 0.0));
    // The checks leave open which diagonal splits the square. They ask for the right winding,
    // valid points and a total area of 1, which either split satisfies.
    double area = 0.0;
    for (unsigned int t = 2; t < 4; ++t) {
        const sy::Polygon p = _mesh.getPolygon(t);
        // A triangle is stored in the four-corner polygon by repeating its third corner, and its
        // texture polygon does the same.
        EXPECT_EQ(p.d, p.c);
        EXPECT_EQ(p.material, 2);
        const mt::Point a = _mesh.getPoint(p.a), b = _mesh.getPoint(p.b), c = _mesh.getPoint(p.c);
        for (unsigned int k : {p.a, p.b, p.c}) EXPECT_TRUE(k >= 6 && k < 10);
        // Both run counter-clockwise like the input and together cover the unit square.
        const double doubled = cross(b - a, c - a).z;
        EXPECT_GT(doubled, 0.0);
        area += 0.5 * doubled;
        // The texture corners are the given (u, v) of the same positions, here equal to x and y.
        const sy::TexturePolygon uv = _mesh.getTexturePolygon(t);
        EXPECT_TRUE(nearVector(uv.a, {a.x, a.y, 0}, 0.0));
        EXPECT_TRUE(nearVector(uv.c, {c.x, c.y, 0}, 0.0));
        EXPECT_TRUE(nearVector(uv.d, uv.c, 0.0));
    }
    EXPECT_DOUBLE_EQ(area, 1.0);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PolygonStream, UnnamedPolygonMakesNoSelection) {
    sy::OPolygonStream s(_mesh, true);
    writePolygon(s, square, {1, 2, 3});  // not 2n coordinates: no texture polygons
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(_mesh.getPolyCount(), 2u);
    EXPECT_TRUE(_mesh.selections.empty());
    // Without a texture polygon the corner reads as zero, and none of the numbers 1, 2, 3 leaks
    // into it.
    EXPECT_TRUE(nearVector(_mesh.getTexturePolygon(0).b, {0, 0, 0}, 0.0));
}

TEST_F(PolygonStream, RejectedPolygonsWriteNothing) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> sizes;
    };
    // The four points of the square call for a count of 1 and a single size of 4. Each row breaks
    // that rule in its own way.
    const Case cases[] = {
        {"size differs from the points", 1, {3}},
        {"no polygon", 0, {4}},
        {"two polygons", 2, {4}},
        {"two sizes", 1, {4, 4}},
        {"negative size", 1, {-4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMesh mesh;
        sy::OPolygonStream s(mesh, true);
        // With a name set, a rejected polygon that still made a selection would be noticed.
        s << sy::GE_NAME << sy::GE_TOKEN_NAME << std::string("C2") << ']';
        writePolygon(s, square, {}, c.count, c.sizes);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(mesh.getPointCount(), 0u);
        EXPECT_EQ(mesh.getPolyCount(), 0u);
        EXPECT_TRUE(mesh.selections.empty());
        // What was rejected does not join the next polygon.
        writePolygon(s, square);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(mesh.getPointCount(), 4u);
        EXPECT_EQ(mesh.getPolyCount(), 2u);
    }
    // These rejections are silent, unlike a patch with a wrong point count, which reports an
    // error. The caller learns of them only from flush.
    EXPECT_TRUE(_captured.empty());
}

TEST_F(PolygonStream, FailedTriangulationIsReportedPointByPoint) {
    sy::OPolygonStream s(_mesh, true);
    writePolygon(s, {{0, 0, 0}, {1, 0, 0}, {2.5, 0, 0}, {1e7, 0, 0}});  // collinear: no ear
    EXPECT_FALSE(s.flush());
    // Coordinates in the default output of the standard streams.
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"Triangulation Error", "(0, 0, 0)", "(1, 0, 0)",
                                                           "(2.5, 0, 0)", "(1e+07, 0, 0)"}));
    EXPECT_EQ(_mesh.getPointCount(), 0u);
    // Triangulation comes before the request for room, so its failure leaves the mesh untouched.
    EXPECT_EQ(_mesh.enlargeCalls, 0);

    // Two points cannot be triangulated either.
    _captured.clear();
    writePolygon(s, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"Triangulation Error", "(0, 0, 0)", "(1, 0, 0)"}));
}

TEST_F(PolygonStream, IndexedMeshIsCopied) {
    sy::OPolygonStream s(_mesh, true);
    s << sy::GE_MATERIAL << 4 << sy::GE_TRANSFORM << mt::translation({0, 1, 0});
    // Six indices: one complete quad; eight numbers per quad for its texture polygon.
    writeMesh(s, 7, {0, 1, 2, 3, 0, 1}, square, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(s.flush());
    // The polygon count comes from the indices, 6 / 4 = 1 with the remainder ignored, and not from
    // the 7 that was sent.
    EXPECT_EQ(_captured.debugs, std::vector<std::string>{"PolygonStream: Polygons 1 Points 4"});
    ASSERT_EQ(_mesh.getPointCount(), 4u);
    ASSERT_EQ(_mesh.getPolyCount(), 1u);
    expectQuad(_mesh, 0, {0, 1, 2, 3}, 4);
    expectUv(_mesh, 0, {{0, 1}, {2, 3}, {4, 5}, {6, 7}});
    EXPECT_TRUE(nearPoint(_mesh.getPoint(2), {1, 2, 0}, 0.0));

    // Offsets follow what is already there; texture numbers other than 8 per quad set none.
    writeMesh(s, 1, {3, 2, 1, 0}, square, {0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(_mesh.getPolyCount(), 2u);
    // The indices 3, 2, 1, 0 are raised by the 4 points already there. The material is still 4,
    // since a flush ends the primitive but not the attributes.
    expectQuad(_mesh, 1, {7, 6, 5, 4}, 4);
    expectUv(_mesh, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

TEST_F(PolygonStream, IndexedMeshSkipsQuadsOutsideItsPoints) {
    sy::OPolygonStream s(_mesh, true);
    std::vector<double> uv;
    // Three quads take 8 numbers each. Running values show which quad a number came from.
    for (int k = 0; k < 24; ++k) uv.push_back(k);
    // With 4 points the valid indices are 0 to 3, so the 4 spoils the first quad and the -1 the
    // third.
    writeMesh(s, 3, {0, 1, 2, 4, 0, 1, 2, 3, -1, 0, 1, 2}, square, uv);
    EXPECT_TRUE(s.flush());
    // The count line comes first and still counts all three quads; the second line tells how many
    // were left out.
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"PolygonStream: Polygons 3 Points 4",
                                                           "PolygonStream: Skipped 2 Polygons with Point Indices out of Range"}));
    ASSERT_EQ(_mesh.getPolyCount(), 1u);
    expectQuad(_mesh, 0, {0, 1, 2, 3});
    expectUv(_mesh, 0, {{8, 9}, {10, 11}, {12, 13}, {14, 15}});  // the second quad's numbers
}

TEST_F(PolygonStream, RefusedGrowthIsReported) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*write)(sy::OGeomStream&);
    };
    const Case cases[] = {
        {"patch", [](sy::OGeomStream& s) { writePatch(s, 3, 2, grid(3, 2)); }},
        {"polygon", [](sy::OGeomStream& s) { writePolygon(s, square); }},
        {"indexed mesh", [](sy::OGeomStream& s) { writeMesh(s, 1, {0, 1, 2, 3}, square, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMesh mesh;
        mesh.refuse = true;
        _captured.clear();
        sy::OPolygonStream s(mesh, true);
        c.write(s);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(_captured.errors, std::vector<std::string>{"Memory Allocation failed!"});
        // Growth is allowed again before the second flush, so a primitive that had been kept would
        // now appear in the mesh.
        mesh.refuse = false;
        EXPECT_TRUE(s.flush());  // dropped, not retried
        EXPECT_EQ(mesh.getPointCount(), 0u);
    }
}

TEST_F(PolygonStream, DestructorWritesWhatIsPendingOnce) {
    {
        sy::OPolygonStream s(_mesh, true);
        writePatch(s, 3, 2, grid(3, 2));
    }
    EXPECT_EQ(_mesh.getPolyCount(), 2u);

    // After an explicit flush the destructor adds nothing, for every kind of primitive.
    {
        sy::OPolygonStream s(_mesh, true);
        writePatch(s, 3, 2, grid(3, 2));
        EXPECT_TRUE(s.flush());
    }
    {
        // The streams of this test share one mesh, so the counts at the end add up over all four.
        sy::OPolygonStream s(_mesh, true);
        writePolygon(s, square);
        EXPECT_TRUE(s.flush());
        EXPECT_TRUE(s.flush());
    }
    {
        sy::OPolygonStream s(_mesh, true);
        writeMesh(s, 1, {0, 1, 2, 3}, square, {});
        EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(_mesh.getPointCount(), 6u + 6u + 4u + 4u);
    EXPECT_EQ(_mesh.getPolyCount(), 2u + 2u + 2u + 1u);
    // One growth per primitive: a second flush or a destructor with nothing pending does not ask
    // for room again.
    EXPECT_EQ(_mesh.enlargeCalls, 4);
    EXPECT_EQ(_captured.debugs.size(), 1u);  // one indexed mesh, one count line
}

TEST_F(PolygonStream, NonPrimitiveKeywordsFlushToTrue) {
    sy::OPolygonStream s(_mesh, true);
    // Having nothing to write counts as success, even on a new stream.
    EXPECT_TRUE(s.flush());
    s << sy::GE_TRANSFORM << mt::translation({1, 0, 0});
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(_mesh.enlargeCalls, 0);
    // The first string declared gets index 0, and getString finds it again under that index.
    EXPECT_EQ(s.declareString("x"), 0);
    EXPECT_EQ(s.getString(0), "x");
}
