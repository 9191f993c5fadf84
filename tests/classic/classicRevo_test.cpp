/*
 * Checks the surface of revolution that ClassicRevo sweeps from a silhouette and a profile spline.
 * A table of cases supplies the silhouette points, the profile child and the mask; one loop
 * evaluates a fresh model per case and compares the recorded stream and link segments with rings
 * worked out by hand. The silhouette goes into the model itself, while the profile arrives through
 * the parameter set's objectLink, so both must be set before evaluate runs. Two further tests
 * cover a missing profile scale curve and the initial state with its link flags.
 */
#include "core/classic/classicRevo.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/classicModel.h"
#include "tests/support/near.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

// A closed cross-section of radius 1: four points, the ring closing on the first.
const std::vector<mt::Point> square = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};

// One expected copy of the cross-section: height becomes the z of its points, factor multiplies
// their x and y.
struct Ring {
    double height;
    double factor;
};

struct Case {
    const char* name;
    std::vector<mt::Point> silhouette;
    bool withProfile;
    mt::Matrix profilePlacement;  // the profile child's parent-to-object matrix
    int mask;
    int answer;
    bool standardLink;
    std::vector<Ring> rings;
    mt::Vector profileShift;  // where the inverse placement moves the cross-section
};

const std::vector<mt::Point> threeHeights = {{1, 0, 0}, {2, 0, 5}, {0.5, 0, 10}};

// Bit 16 of the mask decides the standard link and the answer, not the surface: mask 1 still
// sweeps three rings, and mask 16 without a profile still gives its link.
const Case cases[] = {
    // The radius curve runs through 1, 2 and 0.5 at u = 0, 0.5, 1; its values are limited to 1.
    {"rings at the silhouette's heights and radii", threeHeights, true, mt::Matrix(), 17, 16, true,
     {{0, 1}, {5, 1}, {10, 0.5}}, {0, 0, 0}},
    {"mask 1, as the scene converter asks: the surface, no link", threeHeights, true, mt::Matrix(), 1, 0, false,
     {{0, 1}, {5, 1}, {10, 0.5}}, {0, 0, 0}},
    {"the profile child's placement is undone", {{1, 0, 0}, {1, 0, 2}}, true, mt::translation({1, 0, 0}), 16, 16, true,
     {{0, 1}, {2, 1}}, {-1, 0, 0}},
    {"no profile child: the standard link alone", threeHeights, false, mt::Matrix(), 16, 16, true, {}, {0, 0, 0}},
    {"one silhouette point: nothing to sweep", {{1, 0, 3}}, true, mt::Matrix(), 16, 16, true, {}, {0, 0, 0}},
    {"no silhouette point", {}, true, mt::Matrix(), 16, 16, true, {}, {0, 0, 0}},
};

}  // namespace

TEST(ClassicRevo, RingsAndStandardLink) {
    const sy::SplineData profile = polyline(square, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicModel<sy::ClassicRevo> revo;
        revo.model.profilePoints = c.silhouette;
        const SplineNode child(&profile, c.profilePlacement);
        if (c.withProfile) revo.params.objectLink = &child;
        EXPECT_EQ(revo.evaluate(c.mask), c.answer);

        if (c.standardLink) {
            ASSERT_EQ(revo.types(), std::vector<sy::LinkTypeFlag>{sy::LINK_STANDARD});
            ASSERT_EQ(revo.segments[0].links.size(), 1u);
            EXPECT_EQ(revo.segments[0].links[0].matrix, mt::Matrix());
            EXPECT_FALSE(revo.segments[0].links[0].valid);
        } else {
            EXPECT_TRUE(revo.segments.empty());
        }

        // A ring has five points because the closed square repeats its first, so three rings make
        // 15. The assertion has to stop the test here, since the loop below indexes the points
        // unchecked.
        ASSERT_EQ(revo.stream.points.size(), c.rings.size() * 5);
        EXPECT_EQ(revo.stream.count("K16"), c.rings.empty() ? 0 : 1);
        for (std::size_t i = 0; i < c.rings.size(); ++i)
            for (std::size_t j = 0; j < 5; ++j) {
                SCOPED_TRACE(i * 10 + j);
                const mt::Point& p = square[j % 4];
                const double f = c.rings[i].factor;
                const mt::Vector s = c.profileShift;
                // The shift comes before the factor. With the child placed at x = 1 the shift is
                // -1, so (-1, 0, 0) lands at x = -2 and (1, 0, 0) on the axis.
                EXPECT_TRUE(nearPoint(revo.stream.points[i * 5 + j],
                                      {(p.x + s.x) * f, (p.y + s.y) * f, c.rings[i].height}, 1e-12));
            }
        for (const mt::Point& p : revo.stream.points) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    }
}

// Silhouette and profile are both present, so the missing curve alone empties the result. Unlike a
// missing profile child, it also costs the standard link.
TEST(ClassicRevo, WithoutItsProfileScaleCurveNothingAtAll) {
    const sy::SplineData profile = polyline(square, true);
    const SplineNode child(&profile);
    ClassicModel<sy::ClassicRevo> revo(false);
    revo.model.profilePoints = threeHeights;
    revo.params.objectLink = &child;
    EXPECT_EQ(revo.evaluate(17), 0);
    EXPECT_TRUE(revo.segments.empty());
    EXPECT_TRUE(revo.stream.items.empty());
}

TEST(ClassicRevo, InitTypeAndFlags) {
    ClassicModel<sy::ClassicRevo> revo;
    EXPECT_NE(revo.params.getCurve(sy::CLASSIC_PROFILE_SCALE), nullptr);
    EXPECT_EQ(revo.model.type(), "ClassicRevo");
    EXPECT_TRUE(revo.model.makesMesh(revo.params));
    EXPECT_TRUE(revo.model.profilePoints.empty());
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(revo.model.getLinkBehaviour(revo.params, flags, 0));
    // Flags are appended, so zero children leave the vector empty and it can serve the next call.
    EXPECT_TRUE(flags.empty());
    EXPECT_TRUE(revo.model.getLinkBehaviour(revo.params, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_OBJECT, sy::LINK_STANDARD, sy::LINK_STANDARD}));
}
