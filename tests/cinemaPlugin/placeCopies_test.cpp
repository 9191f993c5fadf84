#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "core/foundation/baseMatrix.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/resource.h"
#include "tests/support/childNames.h"
#include "tests/support/documentFixture.h"
#include "tests/support/hostCubes.h"

namespace {

// A core frame that only moves, by (x, y, z) in core axes (host y and z exchanged).
sy::Link movedLink(int index, double x, double y, double z, bool valid = true) {
    sy::Link link;
    link.matrix = mt::translation(mt::Vector{x, y, z});
    link.valid = valid;
    link.linkIndex = index;
    link.linkValue = 0.5 + index;
    link.linkValue2 = 2.0 * index;
    link.linkValue3 = -1.0 * index;
    return link;
}

sy::LinkSegment segment(sy::LinkTypeFlag type, std::vector<sy::Link> links) {
    sy::LinkSegment s;
    s.type = type;
    s.links = std::move(links);
    return s;
}

class Placement : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        standin::setString(10008, String("Data"));
        ASSERT_TRUE(RegisterSylvoTag());
    }
    void TearDown() override {
        BaseObject::Free(result);
        WithDocument::TearDown();
    }

    static LONG dataTagCount(BaseObject* op) {
        LONG n = 0;
        while (op->GetTag(SYLVO_ID_DATA_TAG, n)) ++n;
        return n;
    }
    static std::vector<std::string> console() { return standin::consoleLines(); }

    SylvoObjectData base;
    BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
};

// The frames (in host axes) of the links above with the template's local matrix moved by
// (1, 2, 3): core (x, y, z) becomes host (x, z, y).
void expectOffset(BaseObject* op, Vector expected) {
    const Vector off = op->GetMl().off;
    EXPECT_NEAR(off.x, expected.x, 1e-4);
    EXPECT_NEAR(off.y, expected.y, 1e-4);
    EXPECT_NEAR(off.z, expected.z, 1e-4);
}

}  // namespace

TEST_F(Placement, MultiplyNamesPlacesAndTagsEveryCopy) {
    sy::Link flat = movedLink(2, 5, 5, 5);
    flat.matrix = mt::Matrix();
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) flat.matrix.m[k] = 0.0;  // a translation remains
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 10, 20, 30), movedLink(1, 0, 0, 0), flat, movedLink(3, 0, 0, 0),
                                 movedLink(4, 0, 0, 0)}),
        segment(sy::LINK_TIP, {movedLink(9, 0, 0, 0)}),  // another type: not for this child
    };
    PolygonObject* cube = makeCube("cube");

    const int placed = base.MultiplyObjectsAlongLinks(nullptr, nullptr, segments, sy::LINK_NODES, cube,
                                                      MatrixMove(Vector(1, 2, 3)), result, nullptr, 1.0f);

    EXPECT_EQ(placed, 4);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"cube.0", "cube.1", "cube.3", "cube.4"}));
    EXPECT_EQ(result->GetDown(), cube);  // the template is the first copy
    expectOffset(cube, Vector(11, 32, 23));
    expectOffset(cube->GetNext(), Vector(1, 2, 3));
    // One data tag per copy, rewritten from the one each inherited.
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext()) {
        SCOPED_TRACE(standin::text(c->GetName()));
        ASSERT_EQ(dataTagCount(c), 1);
        const BaseContainer* bc = c->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance();
        const LONG index = bc->GetLong(sy::CONTEXT_LINK_INDEX, -1);
        EXPECT_EQ(standin::text(c->GetName()), "cube." + std::to_string(index));
        EXPECT_EQ(bc->GetLong(sy::CONTEXT_LINK_COUNT), 5);  // the degenerate link counts
        EXPECT_FLOAT_EQ(bc->GetReal(sy::CONTEXT_LINK_VALUE), 0.5f + index);
        EXPECT_FLOAT_EQ(bc->GetReal(sy::CONTEXT_LINK_VALUE2), 2.0f * index);
        EXPECT_FLOAT_EQ(bc->GetReal(sy::CONTEXT_LINK_VALUE3), -1.0f * index);
    }
    EXPECT_EQ(ToPoly(result->GetDown()->GetNext())->GetPointCount(), 8);  // full clones
}

// Copies follow the links in order, segment by segment, after whatever the result held, and a
// second child's copies follow the first's.
TEST_F(Placement, CopiesKeepTheOrderOfTheLinksAfterWhatIsThere) {
    BaseObject* mesh = BaseObject::Alloc(OBJECT_NULL);
    mesh->SetName(String("mesh"));
    mesh->InsertUnder(result);
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0), movedLink(1, 1, 0, 0), movedLink(2, 2, 0, 0)}),
        segment(sy::LINK_TIP, {movedLink(7, 0, 0, 0)}),
        segment(sy::LINK_NODES, {movedLink(5, 5, 0, 0), movedLink(6, 6, 0, 0)}),
    };
    for (const char* name : {"a", "b"})
        ASSERT_EQ(base.MultiplyObjectsAlongLinks(nullptr, nullptr, segments, sy::LINK_NODES, makeCube(name), Matrix(),
                                                 result, nullptr, 1.0f),
                  5);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"mesh", "a.0", "a.1", "a.2", "a.5", "a.6", "b.0", "b.1",
                                                            "b.2", "b.5", "b.6"}));
    // Each in its own link's place: core x is host x.
    for (BaseObject* c = mesh->GetNext(); c; c = c->GetNext()) {
        const std::string name = standin::text(c->GetName());
        EXPECT_FLOAT_EQ(c->GetMl().off.x, static_cast<Real>(std::stoi(name.substr(2)))) << name;
    }
}

