/*
 * Exercises a mesh container through reading, writing, resizing, copying, growing, merging,
 * measuring and transforming, and an adapter that forwards to another mesh. Two test doubles make
 * hidden steps visible: one keeps real storage and records the sizes passed to init, the other
 * stores no mesh at all and only logs the calls that shared output routines make on it. Expected
 * values rest on one convention: an entry not yet written reads as a zero point, a polygon of zero
 * corners with material -1, or a zero texture polygon. Growth reports the first new indices, and
 * the checks after it address entries relative to those.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/meshData.h"
#include "core/foundation/oMeshTransformation.h"
#include "tests/support/near.h"

namespace {

// Compares all four corner indices and the material. Passing 0, 0, 0, 0, -1 is how the tests ask
// whether a polygon is still new or was read out of range.
bool samePolygon(const sy::Polygon& p, unsigned a, unsigned b, unsigned c, unsigned d, int material) {
    return p.a == a && p.b == b && p.c == c && p.d == d && p.material == material;
}

// Exact comparison is enough here because the values come from default entries and not from
// arithmetic.
bool zeroTexture(const sy::TexturePolygon& t) {
    for (const mt::Vector& v : {t.a, t.b, t.c, t.d})
        if (v.x != 0.0 || v.y != 0.0 || v.z != 0.0) return false;
    return true;
}

// Counts the calls that reach init through its virtual slot, and can refuse them.
class RecordingMesh : public sy::MeshData {
public:
    // The call is recorded before the refusal is decided, so refused calls count too. On refusal
    // the base is not reached, and the mesh keeps its counts and entries.
    bool init(unsigned int points, unsigned int polys) override {
        calls.push_back({points, polys});
        return refuse ? false : sy::MeshData::init(points, polys);
    }
    // Holds the requested totals, not the increments: init(5, 2) followed by enlarge(3, 1) leaves
    // {5, 2} and {8, 3}. A test's own setup call is therefore entry 0 and the first growth is
    // entry 1.
    std::vector<std::pair<unsigned int, unsigned int>> calls;
    // Must be set after the setup init, which would otherwise be refused as well.
    bool refuse = false;
};

// An output mesh that records every write it receives.
class LoggingMesh : public sy::OMesh {
public:
    // Reports fixed first indices whatever was asked, and even when it answers false. They are
    // neither zero nor equal, so a caller that assumes it starts at 0, or swaps the point and
    // polygon offsets, shows up in the log.
    bool enlarge(unsigned int p, unsigned int q, unsigned int& fp, unsigned int& fq) override {
        log.push_back("enlarge " + std::to_string(p) + " " + std::to_string(q));
        fp = 7;
        fq = 3;
        return answer;
    }
    bool finish() override {
        log.push_back("finish");
        return answer;
    }
    bool setPoint(unsigned int i, const mt::Point& p) override {
        log.push_back("point " + std::to_string(i));
        points.push_back(p);
        return answer;
    }
    // The index goes only into the log; the polygon is appended in order of arrival, so
    // polygons[0] is the first one written, not the one at index 0.
    bool setPolygon(unsigned int i, const sy::Polygon& q) override {
        log.push_back("polygon " + std::to_string(i));
        polygons.push_back(q);
        return answer;
    }
    // Texture values are not kept, so tests on this mesh can check only where and when a texture
    // polygon was written.
    bool setTexturePolygon(unsigned int i, const sy::TexturePolygon&) override {
        log.push_back("uvw " + std::to_string(i));
        return answer;
    }
    // Logs the number of selected entries and not which ones, as in "selection s 2" for {1, 2}.
    bool setSelection(const std::string& name, const std::set<int>& s) override {
        log.push_back("selection " + name + " " + std::to_string(s.size()));
        return answer;
    }
    std::vector<std::string> log;
    std::vector<mt::Point> points;
    std::vector<sy::Polygon> polygons;
    // One answer shared by every override. Setting it to false refuses growth and also makes each
    // setter and finish answer false, while the calls are still logged.
    bool answer = true;
};

}  // namespace

TEST(MeshData, NewMeshIsEmptyAndFalse) {
    sy::MeshData mesh;
    EXPECT_EQ(mesh.getPointCount(), 0u);
    EXPECT_EQ(mesh.getPolyCount(), 0u);
    EXPECT_TRUE(!mesh);
    // Goes through the pointer conversion explicitly, so the converted form and the negated form
    // are both checked and must agree.
    EXPECT_FALSE(static_cast<bool>(static_cast<void*>(mesh)));
    // One point without any polygon is enough for the mesh to count as non-empty.
    ASSERT_TRUE(mesh.init(1, 0));
    EXPECT_FALSE(!mesh);
    EXPECT_TRUE(static_cast<bool>(static_cast<void*>(mesh)));
}

TEST(MeshData, OutOfRangeReadsAnswerNeutralValues) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(2, 1));
    mesh.setPoint(1, {4, 5, 6});
    mesh.setPolygon(0, {1, 2, 3, 4, 9});
    sy::TexturePolygon t;
    t.d = {1, 2, 3};
    mesh.setTexturePolygon(0, t);
    // With two points and one polygon these indices lie outside both lists; 2 is the first index
    // past the points, where an off-by-one check would fail.
    for (unsigned int i : {2u, 3u, UINT_MAX}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mesh.getPoint(i), (mt::Point{0, 0, 0}));
        EXPECT_TRUE(samePolygon(mesh.getPolygon(i), 0, 0, 0, 0, -1));
        EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(i)));
    }
    // Index 1 is a valid point but lies past the only polygon, so polygon reads have to be checked
    // against the polygon count and not the point count.
    for (unsigned int i : {1u, UINT_MAX}) {
        EXPECT_TRUE(samePolygon(mesh.getPolygon(i), 0, 0, 0, 0, -1));
        EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(i)));
    }
    EXPECT_EQ(mesh.getPoint(1), (mt::Point{4, 5, 6}));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(0), 1, 2, 3, 4, 9));
    EXPECT_EQ(mesh.getTexturePolygon(0).d, (mt::Vector{1, 2, 3}));
}

TEST(MeshData, OutOfRangeWritesAreRefusedAndChangeNothing) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(3, 2));
    sy::TexturePolygon t;
    t.a = {1, 1, 1};
    EXPECT_FALSE(mesh.setPoint(3, {1, 2, 3}));
    EXPECT_FALSE(mesh.setPolygon(2, {1, 1, 1, 1, 1}));
    EXPECT_FALSE(mesh.setTexturePolygon(2, t));
    // UINT_MAX + 1 wraps to 0, so a bounds check written as i + 1 <= count would accept this
    // index.
    EXPECT_FALSE(mesh.setPoint(UINT_MAX, {1, 2, 3}));
    EXPECT_EQ(mesh.getPointCount(), 3u);
    EXPECT_EQ(mesh.getPolyCount(), 2u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(mesh.getPoint(i), (mt::Point{0, 0, 0}));
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_TRUE(samePolygon(mesh.getPolygon(i), 0, 0, 0, 0, -1));
        EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(i)));
    }
    EXPECT_TRUE(mesh.setPoint(2, {1, 2, 3}));
    EXPECT_EQ(mesh.getPoint(2), (mt::Point{1, 2, 3}));
}

TEST(MeshData, InitResizesAllListsAndDropsTheTail) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(4, 3));
    mesh.setPoint(0, {1, 1, 1});
    mesh.setPoint(3, {3, 3, 3});
    mesh.setPolygon(0, {1, 2, 3, 3, 5});
    mesh.setPolygon(2, {2, 2, 2, 2, 6});
    // Shrinking cuts off point 3 and polygon 2, while the entries at index 0 lie inside the
    // smaller size and survive. Growing back must then hand out new entries instead of the old
    // contents.
    ASSERT_TRUE(mesh.init(2, 1));
    ASSERT_TRUE(mesh.init(4, 3));
    EXPECT_EQ(mesh.getPoint(0), (mt::Point{1, 1, 1}));
    EXPECT_EQ(mesh.getPoint(3), (mt::Point{0, 0, 0}));  // dropped, then new
    EXPECT_TRUE(samePolygon(mesh.getPolygon(0), 1, 2, 3, 3, 5));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(2), 0, 0, 0, 0, -1));
}

// Writes in any order, single or in runs (overlapping, leaving gaps, reaching past the end),
// against a plain list of the same size where every entry starts new and a write beyond the
// end is dropped.
TEST(MeshData, WritesInAnyOrderLeaveEveryOtherEntryNew) {
    struct Write {
        unsigned first, count;  // count 0: one setPoint
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
    };
    const Case cases[] = {
        {"backwards", {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"a run, then before it", {{2, 3}, {0, 0}}},
        {"overlapping runs", {{0, 4}, {2, 4}}},
        {"a single past a gap, then a run before it", {{4, 0}, {1, 2}}},
        {"a run past the end", {{4, 3}}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sy::MeshData mesh;
        ASSERT_TRUE(mesh.init(6, 0));
        std::vector<mt::Point> expected(6, mt::Point{0, 0, 0});
        double next = 1;
        for (const Write& w : c.writes) {
            std::vector<mt::Point> values;
            // A single write carries one value, hence the max. The counter runs on across writes,
            // so no two values are equal and a misplaced one is noticed: for the runs {0, 4} and
            // {2, 4} the expected x values end as 1, 2, 5, 6, 7, 8.
            for (unsigned k = 0; k < std::max(w.count, 1u); ++k, ++next) values.push_back({next, -next, 2 * next});
            bool fits = true;
            for (unsigned k = 0; k < values.size(); ++k) {
                // The model drops only the entries past the end. The run {4, 3} offers values for
                // 4, 5 and 6: the first two are kept, the third is lost, and the call has to
                // answer false although part of it was stored.
                if (w.first + k < expected.size())
                    expected[w.first + k] = values[k];
                else
                    fits = false;
            }
            if (w.count == 0)
                EXPECT_EQ(mesh.setPoint(w.first, values[0]), fits);
            else
                EXPECT_EQ(mesh.setPoints(w.first, values.data(), w.count), fits);
        }
        // Only init and growth change the count; neither a run past the end nor the absence of
        // writes may alter it.
        EXPECT_EQ(mesh.getPointCount(), 6u);
        for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(mesh.getPoint(i), expected[i]) << i;
    }
}

TEST(MeshData, PolygonsAndTheirTexturesAreWrittenApart) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(0, 4));
    sy::TexturePolygon t;
    t.b = {0.5, 0.25, 0};
    // Texture polygon 2 before any polygon; polygon 3 alone; polygons 0 and 1 with textures in a run.
    EXPECT_TRUE(mesh.setTexturePolygon(2, t));
    EXPECT_TRUE(mesh.setPolygon(3, {3, 2, 1, 0, 8}));
    const sy::Polygon run[] = {{1, 2, 3, 3, 4}, {5, 6, 7, 7, 5}};
    const sy::TexturePolygon runUvs[] = {t, t};
    // Polygons and texture polygons are passed as parallel arrays, with one count for both.
    EXPECT_TRUE(mesh.setPolygons(0, run, runUvs, 2));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(0), 1, 2, 3, 3, 4));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(1), 5, 6, 7, 7, 5));
    // Only the texture was written at index 2, so the polygon beside it must still read as new.
    EXPECT_TRUE(samePolygon(mesh.getPolygon(2), 0, 0, 0, 0, -1));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(3), 3, 2, 1, 0, 8));
    for (unsigned i : {0u, 1u, 2u}) EXPECT_EQ(mesh.getTexturePolygon(i).b, (mt::Vector{0.5, 0.25, 0})) << i;
    EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(3)));
    // A run that reaches past the end stores what fits and answers false.
    EXPECT_FALSE(mesh.setPolygons(3, run, runUvs, 2));
    // The first polygon of the run replaced the earlier one at index 3; the second would have gone
    // to index 4 and was dropped.
    EXPECT_TRUE(samePolygon(mesh.getPolygon(3), 1, 2, 3, 3, 4));
    EXPECT_EQ(mesh.getPolyCount(), 4u);
}

// A polygon written without a material over one that had one reads as having none, whether
// written alone or in a run, and the polygons around it keep theirs.
TEST(MeshData, APolygonWithoutMaterialReplacesOneWithIt) {
    const sy::Polygon plain[] = {{1, 1, 1, 1, -1}, {2, 2, 2, 2, -1}, {3, 3, 3, 3, -1}};
    // The run form takes texture polygons alongside the polygons, so zero ones are supplied
    // although this test does not look at them.
    const sy::TexturePolygon uvs[3] = {};
    const struct {
        const char* name;
        bool asRun;
    } cases[] = {{"one at a time", false}, {"in a run", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sy::MeshData mesh;
        ASSERT_TRUE(mesh.init(0, 4));
        // Index 1 lies inside the range overwritten below and has to lose material 7. Index 3 lies
        // just outside it and has to keep material 2.
        ASSERT_TRUE(mesh.setPolygon(1, {9, 9, 9, 9, 7}));
        ASSERT_TRUE(mesh.setPolygon(3, {8, 8, 8, 8, 2}));
        if (c.asRun) {
            EXPECT_TRUE(mesh.setPolygons(0, plain, uvs, 3));
        } else {
            for (unsigned k = 0; k < 3; ++k) EXPECT_TRUE(mesh.setPolygon(k, plain[k]));
        }
        EXPECT_TRUE(samePolygon(mesh.getPolygon(0), 1, 1, 1, 1, -1));
        EXPECT_TRUE(samePolygon(mesh.getPolygon(1), 2, 2, 2, 2, -1));
        EXPECT_TRUE(samePolygon(mesh.getPolygon(2), 3, 3, 3, 3, -1));
        EXPECT_TRUE(samePolygon(mesh.getPolygon(3), 8, 8, 8, 8, 2));
    }
}

TEST(MeshData, CopiesHoldEveryEntryAndMovesLeaveAnEmptyMesh) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(3, 2));
    mesh.setPoint(1, {1, 2, 3});
    mesh.setPolygon(0, {1, 1, 1, 1, 6});
    sy::MeshData copy(mesh);
    // Changing the source after the copy shows that the two do not share storage.
    mesh.setPoint(1, {9, 9, 9});
    EXPECT_EQ(copy.getPointCount(), 3u);
    EXPECT_EQ(copy.getPoint(1), (mt::Point{1, 2, 3}));
    // The copy can be written to the end of its counts.
    EXPECT_TRUE(copy.setPoint(2, {4, 5, 6}));
    EXPECT_TRUE(copy.setPolygon(1, {2, 2, 2, 2, 7}));
    EXPECT_EQ(copy.getPoint(2), (mt::Point{4, 5, 6}));
    EXPECT_TRUE(samePolygon(copy.getPolygon(0), 1, 1, 1, 1, 6));

    sy::MeshData assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getPoint(2), (mt::Point{4, 5, 6}));
    EXPECT_TRUE(samePolygon(assigned.getPolygon(1), 2, 2, 2, 2, 7));

    // The checks below read the source after the move, so they depend on the mesh leaving a
    // defined empty state behind and not merely an unspecified one.
    sy::MeshData moved(std::move(copy));
    EXPECT_EQ(moved.getPoint(1), (mt::Point{1, 2, 3}));
    EXPECT_EQ(moved.getPolyCount(), 2u);
    // A moved-from mesh is empty and refuses writes.
    EXPECT_EQ(copy.getPointCount(), 0u);
    EXPECT_EQ(copy.getPolyCount(), 0u);
    EXPECT_FALSE(copy.setPoint(0, {1, 1, 1}));
    // The target already holds entries here, so move assignment must replace them and empty its
    // source just as move construction does.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getPoint(1), (mt::Point{1, 2, 3}));
    EXPECT_EQ(moved.getPointCount(), 0u);
}

TEST(MeshData, EnlargeGrowsExactlyThroughInit) {
    RecordingMesh mesh;
    ASSERT_TRUE(mesh.init(5, 2));
    mesh.setPolygon(1, {1, 2, 3, 3, 4});
    // 99 matches no expected index, so an output that was never written would be noticed.
    unsigned int firstPoint = 99, firstPoly = 99;
    ASSERT_TRUE(mesh.enlarge(3, 1, firstPoint, firstPoly));
    EXPECT_EQ(firstPoint, 5u);
    EXPECT_EQ(firstPoly, 2u);
    EXPECT_EQ(mesh.getPointCount(), 8u);
    EXPECT_EQ(mesh.getPolyCount(), 3u);
    EXPECT_TRUE(samePolygon(mesh.getPolygon(1), 1, 2, 3, 3, 4));
    EXPECT_TRUE(samePolygon(mesh.getPolygon(2), 0, 0, 0, 0, -1));
    EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(2)));
    ASSERT_EQ(mesh.calls.size(), 2u);
    // The totals are 5 + 3 points and 2 + 1 polygons: growth asks for exactly what is needed, with
    // no spare room in the counts.
    EXPECT_EQ(mesh.calls[1], std::make_pair(8u, 3u));

    mesh.refuse = true;
    EXPECT_FALSE(mesh.enlarge(1, 1, firstPoint, firstPoly));
    // The first indices are reported even though growth was refused; they equal the unchanged
    // counts.
    EXPECT_EQ(firstPoint, 8u);
    EXPECT_EQ(firstPoly, 3u);
    EXPECT_EQ(mesh.getPointCount(), 8u);
}

// A count that would pass the largest index must not wrap round and shrink the mesh.
TEST(MeshData, EnlargeBeyondTheLargestIndexIsRefused) {
    RecordingMesh mesh;
    ASSERT_TRUE(mesh.init(2, 1));
    unsigned int firstPoint = 0, firstPoly = 0;
    // 2 + UINT_MAX wraps to 1, which would pass as a request to shrink to one point. In the next
    // call 1 + UINT_MAX wraps to 0 polygons.
    EXPECT_FALSE(mesh.enlarge(UINT_MAX, 0, firstPoint, firstPoly));
    EXPECT_FALSE(mesh.enlarge(0, UINT_MAX, firstPoint, firstPoly));
    // Only the setup call was recorded, so the overflow is detected before init is reached.
    EXPECT_EQ(mesh.calls.size(), 1u);
    EXPECT_EQ(mesh.getPointCount(), 2u);
    EXPECT_EQ(mesh.getPolyCount(), 1u);
}

// Three new points and two polygons into meshes in different states: a mesh without points takes
// the list over without growing room for it, any other copies it after its own points; refused
// growth leaves both the mesh and the list as they were.
TEST(MeshData, EnlargeTakingStoresTheListAfterWhatTheMeshHeld) {
    struct Case {
        const char* name;
        // The counts before growth; written says how many of the points, from index 0, are set
        // before the list arrives.
        unsigned int points, written, polys;
        // Whether init refuses the growth, and whether the mesh is expected to take the list over.
        // The second depends only on the mesh having no points, not on its polygons or on the
        // refusal.
        bool refuse, taken;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0, false, true},
        {"polygons but no points", 0, 0, 2, false, true},
        {"points all written", 2, 2, 1, false, false},
        {"points not yet written", 4, 1, 0, false, false},
        {"refused, empty", 0, 0, 1, true, true},
        {"refused, with points", 2, 2, 0, true, false},
    };
    const std::vector<mt::Point> list = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMesh mesh;
        ASSERT_TRUE(mesh.init(c.points, c.polys));
        // The x values are -1, -2 and so on, so they cannot be confused with the positive
        // coordinates of the list.
        for (unsigned int i = 0; i < c.written; ++i) mesh.setPoint(i, {-1.0 - i, 0, 0});
        // Refused when the case has no polygons; the answer is ignored, and the later check on
        // polygon 0 is skipped for those cases.
        mesh.setPolygon(0, {1, 2, 3, 3, 4});
        // Has to be asked before the list is stored, because the answer changes once the mesh
        // holds points.
        EXPECT_EQ(mesh.takesPoints(), c.taken);
        mesh.refuse = c.refuse;
        std::vector<mt::Point> points = list;
        unsigned int firstPoint = 99, firstPoly = 99;
        const bool stored = mesh.enlargeTaking(points, 2, firstPoint, firstPoly);
        // The one growth asked for: the polygons alone when the list is taken over.
        ASSERT_EQ(mesh.calls.size(), 2u);
        // "points all written" copies the list, so init is asked for {2 + 3, 1 + 2} = {5, 3}.
        // "polygons but no points" takes the list over, so init sees {0, 4} and the points arrive
        // without it.
        EXPECT_EQ(mesh.calls[1], std::make_pair(c.taken ? 0u : c.points + 3, c.polys + 2));
        if (c.refuse) {
            EXPECT_FALSE(stored);
            // The caller still owns the complete list after a refusal and can use it elsewhere.
            EXPECT_EQ(points, list);
            EXPECT_EQ(mesh.getPointCount(), c.points);
            EXPECT_EQ(mesh.getPolyCount(), c.polys);
            continue;
        }
        ASSERT_TRUE(stored);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(firstPoint, c.points);
        EXPECT_EQ(firstPoly, c.polys);
        ASSERT_EQ(mesh.getPointCount(), c.points + 3);
        ASSERT_EQ(mesh.getPolyCount(), c.polys + 2);
        for (unsigned int i = 0; i < c.points; ++i) {
            // Points that were counted but not written before the growth must still read as new,
            // and must not be filled from the list.
            const mt::Point held = i < c.written ? mt::Point{-1.0 - i, 0, 0} : mt::Point{};
            EXPECT_EQ(mesh.getPoint(i), held) << i;
        }
        for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ(mesh.getPoint(c.points + k), list[k]) << k;
        EXPECT_TRUE(c.polys == 0 || samePolygon(mesh.getPolygon(0), 1, 2, 3, 3, 4));
        EXPECT_TRUE(samePolygon(mesh.getPolygon(c.polys + 1), 0, 0, 0, 0, -1));
        EXPECT_TRUE(zeroTexture(mesh.getTexturePolygon(c.polys + 1)));
        // The mesh now has points of its own, so another list would have to be copied after them.
        EXPECT_FALSE(mesh.takesPoints());

        // The mesh grows on from there, and a copy holds the same.
        ASSERT_TRUE(mesh.enlarge(1, 0, firstPoint, firstPoly));
        EXPECT_TRUE(mesh.setPoint(firstPoint, {0, 0, 1}));
        const sy::MeshData copy(mesh);
        // The last point of the stored list and the one added after it sit side by side, which
        // shows that later growth and copying keep the list whole.
        EXPECT_EQ(copy.getPoint(c.points + 2), list[2]);
        EXPECT_EQ(copy.getPoint(c.points + 3), (mt::Point{0, 0, 1}));
    }
}

// Any other mesh is enlarged and handed the points one by one.
TEST(MeshData, DefaultEnlargeTakingEnlargesThenSetsEachPoint) {
    const std::vector<mt::Point> list = {{1, 2, 3}, {4, 5, 6}};
    LoggingMesh mesh;
    EXPECT_FALSE(mesh.takesPoints());
    std::vector<mt::Point> points = list;
    unsigned int firstPoint = 0, firstPoly = 0;
    EXPECT_TRUE(mesh.enlargeTaking(points, 1, firstPoint, firstPoly));
    // Growth comes first because it supplies the indices: the mesh reported 7, so the two points
    // go to 7 and 8.
    EXPECT_EQ(mesh.log, (std::vector<std::string>{"enlarge 2 1", "point 7", "point 8"}));
    EXPECT_EQ(mesh.points, list);
    EXPECT_TRUE(points.empty());

    LoggingMesh refusing;
    refusing.answer = false;
    points = list;
    EXPECT_FALSE(refusing.enlargeTaking(points, 1, firstPoint, firstPoly));
    // Nothing follows the refused growth: no point is set and the list is not emptied.
    EXPECT_EQ(refusing.log, std::vector<std::string>{"enlarge 2 1"});
    EXPECT_EQ(points, list);
}

TEST(MeshData, SetAllMatIDs) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(0, 3));
    // The polygons still have material -1 from init, so the 4 read back can only come from this
    // call.
    EXPECT_TRUE(mesh.setAllMatIDs(4));
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(mesh.getPolygon(i).material, 4);
}

TEST(MeshData, SelectionsAreAccepted) {
    sy::MeshData mesh;
    EXPECT_TRUE(mesh.setSelection("C1", {0, 1}));
    // Repeating a name, and using an empty name with an empty set, must be accepted too. Only the
    // answers are checked, not what becomes of the selections.
    EXPECT_TRUE(mesh.setSelection("C1", {2}));
    EXPECT_TRUE(mesh.setSelection("", {}));
    EXPECT_TRUE(mesh.finish());
}

TEST(MeshBound, EmptyMeshLeavesBothUntouched) {
    sy::MeshData mesh;
    mt::Point lo{7, 7, 7}, hi{8, 8, 8};
    EXPECT_FALSE(mesh.getBound(lo, hi));
    EXPECT_EQ(lo, (mt::Point{7, 7, 7}));
    EXPECT_EQ(hi, (mt::Point{8, 8, 8}));
}

TEST(MeshBound, PerCoordinateExtremes) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(1, 0));
    mesh.setPoint(0, {1, -2, 3});
    mt::Point lo, hi;
    ASSERT_TRUE(mesh.getBound(lo, hi));
    EXPECT_EQ(lo, (mt::Point{1, -2, 3}));
    EXPECT_EQ(hi, (mt::Point{1, -2, 3}));

    // Point 0 survives this resize, so (1, -2, 3) still takes part: it supplies the lowest y and
    // the highest z below.
    ASSERT_TRUE(mesh.init(3, 0));
    mesh.setPoint(1, {-4, 5, 0});
    mesh.setPoint(2, {2, 0, -6});
    ASSERT_TRUE(mesh.getBound(lo, hi));
    EXPECT_EQ(lo, (mt::Point{-4, -2, -6}));
    EXPECT_EQ(hi, (mt::Point{2, 5, 3}));

    // The extremes start at plus and minus 1e38, so a point beyond them only moves one side.
    mesh.setPoint(0, {1e39, 0, 0});
    // Cuts off the other two points; with them lo.x would be -4 and the starting value would not
    // show.
    ASSERT_TRUE(mesh.init(1, 0));
    ASSERT_TRUE(mesh.getBound(lo, hi));
    EXPECT_EQ(lo.x, 1e38);
    EXPECT_EQ(hi.x, 1e39);
}

// Offers a one-polygon source and a target whose 10 points and 4 polygons are all still new, so
// the first merge appends at point 10 and polygon 4.
class MeshMerge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_source.init(3, 1));
        _source.setPoint(0, {0, 0, 0});
        _source.setPoint(1, {1, 0, 0});
        _source.setPoint(2, {0, 1, 0});
        // A triangle is stored as a quadrilateral whose last corner repeats the third.
        _source.setPolygon(0, {0, 1, 2, 2, 3});
        _uvw.a = {0.5, 0.25, 0};
        _uvw.c = {1, 1, 0};
        _source.setTexturePolygon(0, _uvw);
        ASSERT_TRUE(_target.init(10, 4));
    }
    sy::MeshData _source, _target;
    sy::TexturePolygon _uvw;
};

TEST_F(MeshMerge, AppendsShiftedPolygonsWithTheirOwnOrAGivenMaterial) {
    ASSERT_TRUE(_target.merge(_source, mt::Matrix(), -1));
    EXPECT_EQ(_target.getPointCount(), 13u);
    EXPECT_EQ(_target.getPolyCount(), 5u);
    // The source corners 0, 1, 2, 2 are shifted by the 10 points already there; the given material
    // -1 keeps the source's own 3.
    EXPECT_TRUE(samePolygon(_target.getPolygon(4), 10, 11, 12, 12, 3));
    EXPECT_EQ(_target.getTexturePolygon(4).a, _uvw.a);
    EXPECT_EQ(_target.getTexturePolygon(4).c, _uvw.c);

    ASSERT_TRUE(_target.merge(_source, mt::Matrix(), 7));
    // The second merge starts at 13 points and 5 polygons, and a material of 0 or more, here 7,
    // replaces the source's 3.
    EXPECT_TRUE(samePolygon(_target.getPolygon(5), 13, 14, 15, 15, 7));
}

TEST_F(MeshMerge, MapsPointsByTheMatrix) {
    // Scale by 2, then move by (1, 2, 3) (row vectors: the left factor acts first).
    const mt::Matrix m = mt::scaling(2, 2, 2) * mt::translation({1, 2, 3});
    ASSERT_TRUE(_target.merge(_source, m, -1));
    EXPECT_TRUE(nearPoint(_target.getPoint(10), {1, 2, 3}, 1e-12));
    // (1, 0, 0) is scaled to (2, 0, 0) and then moved to (3, 2, 3). With the factors applied the
    // other way round it would be (4, 4, 6).
    EXPECT_TRUE(nearPoint(_target.getPoint(11), {3, 2, 3}, 1e-12));
    EXPECT_TRUE(nearPoint(_target.getPoint(12), {1, 4, 3}, 1e-12));
}

TEST_F(MeshMerge, IntoItselfCopiesWhatItHeld) {
    // Source and target are the same growing lists, so the amount to copy must be fixed at the 3
    // points and 1 polygon held beforehand. Point 4 is then the moved copy of point 1, and the
    // copied corners shift by 3.
    ASSERT_TRUE(_source.merge(_source, mt::translation({0, 0, 1}), -1));
    EXPECT_EQ(_source.getPointCount(), 6u);
    EXPECT_EQ(_source.getPolyCount(), 2u);
    EXPECT_EQ(_source.getPoint(4), (mt::Point{1, 0, 1}));
    EXPECT_TRUE(samePolygon(_source.getPolygon(1), 3, 4, 5, 5, 3));
}

TEST_F(MeshMerge, LongSourcesArriveWhole) {
    // More points and polygons than one run of the bulk forms holds, into a mesh with entries.
    sy::MeshData source;
    const unsigned points = 300, polys = 130;
    ASSERT_TRUE(source.init(points, polys));
    for (unsigned i = 0; i < points; ++i) source.setPoint(i, {double(i), 2.0 * i, 0});
    for (unsigned j = 0; j < polys; ++j) {
        // Corners, material and texture all vary with j, so a run stored at the wrong offset or
        // paired with the wrong textures is caught.
        source.setPolygon(j, {j, j + 1, j + 2, j + 3, int(j % 5)});
        sy::TexturePolygon t;
        t.c = {0, double(j), 0};
        source.setTexturePolygon(j, t);
    }
    ASSERT_TRUE(_target.merge(source, mt::translation({0, 0, 1}), -1));
    ASSERT_EQ(_target.getPointCount(), 10 + points);
    ASSERT_EQ(_target.getPolyCount(), 4 + polys);
    for (unsigned i = 0; i < points; ++i) ASSERT_EQ(_target.getPoint(10 + i), (mt::Point{double(i), 2.0 * i, 1})) << i;
    for (unsigned j = 0; j < polys; ++j) {
        ASSERT_TRUE(samePolygon(_target.getPolygon(4 + j), j + 10, j + 11, j + 12, j + 13, int(j % 5))) << j;
        ASSERT_EQ(_target.getTexturePolygon(4 + j).c.y, double(j)) << j;
    }
    // The last entry the target held before the merge must be unaffected by the long run written
    // directly after it.
    EXPECT_TRUE(samePolygon(_target.getPolygon(3), 0, 0, 0, 0, -1));
}

TEST_F(MeshMerge, RefusedGrowthWritesNothing) {
    LoggingMesh out;
    out.answer = false;
    EXPECT_FALSE(out.merge(_source, mt::Matrix(), 1));
    EXPECT_EQ(out.log, (std::vector<std::string>{"enlarge 3 1"}));
}

TEST_F(MeshMerge, WritesInOrderAtTheReportedIndices) {
    LoggingMesh out;
    ASSERT_TRUE(out.merge(_source, mt::Matrix(), -1));
    // The set results are ignored and finish is not called.
    EXPECT_EQ(out.log, (std::vector<std::string>{"enlarge 3 1", "point 7", "point 8", "point 9", "polygon 3",
                                                 "uvw 3"}));
    // The corners are shifted by the first point index that enlarge reported, 7, and not by a
    // count kept elsewhere.
    EXPECT_TRUE(samePolygon(out.polygons[0], 7, 8, 9, 9, 3));
}

TEST(MeshBox, SixFacesOfTheirOwnPointsAroundTheOrigin) {
    sy::MeshData mesh;
    // Starting with one point and one polygon makes every index of the box start at 1, so an
    // offset left out would be noticed.
    ASSERT_TRUE(mesh.init(1, 1));
    ASSERT_TRUE(mesh.box({2, 4, 6}, 123, 5));
    ASSERT_EQ(mesh.getPointCount(), 25u);
    ASSERT_EQ(mesh.getPolyCount(), 7u);
    const mt::Vector half{1, 2, 3};
    std::set<unsigned int> used;
    std::set<std::string> faces;
    for (unsigned int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const sy::Polygon q = mesh.getPolygon(1 + f);
        EXPECT_EQ(q.material, 5);
        const unsigned int corners[4] = {q.a, q.b, q.c, q.d};
        mt::Point p[4];
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(corners[k], 1u);
            // The set lives across all six faces, so a corner used twice fails whether it recurs
            // within a face or in another one. That accounts for all 24 new points.
            EXPECT_TRUE(used.insert(corners[k]).second);  // no point shared
            p[k] = mesh.getPoint(corners[k]);
            EXPECT_EQ(std::fabs(p[k].x), half.x);
            EXPECT_EQ(std::fabs(p[k].y), half.y);
            EXPECT_EQ(std::fabs(p[k].z), half.z);
        }
        // A proper face: all four corners on one side, a quadrilateral of area 4 * product of the
        // other two half edges, its normal pointing outward.
        const mt::Vector n = mt::cross(p[1] - p[0], p[2] - p[0]) + mt::cross(p[2] - p[0], p[3] - p[0]);
        const mt::Point centre = (p[0] + p[1] + p[2] + p[3]) * 0.25;
        // The vector n sums the cross products of the two triangles of the face. The box surrounds
        // the origin, so the face centre itself points outward and a positive product means the
        // normal does too.
        EXPECT_GT(mt::dot(n, mt::toVector(centre)), 0.0);
        // Each cross product is twice a triangle's area, hence the half. Corners listed crosswise
        // instead of round the edge would make the two cancel.
        const double area = mt::length(n) * 0.5;
        // The centre is non-zero only along the axis the face is perpendicular to. For x = 1 or -1
        // the area is 4 * 2 * 3 = 24, the 4 by 6 side.
        const double expected = std::fabs(centre.x) > 0 ? 4 * half.y * half.z
                                : std::fabs(centre.y) > 0 ? 4 * half.x * half.z
                                                          : 4 * half.x * half.y;
        EXPECT_DOUBLE_EQ(area, expected);
        faces.insert(std::to_string(centre.x) + std::to_string(centre.y) + std::to_string(centre.z));
        const sy::TexturePolygon t = mesh.getTexturePolygon(1 + f);
        EXPECT_EQ(t.a, (mt::Vector{0, 0, 0}));
        EXPECT_EQ(t.b, (mt::Vector{1, 0, 0}));
        EXPECT_EQ(t.c, (mt::Vector{0, 1, 0}));
        EXPECT_EQ(t.d, (mt::Vector{1, 1, 0}));
    }
    // Six different centres show that each side of the box occurs once; two faces on the same side
    // would leave fewer.
    EXPECT_EQ(faces.size(), 6u);
}

TEST(MeshBox, RefusedGrowthWritesNothing) {
    LoggingMesh out;
    out.answer = false;
    EXPECT_FALSE(out.box({1, 1, 1}, 0, 0));
    // Six faces with four corners of their own need 24 points.
    EXPECT_EQ(out.log, (std::vector<std::string>{"enlarge 24 6"}));
}

TEST(MeshTransform, MapsEveryPointInPlace) {
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(2, 0));
    mesh.setPoint(0, {1, 0, 0});
    mesh.setPoint(1, {0, 1, 0});
    // A quarter turn about z takes +x to +y, then a move by (0, 0, 5).
    ASSERT_TRUE(mesh.transform(mt::rotationZ(M_PI / 2) * mt::translation({0, 0, 5})));
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (0, 1, 5). The tolerance is needed because
    // the cosine of the rounded quarter turn is not exactly 0.
    EXPECT_TRUE(nearPoint(mesh.getPoint(0), {0, 1, 5}, 1e-12));
    EXPECT_TRUE(nearPoint(mesh.getPoint(1), {-1, 0, 5}, 1e-12));
}

TEST(MeshTransformation, ForwardsMappingPointsAndReplacingMaterials) {
    LoggingMesh target;
    sy::OMeshTransformation mapped(target, mt::translation({1, 0, 0}), 4);
    unsigned int firstPoint = 0, firstPoly = 0;
    EXPECT_TRUE(mapped.enlarge(2, 1, firstPoint, firstPoly));
    // These are the target's own fixed indices, so the adapter passes them back without an offset
    // of its own.
    EXPECT_EQ(firstPoint, 7u);
    EXPECT_EQ(firstPoly, 3u);
    EXPECT_TRUE(mapped.setPoint(7, {1, 2, 3}));
    EXPECT_TRUE(mapped.setPolygon(3, {1, 2, 3, 3, 9}));
    EXPECT_TRUE(mapped.setTexturePolygon(3, {}));
    EXPECT_TRUE(mapped.setSelection("s", {1, 2}));
    EXPECT_TRUE(mapped.finish());
    EXPECT_EQ(target.log, (std::vector<std::string>{"enlarge 2 1", "point 7", "polygon 3", "uvw 3",
                                                    "selection s 2", "finish"}));
    // The move by (1, 0, 0) is applied to the point (1, 2, 3) on its way through; the index 7 is
    // left as it was.
    EXPECT_EQ(target.points[0], (mt::Point{2, 2, 3}));
    EXPECT_EQ(target.polygons[0].material, 4);

    // A negative material keeps the polygon's own; the target's answers pass through.
    sy::OMeshTransformation keeping(target, mt::Matrix(), -1);
    target.answer = false;
    // The polygon still reaches the target, which stores it as its second one and then answers
    // false.
    EXPECT_FALSE(keeping.setPolygon(0, {1, 2, 3, 3, 9}));
    EXPECT_EQ(target.polygons[1].material, 9);
    EXPECT_FALSE(keeping.finish());
}
