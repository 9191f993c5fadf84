/*
 * Drives a C4dPolygonMesh against the standin host and checks the polygon objects that come out of
 * it. The usual path is enlarge, which makes or grows the object and returns the first index of
 * the new batch, then the setters, which accept indices below the used counts, then ReleaseObject,
 * which trims the surplus and hands the object to the caller to free. Reserved and used counts can
 * differ between those steps, and much of the checking turns on that. Outcomes are read from the
 * console lines, the node count and the object itself, some of them after an injected failure.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "core/foundation/polygonStream.h"
#include "host/interface/console.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

class HostMesh : public WithStandin {};

using Lines = std::vector<std::string>;

// The polygon selection tags of op by name, each with its selected polygons below count.
std::vector<std::pair<std::string, std::set<LONG>>> selections(PolygonObject* op) {
    // Tags come out in the order of the object's tag list, and a selection tag with no polygon
    // selected still gives an entry with an empty set. The size of the result is therefore the
    // number of selection tags.
    std::vector<std::pair<std::string, std::set<LONG>>> out;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() != TAG_POLYGONSELECTION) continue;
        std::set<LONG> polys;
        for (LONG i = 0; i < op->GetPolygonCount(); ++i)
            if (static_cast<SelectionTag*>(t)->GetBaseSelect()->IsSelected(i)) polys.insert(i);
        out.emplace_back(standin::text(t->GetName()), polys);
    }
    return out;
}

// Takes the first selection of that name. A missing name is recorded as a test failure without
// ending the test, and the empty set returned then lets the caller's comparison run on.
std::set<LONG> selectionNamed(PolygonObject* op, const std::string& name) {
    for (auto& s : selections(op))
        if (s.first == name) return s.second;
    ADD_FAILURE() << "no selection " << name;
    return {};
}

// Gives -1 when the object has no UVW tag, which keeps a missing tag apart from one with 0
// entries.
LONG uvwCount(PolygonObject* op) {
    const BaseTag* t = op->GetTag(TAG_UVW);
    return t ? static_cast<const VariableTag*>(t)->GetDataCount() : -1;
}

// The default material -1 leaves the polygon without a selection tag. A triangle is written by
// repeating its third index, as in quad(0, 1, 2, 2).
sy::Polygon quad(unsigned a, unsigned b, unsigned c, unsigned d, int material = -1) {
    sy::Polygon q;
    q.a = a;
    q.b = b;
    q.c = c;
    q.d = d;
    q.material = material;
    return q;
}

}  // namespace

TEST_F(HostMesh, GrowsByDoublingAndFinishTrimsToTheUsedCounts) {
    C4dPolygonMesh mesh;
    EXPECT_TRUE(!mesh);
    unsigned int p = 99, q = 99;
    ASSERT_TRUE(mesh.enlarge(3, 1, p, q));
    EXPECT_EQ(p, 0u);
    EXPECT_EQ(q, 0u);
    EXPECT_FALSE(!mesh);
    EXPECT_EQ(mesh.getPointCount(), 3u);
    EXPECT_EQ(mesh.getPolyCount(), 1u);

    // Twice 3 is more than the 5 needed; the polygons fit.
    ASSERT_TRUE(mesh.enlarge(2, 0, p, q));
    // The returned indices follow the used counts, 3 points and 1 polygon, while getPointCount and
    // getPolyCount give what is reserved. After this batch 5 points are used of the 6 reserved.
    EXPECT_EQ(p, 3u);
    EXPECT_EQ(q, 1u);
    EXPECT_EQ(mesh.getPointCount(), 6u);
    EXPECT_EQ(mesh.getPolyCount(), 1u);
    // 1 + 3 polygons are more than twice 1.
    ASSERT_TRUE(mesh.enlarge(0, 3, p, q));
    EXPECT_EQ(q, 1u);
    EXPECT_EQ(mesh.getPolyCount(), 4u);

    for (unsigned int i = 0; i < 5; ++i) EXPECT_TRUE(mesh.setPoint(i, {double(i), 10.0 + i, 20.0 + i}));
    EXPECT_TRUE(mesh.setPolygon(3, quad(1, 2, 3, 4)));
    EXPECT_TRUE(standin::consoleLines().empty());

    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(!mesh);
    EXPECT_EQ(op->GetPointCount(), 5);
    EXPECT_EQ(op->GetPolygonCount(), 4);
    EXPECT_EQ(uvwCount(op), 4);
    EXPECT_EQ(op->GetDirty(DIRTY_DATA), 1u);  // one update message after the trim
    // Stored in host axes: core (x, y, z) is host (x, z, y).
    EXPECT_EQ(op->GetPointR()[4], Vector(4, 24, 14));
    EXPECT_EQ(op->GetPolygonR()[3].d, 4);
    PolygonObject::Free(op);
}

TEST_F(HostMesh, FinishTrimsWhicheverCountHasSurplus) {
    struct Case {
        const char* name;
        unsigned int first[2], second[2];  // two batches of points and polygons
        LONG reserved[2], used[2];
    };
    // Worked counts: 3 + 1 = 4 polygons do not fit into 3, so twice 3 = 6 are reserved and 2 are
    // surplus; the points do the same in the second row. In the third row 3 + 3 and 4 + 4 equal
    // twice the first batch exactly, so there is nothing to cut.
    const Case cases[] = {
        {"surplus polygons", {4, 3}, {0, 1}, {4, 6}, {4, 4}},
        {"surplus points", {3, 4}, {1, 0}, {6, 4}, {4, 4}},
        {"nothing to trim", {3, 4}, {3, 4}, {6, 8}, {6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C4dPolygonMesh mesh;
        unsigned int p, q;
        ASSERT_TRUE(mesh.enlarge(c.first[0], c.first[1], p, q));
        ASSERT_TRUE(mesh.enlarge(c.second[0], c.second[1], p, q));
        EXPECT_EQ(mesh.getPointCount(), unsigned(c.reserved[0]));
        EXPECT_EQ(mesh.getPolyCount(), unsigned(c.reserved[1]));
        PolygonObject* op = mesh.ReleaseObject();
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->GetPointCount(), c.used[0]);
        EXPECT_EQ(op->GetPolygonCount(), c.used[1]);
        EXPECT_EQ(uvwCount(op), c.used[1]);
        // The update message goes with the trim: an object whose reserved counts already equal the
        // used ones leaves with its dirty count at 0.
        const bool trimmed = c.reserved[0] != c.used[0] || c.reserved[1] != c.used[1];
        EXPECT_EQ(op->GetDirty(DIRTY_DATA), trimmed ? 1u : 0u);
        PolygonObject::Free(op);
    }
}

TEST_F(HostMesh, MaterialIdsBecomeSelectionTagsNamedByTheNumber) {
    C4dPolygonMesh mesh;
    unsigned int p, q;
    ASSERT_TRUE(mesh.enlarge(4, 4, p, q));
    // Polygons 0 and 2 share material 2 and must end up in one tag, polygon 1 gets a tag of its
    // own, and -1 on polygon 3 makes none. Four polygons thus give two tags.
    EXPECT_TRUE(mesh.setPolygon(0, quad(0, 1, 2, 3, 2)));
    EXPECT_TRUE(mesh.setPolygon(1, quad(0, 1, 2, 2, 5)));
    EXPECT_TRUE(mesh.setPolygon(2, quad(0, 1, 2, 3, 2)));
    EXPECT_TRUE(mesh.setPolygon(3, quad(0, 1, 2, 3, -1)));
    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(selections(op).size(), 2u);
    EXPECT_EQ(selectionNamed(op, "2"), (std::set<LONG>{0, 2}));
    EXPECT_EQ(selectionNamed(op, "5"), (std::set<LONG>{1}));
    PolygonObject::Free(op);
}

TEST_F(HostMesh, NamedSelectionsKeepToThePolygonsAndAddUp) {
    C4dPolygonMesh mesh;
    unsigned int p, q;
    ASSERT_TRUE(mesh.enlarge(4, 10, p, q));
    // Ten polygons have the indices 0 to 9, so -1 and 99 here and 10 two lines down are left out.
    // The call still returns true, since an index outside the range is dropped and not treated as
    // a failure.
    EXPECT_TRUE(mesh.setSelection("leaf", {-1, 1, 99}));
    // A second call with the same name extends the tag already there: {1} and {3} become {1, 3} in
    // one tag.
    EXPECT_TRUE(mesh.setSelection("leaf", {3}));
    EXPECT_TRUE(mesh.setSelection("stem", {9, 10}));
    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(selections(op).size(), 2u);
    EXPECT_EQ(selectionNamed(op, "leaf"), (std::set<LONG>{1, 3}));
    EXPECT_EQ(selectionNamed(op, "stem"), (std::set<LONG>{9}));
    PolygonObject::Free(op);
}

TEST_F(HostMesh, WritesOutsideTheUsedCountsAreReportedAndStoreNothing) {
    C4dPolygonMesh mesh;
    sy::TexturePolygon t;
    t.a = {1, 1, 1};
    // Without an object.
    EXPECT_FALSE(mesh.setPoint(0, {1, 2, 3}));
    EXPECT_FALSE(mesh.setPolygon(0, quad(1, 2, 3, 4)));
    EXPECT_FALSE(mesh.setTexturePolygon(0, t));
    EXPECT_FALSE(mesh.setSelection("leaf", {0}));
    // finish and ReleaseObject, like setSelection above, fail on an empty mesh without a console
    // line, which is why the list further down holds three lines for this part and not six.
    EXPECT_FALSE(mesh.finish());
    EXPECT_EQ(mesh.ReleaseObject(), nullptr);

    unsigned int p, q;
    ASSERT_TRUE(mesh.enlarge(5, 2, p, q));
    EXPECT_FALSE(mesh.setPoint(7, {1, 2, 3}));
    // Material 0 is a real id that would make a tag named "0", so the empty selection list at the
    // end shows that a refused polygon leaves no trace of its material either.
    EXPECT_FALSE(mesh.setPolygon(2, quad(1, 2, 3, 4, 0)));
    EXPECT_FALSE(mesh.setTexturePolygon(3, t));
    EXPECT_EQ(standin::consoleLines(),
              (Lines{"Alarm Point 0", "Alarm CPolygon[0] (1, 2, 3, 4)", "TexturePolygon out of Bounds: 0", "Alarm Point 7",
                     "Alarm CPolygon[2] (1, 2, 3, 4)", "TexturePolygon out of Bounds: 3"}));
    EXPECT_TRUE(mesh.setTexturePolygon(1, t));
    EXPECT_EQ(mesh.getTexturePolygon(1).a.y, 1.0);
    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(selections(op).empty());  // the refused polygon made no material tag
    PolygonObject::Free(op);
}

TEST_F(HostMesh, WrapsAnExistingObjectForReading) {
    // Two marks are taken: before counts the nodes without op, and live, read after the UVW tag is
    // made, includes op and its tag. Lending has to keep the count at live, owning has to bring it
    // down to before.
    const long before = standin::liveNodes();
    PolygonObject* op = PolygonObject::Alloc(3, 2);
    op->GetPointW()[1] = Vector(1, 2, 3);
    op->GetPolygonW()[1] = CPolygon(0, 1, 2);
    op->MakeVariableTag(TAG_UVW, 2);
    static_cast<UVWTag*>(op->GetTag(TAG_UVW))->Set(1, {Vector(1, 1, 1), Vector(), Vector(), Vector()});
    const long live = standin::liveNodes();
    {
        // The second argument decides ownership: with 0 the object stays the caller's when the
        // mesh goes, with 1, as in the block at the end, the mesh frees it.
        C4dPolygonMesh mesh(op, 0);
        EXPECT_FALSE(!mesh);
        EXPECT_EQ(mesh.getPointCount(), 3u);
        EXPECT_EQ(mesh.getPolyCount(), 2u);
        // Reading exchanges y and z just as writing does, so host (1, 2, 3) comes back as core (1,
        // 3, 2).
        const mt::Point got = mesh.getPoint(1);
        EXPECT_EQ(got.x, 1.0);
        EXPECT_EQ(got.y, 3.0);
        EXPECT_EQ(got.z, 2.0);
        const sy::Polygon poly = mesh.getPolygon(1);
        EXPECT_EQ(poly.c, 2u);
        EXPECT_EQ(poly.d, 2u);
        EXPECT_EQ(poly.material, -1);
        // Only the mesh's own UVW tag is read.
        EXPECT_EQ(mesh.getTexturePolygon(1).a.x, 0.0);
        // Out of range: zeros.
        EXPECT_EQ(mesh.getPoint(3).x, 0.0);
        EXPECT_EQ(mesh.getPolygon(2).material, -1);
        // The used counts start at the object's: the existing points can be written.
        EXPECT_TRUE(mesh.setPoint(2, {5, 6, 7}));
        EXPECT_FALSE(mesh.setPoint(3, {5, 6, 7}));
    }
    EXPECT_EQ(standin::liveNodes(), live);  // lent, not freed
    EXPECT_EQ(op->GetPointR()[2], Vector(5, 7, 6));
    { C4dPolygonMesh owner(op, 1); }
    EXPECT_EQ(standin::liveNodes(), before);  // the object with its tags
}

TEST_F(HostMesh, FailedAllocationIsReportedAndLeavesNoObject) {
    for (standin::AllocKind kind : {standin::AllocKind::OBJECT, standin::AllocKind::TAG}) {
        standin::reset();
        const long live = standin::liveNodes();
        C4dPolygonMesh mesh;
        standin::failNext(kind);
        unsigned int p, q;
        EXPECT_FALSE(mesh.enlarge(3, 1, p, q));
        EXPECT_TRUE(!mesh);
        // When the tag is what fails, an unchanged count also shows that no object made for it is
        // left behind.
        EXPECT_EQ(standin::liveNodes(), live);
        EXPECT_EQ(standin::consoleLines(), Lines{"Sylvo 4 ERROR: C4dPolygonMesh Memory Allocation failed!"});
        // A later batch starts afresh.
        EXPECT_TRUE(mesh.enlarge(3, 1, p, q));
        EXPECT_EQ(p, 0u);
    }
}

TEST_F(HostMesh, RefusedGrowthKeepsTheCountsSoNoJunkPolygonsFollow) {
    C4dPolygonMesh mesh;
    unsigned int p, q;
    ASSERT_TRUE(mesh.enlarge(3, 1, p, q));
    standin::failNext(standin::AllocKind::RESIZE);
    EXPECT_FALSE(mesh.enlarge(4, 1, p, q));
    // Even the refused call sets p and q to the used counts, which it must leave as they were.
    // Were they raised, a later trim would keep points and polygons that had not been written.
    EXPECT_EQ(p, 3u);
    EXPECT_EQ(q, 1u);
    // The refused batch has no room in the object and no indices in the mesh.
    EXPECT_FALSE(mesh.setPoint(3, {1, 1, 1}));
    EXPECT_FALSE(mesh.setPolygon(1, quad(0, 1, 2, 2)));
    // Repeating the batch gives it the same first indices as the refused try. Twice 3 is less than
    // the 7 needed, so exactly 7 points are reserved and the release has none to cut.
    ASSERT_TRUE(mesh.enlarge(4, 1, p, q));
    EXPECT_EQ(p, 3u);
    EXPECT_EQ(q, 1u);
    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetPointCount(), 7);
    EXPECT_EQ(op->GetPolygonCount(), 2);
    PolygonObject::Free(op);
}

TEST_F(HostMesh, FailedTrimHandsNothingOverAndTheMeshFreesItsObject) {
    const long live = standin::liveNodes();
    {
        C4dPolygonMesh mesh;
        unsigned int p, q;
        ASSERT_TRUE(mesh.enlarge(3, 1, p, q));
        ASSERT_TRUE(mesh.enlarge(1, 0, p, q));  // 6 points reserved, 4 used
        // Trimming 6 points to 4 is a resize as well. When it fails, ReleaseObject returns null
        // and the mesh keeps the object, so the destructor at the end of the block is what frees
        // it.
        standin::failNext(standin::AllocKind::RESIZE);
        EXPECT_EQ(mesh.ReleaseObject(), nullptr);
        EXPECT_FALSE(!mesh);
    }
    EXPECT_EQ(standin::liveNodes(), live);
    {
        // An abandoned mesh frees what it made.
        C4dPolygonMesh mesh;
        unsigned int p, q;
        ASSERT_TRUE(mesh.enlarge(3, 1, p, q));
        EXPECT_TRUE(mesh.setPolygon(0, quad(0, 1, 2, 2, 1)));
    }
    // The count includes tags, so the selection tag made for material 1 has to go along with the
    // object and its UVW tag.
    EXPECT_EQ(standin::liveNodes(), live);
}

TEST_F(HostMesh, ReleaseForgetsTheMaterialTagsOfTheReleasedObject) {
    C4dPolygonMesh mesh;
    unsigned int p, q;
    ASSERT_TRUE(mesh.enlarge(3, 1, p, q));
    ASSERT_TRUE(mesh.setPolygon(0, quad(0, 1, 2, 2, 2)));
    PolygonObject* first = mesh.ReleaseObject();
    ASSERT_NE(first, nullptr);
    PolygonObject::Free(first);  // its tag "2" goes with it

    ASSERT_TRUE(mesh.enlarge(3, 2, p, q));
    EXPECT_EQ(p, 0u);
    // The same material number as in the first object. A tag remembered from there would by now be
    // freed memory, so the mesh has to forget its tags on release and make a new one here.
    ASSERT_TRUE(mesh.setPolygon(1, quad(0, 1, 2, 2, 2)));
    PolygonObject* second = mesh.ReleaseObject();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(selections(second), (std::vector<std::pair<std::string, std::set<LONG>>>{{"2", {1}}}));
    PolygonObject::Free(second);
}

TEST_F(HostMesh, PolygonStreamWritesAReleasableHostObject) {
    C4dPolygonMesh mesh;
    {
        sy::OPolygonStream s(mesh, true);
        // Two 3 by 2 patches (6 points, 2 quadrilaterals each) of materials 0 and 1, the
        // second moved by 5 along core z, then a unit square named "C1" (two triangles).
        for (int material : {0, 1}) {
            s << sy::GE_ATTRIBUTE_BEGIN << sy::GE_MATERIAL << material;
            s << sy::GE_TRANSFORM << mt::translation({0, 0, 5.0 * material});
            s << sy::GE_PATCH << 3 << 2 << '[' << 0.0 << 1.0 << ']' << 0.0 << 1.0;
            s << 2 << 2 << '[' << 0.0 << 1.0 << ']' << 0.0 << 1.0 << sy::GE_TOKEN_POSITION << '[';
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c) s << mt::Point{double(c), double(r), 0.0};
            s << ']' << sy::GE_ATTRIBUTE_END;
        }
        s << sy::GE_ATTRIBUTE_BEGIN << sy::GE_NAME << sy::GE_TOKEN_NAME << std::string("C1") << ']';
        s << sy::GE_POLYGON << 1 << '[' << 4 << ']' << sy::GE_TOKEN_POSITION << '[';
        for (const mt::Point& pt : {mt::Point{0, 0, 0}, mt::Point{1, 0, 0}, mt::Point{1, 1, 0}, mt::Point{0, 1, 0}})
            s << pt;
        s << ']' << sy::GE_TOKEN_TEXCOORD << '[' << 0.0 << 0.0 << 1.0 << 0.0 << 1.0 << 1.0 << 0.0 << 1.0 << ']';
        s << sy::GE_ATTRIBUTE_END;
        EXPECT_TRUE(s.flush());
    }
    // Reserved by doubling: 6, 12, then 24 points.
    EXPECT_EQ(mesh.getPointCount(), 24u);
    PolygonObject* op = mesh.ReleaseObject();
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(standin::consoleLines().empty());

    ASSERT_EQ(op->GetPointCount(), 16);
    ASSERT_EQ(op->GetPolygonCount(), 6);
    EXPECT_EQ(uvwCount(op), 6);
    // Patch points row by row, u fastest; host axes exchange y and z.
    const Vector* pts = op->GetPointR();
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        // The point number is split into column, row and patch: 10 gives column 1, row 1 and patch
        // 1, expected at host (1, 5, 1).
        const int c = k % 3, r = (k / 3) % 2, patch = k / 6;
        EXPECT_EQ(pts[k], Vector(Real(c), Real(5 * patch), Real(r)));
    }
    const CPolygon* polys = op->GetPolygonR();
    // The second patch repeats the first with 6 added to each index, because its points follow the
    // 6 of the first.
    const LONG expected[4][4] = {{3, 4, 1, 0}, {4, 5, 2, 1}, {9, 10, 7, 6}, {10, 11, 8, 7}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(polys[k].a, expected[k][0]);
        EXPECT_EQ(polys[k].b, expected[k][1]);
        EXPECT_EQ(polys[k].c, expected[k][2]);
        EXPECT_EQ(polys[k].d, expected[k][3]);
    }
    const UVWTag* uvw = static_cast<const UVWTag*>(op->GetTag(TAG_UVW));
    std::set<LONG> corners;
    for (LONG k = 4; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(polys[k].c, polys[k].d);
        const LONG idx[3] = {polys[k].a, polys[k].b, polys[k].c};
        const Vector uv[3] = {uvw->Get(k).a, uvw->Get(k).b, uvw->Get(k).c};
        for (int j = 0; j < 3; ++j) {
            ASSERT_TRUE(idx[j] >= 12 && idx[j] < 16);
            corners.insert(idx[j]);
            // The given (u, v) equal the square's core x and y, which are host x and z.
            EXPECT_EQ(uv[j], Vector(pts[idx[j]].x, pts[idx[j]].z, 0));
        }
    }
    // Together the two triangles have to touch all four corners; which diagonal splits the square
    // is left open.
    EXPECT_EQ(corners.size(), 4u);
    ASSERT_EQ(selections(op).size(), 3u);
    EXPECT_EQ(selectionNamed(op, "0"), (std::set<LONG>{0, 1}));
    EXPECT_EQ(selectionNamed(op, "1"), (std::set<LONG>{2, 3}));
    EXPECT_EQ(selectionNamed(op, "C1"), (std::set<LONG>{4, 5}));
    PolygonObject::Free(op);
}

TEST_F(HostMesh, BulkRunsStoreWhatElementCallsStore) {
    // Runs that fit, a run reaching past the used counts (refused where it does not fit, with
    // the same alarms), and polygons with a material (selection tags): written in runs and
    // element by element, the two objects and the console agree.
    const mt::Point points[] = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1e300, -1e300, 2}};
    sy::Polygon polygons[3];
    sy::TexturePolygon uvws[3];
    for (unsigned k = 0; k < 3; ++k) {
        polygons[k].a = k, polygons[k].b = k + 1, polygons[k].c = k + 2, polygons[k].d = k;
        uvws[k].a = {0.5 * k, 0.25, 0}, uvws[k].d = {1, 0.125 * k, 0};
    }
    struct Run {
        unsigned first, count;
        int material;
    };
    // Each run writes count polygons and count + 1 points into a mesh of 4 points and 3 polygons.
    // The first fits exactly, with 4 points from 0. The second reaches points 2 to 5 and polygons
    // 2 to 4, so parts of it are refused. The third fits again, from 1, and carries material 7.
    const Run runs[] = {{0, 3, -1}, {2, 3, -1}, {1, 2, 7}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.first);
        for (unsigned k = 0; k < 3; ++k) polygons[k].material = run.material;
        C4dPolygonMesh bulk, single;
        std::vector<std::string> consoles[2];
        unsigned p0 = 0, q0 = 0;
        for (int pass = 0; pass < 2; ++pass) {
            C4dPolygonMesh& mesh = pass == 0 ? bulk : single;
            // The console is shared by both meshes, so it is emptied before each pass and copied
            // after it; otherwise the second list would hold the alarms of both.
            standin::clearConsole();
            ASSERT_TRUE(mesh.enlarge(4, 3, p0, q0));
            if (pass == 0) {
                EXPECT_EQ(mesh.setPoints(run.first, points, run.count + 1), run.first + run.count + 1 <= 4);
                EXPECT_EQ(mesh.setPolygons(run.first, polygons, uvws, run.count), run.first + run.count <= 3);
            } else {
                for (unsigned k = 0; k <= run.count; ++k) mesh.setPoint(run.first + k, points[k]);
                for (unsigned k = 0; k < run.count; ++k) {
                    mesh.setPolygon(run.first + k, polygons[k]);
                    mesh.setTexturePolygon(run.first + k, uvws[k]);
                }
            }
            consoles[pass] = standin::consoleLines();
        }
        EXPECT_EQ(consoles[0], consoles[1]);
        for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(bulk.getPoint(i) == single.getPoint(i)) << i;
        for (unsigned i = 0; i < 3; ++i) {
            const sy::Polygon a = bulk.getPolygon(i), b = single.getPolygon(i);
            EXPECT_TRUE(a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d) << i;
            const sy::TexturePolygon s = bulk.getTexturePolygon(i), t = single.getTexturePolygon(i);
            EXPECT_TRUE(s.a.x == t.a.x && s.a.y == t.a.y && s.d.x == t.d.x && s.d.y == t.d.y) << i;
        }
        PolygonObject* a = bulk.ReleaseObject();
        PolygonObject* b = single.ReleaseObject();
        ASSERT_TRUE(a && b);
        BaseTag* sa = a->GetTag(TAG_POLYGONSELECTION);
        BaseTag* sb = b->GetTag(TAG_POLYGONSELECTION);
        // Either both objects have a selection tag or neither has, which makes the single test of
        // sa enough before sb is used as well.
        ASSERT_EQ(sa == nullptr, sb == nullptr);
        EXPECT_EQ(sa != nullptr, run.material >= 0);
        if (sa) {
            const BaseSelect* x = static_cast<SelectionTag*>(sa)->GetBaseSelect();
            const BaseSelect* y = static_cast<SelectionTag*>(sb)->GetBaseSelect();
            for (LONG i = 0; i < 3; ++i) EXPECT_EQ(x->IsSelected(i), y->IsSelected(i)) << i;
        }
        PolygonObject::Free(a);
        PolygonObject::Free(b);
    }
}