TEST_F(Placement, LinkValuesBeyondTheHostsRangeAreTheLargestFloat) {
    sy::Link link = movedLink(0, 0, 0, 0);
    link.linkValue = 1e300;
    link.linkValue2 = -1e300;
    link.linkValue3 = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(base.MultiplyObjectsAlongLinks(nullptr, nullptr, {segment(sy::LINK_NODES, {link})}, sy::LINK_NODES,
                                             makeCube("c"), Matrix(), result, nullptr, 1.0f),
              1);
    const BaseContainer* bc = result->GetDown()->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance();
    EXPECT_EQ(bc->GetReal(sy::CONTEXT_LINK_VALUE), FLT_MAX);
    EXPECT_EQ(bc->GetReal(sy::CONTEXT_LINK_VALUE2), -FLT_MAX);
    EXPECT_TRUE(std::isnan(bc->GetReal(sy::CONTEXT_LINK_VALUE3)));
}

TEST_F(Placement, MultiplyVisitsEveryMatchingSegmentAndInheritsValues) {
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0, false), movedLink(1, 0, 0, 0), movedLink(2, 0, 0, 0, false)}),
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0, false)}),
    };
    ASSERT_EQ(base.MultiplyObjectsAlongLinks(nullptr, nullptr, segments, sy::LINK_NODES, makeCube("c"), Matrix(),
                                             result, nullptr, 1.0f),
              4);
    // Names repeat across segments; an invalid link keeps what the copy before it carried.
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"c.0", "c.1", "c.2", "c.0"}));
    BaseObject* first = result->GetDown();
    EXPECT_EQ(dataTagCount(first), 0);
    for (BaseObject* c = first->GetNext(); c; c = c->GetNext()) {
        ASSERT_EQ(dataTagCount(c), 1);
        EXPECT_EQ(c->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance()->GetLong(sy::CONTEXT_LINK_INDEX), 1);
        EXPECT_EQ(c->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance()->GetLong(sy::CONTEXT_LINK_COUNT), 3);
    }
}

TEST_F(Placement, BreakEndsOnlyTheCurrentSegment) {
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0), movedLink(1, 0, 0, 0), movedLink(2, 0, 0, 0)}),
        segment(sy::LINK_NODES, {movedLink(5, 0, 0, 0), movedLink(6, 0, 0, 0)}),
    };
    BaseThread thread(0);  // asks to break from the first test on
    EXPECT_EQ(base.MultiplyObjectsAlongLinks(nullptr, nullptr, segments, sy::LINK_NODES, makeCube("c"), Matrix(),
                                             result, &thread, 1.0f),
              2);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"c.0", "c.5"}));
    EXPECT_EQ(thread.standinBreakTests(), 2);
}

TEST_F(Placement, MultiplyFailuresKeepWhatWasPlaced) {
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0), movedLink(1, 0, 0, 0), movedLink(2, 0, 0, 0)})};

    PolygonObject* cube = makeCube("c");
    // No data tag can be made for the first copy: placed without one, with a warning.
    standin::failNext(standin::AllocKind::TAG);
    // The third copy cannot be cloned: the child stops there, with a warning.
    standin::failNext(standin::AllocKind::OBJECT, 1, 1);
    EXPECT_EQ(base.MultiplyObjectsAlongLinks(nullptr, nullptr, segments, sy::LINK_NODES, cube, Matrix(),
                                             result, nullptr, 1.0f),
              2);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"c.0", "c.1"}));
    EXPECT_EQ(dataTagCount(result->GetDown()), 0);
    EXPECT_EQ(dataTagCount(result->GetDown()->GetNext()), 1);
    EXPECT_EQ(console(), (std::vector<std::string>{"Sylvo Warning: Data Tag Insertion failed!",
                                                   "Sylvo Warning: Object Copy failed!"}));
}

