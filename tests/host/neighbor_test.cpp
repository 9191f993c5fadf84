/*
 * Tests the neighbour index built by Init from a point count and a polygon list. For each polygon
 * it gives, side by side, the polygon across that side and a mark telling whether an earlier
 * polygon already has the side.
 */
#include <gtest/gtest.h>

#include "host/geometry/neighbor.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

class HostNeighbor : public WithStandin {};

}  // namespace

TEST_F(HostNeighbor, MarksEachSharedSideOnceFromTheLaterPolygon) {
    // 0 - 1 - 4       quadrangle 0 on 0 1 2 3, quadrangle 1 on 1 4 5 2 (sharing 1-2),
    // |   |   |       triangle 2 on 3 2 6 (sharing 2-3 with quadrangle 0; no side 2).
    // 3 - 2 - 5
    //  \ /
    //   6
    const CPolygon polys[] = {CPolygon(0, 1, 2, 3), CPolygon(1, 4, 5, 2), CPolygon(3, 2, 6)};
    Neighbor n;
    // Seven points, so the corner indices may run from 0 to 6.
    ASSERT_TRUE(n.Init(7, polys, 3));
    // Side k runs from corner k to the next, and NOTOK means no neighbour. Skipping marked sides
    // visits each edge once: 4 + 4 + 3 sides less 2 marked ones leave 9 edges.
    const struct {
        LONG poly;
        LONG face[4];
        Bool mark[4];
    } expected[] = {
        {0, {NOTOK, 1, 2, NOTOK}, {false, false, false, false}},
        {1, {NOTOK, NOTOK, NOTOK, 0}, {false, false, false, true}},  // side 3 runs 2 -> 1
        {2, {0, NOTOK, NOTOK, NOTOK}, {true, false, false, false}},  // side 0 runs 3 -> 2
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.poly);
        const PolyInfo* info = n.GetPolyInfo(e.poly);
        ASSERT_NE(info, nullptr);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(info->face[k], e.face[k]) << k;
            EXPECT_EQ(info->mark[k], e.mark[k]) << k;
        }
    }
    EXPECT_EQ(n.GetPolyInfo(3), nullptr);
    EXPECT_EQ(n.GetPolyInfo(-1), nullptr);
}

TEST_F(HostNeighbor, RefusesWhatItCannotIndex) {
    const CPolygon inside[] = {CPolygon(0, 1, 2, 3)};
    // With 4 points the highest valid index is 3, so corner 4 is one too far.
    const CPolygon outside[] = {CPolygon(0, 1, 2, 4)};
    const CPolygon negative[] = {CPolygon(0, -1, 2, 3)};
    Neighbor n;
    EXPECT_FALSE(n.Init(4, outside, 1));
    EXPECT_FALSE(n.Init(4, negative, 1));
    EXPECT_FALSE(n.Init(4, nullptr, 1));
    EXPECT_FALSE(n.Init(-1, inside, 1));
    EXPECT_FALSE(n.Init(4, inside, -1));
    EXPECT_EQ(n.GetPolyInfo(0), nullptr);
    // No polygons means no corners to read, so the null list is accepted here, unlike above with a
    // count of 1.
    EXPECT_TRUE(n.Init(0, nullptr, 0));
    standin::failNext(standin::AllocKind::NEIGHBOR);
    EXPECT_FALSE(n.Init(4, inside, 1));
    // The injected failure is used up by one call, and the same object can be initialised
    // afterwards.
    EXPECT_TRUE(n.Init(4, inside, 1));
    EXPECT_NE(n.GetPolyInfo(0), nullptr);
}
