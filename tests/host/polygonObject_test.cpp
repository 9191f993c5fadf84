/*
 * Tests polygon objects, whose points, polygons and UVW records are kept in separate tags.
 * ResizeObject changes the point and polygon counts together, and the UVW tag follows the polygon
 * count. Surviving entries keep their values, new ones read as zero even in reused memory, and a
 * failed resize leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/geometry/polygonObject.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

class HostPolygons : public WithStandin {};

// One UVW record with the given u in all four corners, so a single number tells which record was
// read.
UVWStruct corners(Real u) { return {Vector(u, 0, 0), Vector(u, 1, 0), Vector(u, 1, 1), Vector(u, 0, 1)}; }

}  // namespace

TEST_F(HostPolygons, AllocHasZeroedPointsAndPolygons) {
    PolygonObject* op = PolygonObject::Alloc(3, 2);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetType(), OBJECT_POLYGON);
    EXPECT_EQ(op->GetPointCount(), 3);
    EXPECT_EQ(op->GetPolygonCount(), 2);
    EXPECT_EQ(op->GetPointR()[2], Vector());
    // A fresh polygon has all its corners on point 0.
    EXPECT_EQ(op->GetPolygonR()[1].d, 0);
    // The counts are those of the point and polygon tags.
    EXPECT_EQ(static_cast<VariableTag*>(op->GetTag(TAG_POINT))->GetDataCount(), 3);
    EXPECT_EQ(ToPoly(op), op);
    EXPECT_EQ(PolygonObject::Alloc(-1, 0), nullptr);
    PolygonObject::Free(op);
    EXPECT_EQ(op, nullptr);
}

TEST_F(HostPolygons, ResizeKeepsEntriesAndTheUvwTagCoversEveryPolygon) {
    PolygonObject* op = PolygonObject::Alloc(2, 1);
    UVWTag* uvw = static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, 1));
    ASSERT_NE(uvw, nullptr);
    op->GetPointW()[1] = Vector(1, 2, 3);
    op->GetPolygonW()[0] = CPolygon(0, 1, 1);
    uvw->Set(0, corners(0.25f));

    // The tag pointer stays usable across a resize, and the UVW count goes from 1 to 4 with the
    // polygons. Data pointers are fetched again, since the blocks may move.
    ASSERT_TRUE(op->ResizeObject(6, 4));
    EXPECT_EQ(op->GetPointCount(), 6);
    EXPECT_EQ(op->GetPolygonCount(), 4);
    EXPECT_EQ(uvw->GetDataCount(), 4);
    EXPECT_EQ(op->GetPointR()[1], Vector(1, 2, 3));
    EXPECT_EQ(op->GetPointR()[5], Vector());
    EXPECT_EQ(op->GetPolygonR()[0].c, 1);
    EXPECT_EQ(uvw->Get(0).b, Vector(0.25f, 1, 0));
    EXPECT_EQ(uvw->Get(3).c, Vector());
    uvw->Set(3, corners(0.5f));

    // With no polygons left the tag itself remains, holding 0 records.
    ASSERT_TRUE(op->ResizeObject(1, 0));
    EXPECT_EQ(op->GetPointCount(), 1);
    EXPECT_EQ(uvw->GetDataCount(), 0);
    EXPECT_EQ(uvw->Get(0).a, Vector());  // out of range reads zeros
    EXPECT_FALSE(op->ResizeObject(-1, 0));
    PolygonObject::Free(op);
}

TEST_F(HostPolygons, FailedResizeChangesNothing) {
    PolygonObject* op = PolygonObject::Alloc(2, 1);
    UVWTag* uvw = static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, 1));
    // Points, polygons and UVWs are resized in one call, so one failed allocation must not leave
    // their counts out of step.
    standin::failNext(standin::AllocKind::RESIZE);
    EXPECT_FALSE(op->ResizeObject(10, 10));
    EXPECT_EQ(op->GetPointCount(), 2);
    EXPECT_EQ(op->GetPolygonCount(), 1);
    EXPECT_EQ(uvw->GetDataCount(), 1);
    // The failure applied once; the same resize now works.
    EXPECT_TRUE(op->ResizeObject(10, 10));
    PolygonObject::Free(op);
}

TEST_F(HostPolygons, CloneCopiesPointsAndUvws) {
    PolygonObject* op = PolygonObject::Alloc(1, 1);
    UVWTag* uvw = static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, 1));
    uvw->Set(0, corners(0.75f));
    op->GetPointW()[0] = Vector(4, 5, 6);
    PolygonObject* copy = ToPoly(op->GetClone(0, nullptr));
    ASSERT_NE(copy, nullptr);
    // Changing the source after the cloning shows that the clone has a point block of its own.
    op->GetPointW()[0] = Vector();
    EXPECT_EQ(copy->GetPointR()[0], Vector(4, 5, 6));
    EXPECT_EQ(static_cast<UVWTag*>(copy->GetTag(TAG_UVW))->Get(0).a, Vector(0.75f, 0, 0));
    // The copied records fill their block exactly: growing the copy, a little and then a lot,
    // keeps them and reads every new entry as zero.
    for (LONG count : {2, 40}) {
        ASSERT_TRUE(copy->ResizeObject(count, count));
        const UVWTag* copied = static_cast<UVWTag*>(copy->GetTag(TAG_UVW));
        EXPECT_EQ(copy->GetPointR()[0], Vector(4, 5, 6));
        EXPECT_EQ(copied->Get(0).a, Vector(0.75f, 0, 0));
        for (LONG i = 1; i < count; ++i) {
            EXPECT_EQ(copy->GetPointR()[i], Vector()) << i;
            EXPECT_EQ(copied->Get(i).d, Vector()) << i;
        }
    }
    PolygonObject::Free(copy);
    PolygonObject::Free(op);
}

TEST_F(HostPolygons, FreeStandingUvwTag) {
    UVWTag* tag = UVWTag::Alloc(2);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetObject(), nullptr);
    // The tag has records 0 and 1, so nothing may be written for index 5.
    tag->Set(5, corners(1));  // out of range: ignored
    UVWTag::Free(tag);
    EXPECT_EQ(tag, nullptr);
}

TEST_F(HostPolygons, ShrinkThenGrowReadsNewEntriesAsZero) {
    // Growing reuses room left by a shrink; what comes back must not be the old entries.
    PolygonObject* op = PolygonObject::Alloc(4, 1);
    ASSERT_NE(op, nullptr);
    // The points get x = 1 to 4. The shrink drops 3 and 4, which must not come back when the count
    // returns to 4.
    for (LONG i = 0; i < 4; ++i) op->GetPointW()[i] = Vector(Real(i + 1), 0, 0);
    ASSERT_TRUE(op->ResizeObject(2, 1));
    ASSERT_TRUE(op->ResizeObject(4, 1));
    EXPECT_EQ(op->GetPointR()[1], Vector(2, 0, 0));
    EXPECT_EQ(op->GetPointR()[2], Vector());
    EXPECT_EQ(op->GetPointR()[3], Vector());
    // Growing a piece at a time keeps every earlier entry.
    for (LONG n = 5; n < 200; ++n) {
        ASSERT_TRUE(op->ResizeObject(n, 1));
        // Each step marks its new last entry with x = n, and the loop below finds all 195 marks
        // after the last resize.
        op->GetPointW()[n - 1] = Vector(Real(n), 0, 0);
    }
    for (LONG n = 5; n < 200; ++n) EXPECT_EQ(op->GetPointR()[n - 1], Vector(Real(n), 0, 0)) << n;
    PolygonObject::Free(op);
}

TEST_F(HostPolygons, EveryResizeKeepsTheEntriesAndZeroesTheNewOnes) {
    // Each step fills every entry, then resizes: small steps, doublings, large jumps from few
    // entries, shrinks and regrowth inside and past the room a shrink left.
    const std::vector<std::vector<LONG>> sequences = {
        {4, 2, 4, 100, 30, 90, 91, 200, 1, 1000, 999, 1000},
        {0, 1, 2, 4, 8, 16, 3, 64, 0, 5000, 4999, 20000},
        {10000, 10, 10000, 40000, 39999, 1},
    };
    for (const std::vector<LONG>& sizes : sequences) {
        PolygonObject* op = PolygonObject::Alloc(0, 0);
        ASSERT_NE(op, nullptr);
        // A model of what the points should hold, resized and filled in step with the object.
        std::vector<Vector> expected;
        for (size_t step = 0; step < sizes.size(); ++step) {
            const LONG n = sizes[step];
            SCOPED_TRACE(testing::Message() << "step " << step << " to " << n);
            ASSERT_TRUE(op->ResizeObject(n, 0));
            // Keeps the first n entries and appends zero vectors, which is just what ResizeObject
            // has to do.
            expected.resize(static_cast<size_t>(n));
            ASSERT_EQ(op->GetPointCount(), n);
            // Fetched after the resize, because an earlier pointer may refer to a block that has
            // moved.
            const Vector* p = op->GetPointR();
            // Counted and checked once, so that a fault in 40000 points gives one message and not
            // thousands.
            LONG wrong = 0;
            for (LONG i = 0; i < n; ++i) wrong += p[i] == expected[static_cast<size_t>(i)] ? 0 : 1;
            EXPECT_EQ(wrong, 0);
            Vector* w = op->GetPointW();
            // Fills object and model alike. x is step + 1 and so never 0: a leftover can pass
            // neither for a new zero entry nor for one of another step. In step 1 entry 0 becomes
            // (2, 0, 1).
            for (LONG i = 0; i < n; ++i) w[i] = expected[static_cast<size_t>(i)] = Vector(Real(step + 1), Real(i), 1);
        }
        PolygonObject::Free(op);
    }
}