TEST_F(Placement, NothingPlacedFreesTheTemplate) {
    sy::Link flat = movedLink(0, 1, 1, 1);
    for (int k : {0, 5, 10}) flat.matrix.m[k] = 1e-6;  // still degenerate: at most 1e-6
    const std::vector<sy::LinkSegment> degenerate{segment(sy::LINK_NODES, {flat})};
    const long before = standin::liveNodes();
    using Op = int (*)(const SylvoObjectData&, const std::vector<sy::LinkSegment>&, BaseObject*, BaseObject*,
                       BaseDocument*);
    const Op operations[] = {
        [](const SylvoObjectData& b, const std::vector<sy::LinkSegment>& s, BaseObject* t, BaseObject* r,
           BaseDocument*) { return b.MultiplyObjectsAlongLinks(nullptr, nullptr, s, sy::LINK_NODES, t, Matrix(), r, nullptr, 1.0f); },
        [](const SylvoObjectData& b, const std::vector<sy::LinkSegment>& s, BaseObject* t, BaseObject* r,
           BaseDocument* d) {
            HierarchyHelp hh(d, 1.0f, nullptr);
            return b.MergeObjectsAlongLinks(nullptr, &hh, r, s, sy::LINK_NODES, t, Matrix(), Matrix(), nullptr, 1.0f);
        },
    };
    for (Op op : operations) {
        EXPECT_EQ(op(base, degenerate, makeCube("c"), result, doc), 0);  // only degenerate links
        EXPECT_EQ(op(base, {segment(sy::LINK_TIP, {movedLink(0, 0, 0, 0)})}, makeCube("c"), result, doc), 0);
        EXPECT_EQ(op(base, {}, makeCube("c"), result, doc), 0);
        EXPECT_EQ(op(base, degenerate, makeCube("c"), nullptr, doc), 0);  // no result: still freed
        EXPECT_EQ(op(base, degenerate, nullptr, result, doc), 0);
        EXPECT_EQ(standin::liveNodes(), before);
    }
    EXPECT_EQ(result->GetDown(), nullptr);
}

TEST_F(Placement, MergeFoldsEveryLinkIntoTheResult) {
    PolygonObject* target = PolygonObject::Alloc(0, 0);
    target->MakeVariableTag(TAG_UVW, 0);
    BaseObject::Free(result);
    result = target;
    HierarchyHelp hh(doc, 1.0f, nullptr);
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 10, 0, 0), movedLink(1, 0, 0, 20)}),
        segment(sy::LINK_STANDARD, {movedLink(0, 0, 0, 0)}),
    };
    const long before = standin::liveNodes();

    EXPECT_EQ(base.MergeObjectsAlongLinks(nullptr, &hh, result, segments, sy::LINK_NODES, makeCube("c"),
                                          MatrixMove(Vector(0, 1, 0)), Matrix(), nullptr, 1.0f),
              2);

    // The template's data tag is ignored in the comparison: both copies in the target itself.
    EXPECT_EQ(result->GetDown(), nullptr);
    ASSERT_EQ(target->GetPointCount(), 16);
    ASSERT_EQ(target->GetPolygonCount(), 12);
    // Point 7 of the cube is (1, 1, 1): moved by (0, 1, 0), then to host (10, 0, 0) and (0, 20, 0).
    const Vector p1 = target->GetPointR()[7], p2 = target->GetPointR()[8 + 7];
    EXPECT_NEAR(p1.x, 11.0f, 1e-4);
    EXPECT_NEAR(p1.y, 2.0f, 1e-4);
    EXPECT_NEAR(p2.y, 22.0f, 1e-4);
    EXPECT_NEAR(p2.z, 1.0f, 1e-4);
    EXPECT_EQ(standin::liveNodes(), before);  // template and conversions freed; no new tags
}

TEST_F(Placement, MergeFailuresStopTheChild) {
    HierarchyHelp hh(doc, 1.0f, nullptr);
    const std::vector<sy::LinkSegment> segments{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0), movedLink(1, 0, 0, 0), movedLink(2, 0, 0, 0)})};
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    op->SetEditorMode(MODE_OFF);
    const long before = standin::liveNodes();

    // The command fails for the second link: the answer is -1, the result holding only the
    // first merge, for the caller to discard.
    BaseObject* cube = makeCube("c");
    standin::failNext(standin::AllocKind::COMMAND, 1, 1);
    EXPECT_EQ(base.MergeObjectsAlongLinks(op, &hh, result, segments, sy::LINK_NODES, cube, Matrix(),
                                          Matrix(), nullptr, 1.0f),
              -1);
    // The result is a null: the copy became a new polygon object under it, in op's mode.
    ASSERT_NE(result->GetDown(), nullptr);
    EXPECT_EQ(result->GetDown()->GetNext(), nullptr);
    EXPECT_EQ(result->GetDown()->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(ToPoly(result->GetDown())->GetPointCount(), 8);
    const long withFirst = standin::liveNodes();
    EXPECT_GT(withFirst, before);

    // The template's one data tag is made at the first valid link, here the second: when it
    // cannot be made, an error, and -1 again.
    const std::vector<sy::LinkSegment> lateValid{
        segment(sy::LINK_NODES, {movedLink(0, 0, 0, 0, false), movedLink(1, 0, 0, 0), movedLink(2, 0, 0, 0)})};
    cube = makeCube("c");
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_EQ(base.MergeObjectsAlongLinks(op, &hh, result, lateValid, sy::LINK_NODES, cube, Matrix(),
                                          Matrix(), nullptr, 1.0f),
              -1);
    EXPECT_EQ(console(), std::vector<std::string>{"Sylvo Error: Data Tag insertion failed!"});
    EXPECT_EQ(ToPoly(result->GetDown())->GetPointCount(), 16);
    EXPECT_EQ(standin::liveNodes(), withFirst);
    BaseObject::Free(op);
}
