/*
 * Checks correction matrices that turn one axis of a frame toward global Z, or toward -Z for
 * negative strength, by looking at where that axis points once the correction is multiplied in
 * front of the frame. The simple version blends the axis with Z and can reach it fully; the
 * deformation version adds a scaled Z and so bends only part of the way from a perpendicular axis.
 */
#include "core/classic/tropismCorrection.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/near.h"

namespace {

// Loose enough for results that pass through single precision; exact equality is kept for the
// identity and for calls expected to agree completely.
const double EPS = 1e-5;

// A frame whose z axis lies on +x (the rotation about y by 90 degrees) at (1, 2, 3).
mt::Matrix zOnX() { return mt::rotationY(mt::PI / 2) * mt::translation({1, 2, 3}); }

mt::Vector unit(double x, double y, double z) { return mt::normalized({x, y, z}); }

}  // namespace

TEST(SimpleTropism, BelowTheThresholdTheExactIdentity) {
    // 5e-9 lies under the limit with either sign, while the 1e-8 tried further down already gives
    // a turn.
    for (double strength : {0.0, 5e-9, -5e-9}) {
        EXPECT_EQ(sy::applySimpleTropism(zOnX(), 2, strength, 0), mt::Matrix()) << strength;
        EXPECT_EQ(sy::applyDeformationTropism(zOnX(), mt::Matrix(), 2, strength, 0, 1.0), mt::Matrix()) << strength;
    }
    // At the origin the tiny turn survives single precision.
    EXPECT_NE(sy::applySimpleTropism(mt::rotationY(mt::PI / 2), 2, 1e-8, 0), mt::Matrix());
}

TEST(SimpleTropism, TurnsTheSelectedAxisTowardGlobalZ) {
    struct Case {
        const char* why;
        mt::Matrix frame;
        unsigned short axis;
        double strength;
        int row;            // the frame axis that is checked
        mt::Vector expect;  // where that axis of C * F points
    } cases[] = {
        {"z already on Z: no turn", mt::Matrix(), 2, 1.0, 2, {0, 0, 1}},
        {"z from +x fully onto Z", zOnX(), 2, 1.0, 2, {0, 0, 1}},
        {"half way: the blend of both", zOnX(), 2, 0.5, 2, unit(0.5, 0, 0.5)},
        {"negative strength: onto -Z", mt::Matrix(), 2, -1.0, 2, {0, 0, -1}},
        {"negative strength from +x", zOnX(), 2, -1.0, 2, {0, 0, -1}},
        {"axis 0 turns x onto Z (the defaults)", mt::Matrix(), 0, 1.0, 0, {0, 0, 1}},
        {"axis 1 turns -y onto Z", mt::Matrix(), 1, 1.0, 1, {0, 0, -1}},
        {"any other axis turns z", zOnX(), 9, 1.0, 2, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The correction stands on the left, so it acts in the frame's own axes. Having no
        // translation, it leaves the origin in place.
        const mt::Matrix turned = sy::applySimpleTropism(c.frame, c.axis, c.strength, 0) * c.frame;
        EXPECT_TRUE(nearVector(mt::axis(turned, c.row), c.expect, EPS));
        EXPECT_TRUE(nearPoint(mt::origin(turned), mt::origin(c.frame), EPS));  // no translation
    }
    EXPECT_TRUE(nearMatrix(sy::applySimpleTropism(mt::Matrix(), 2, 1.0, 0), mt::Matrix(), EPS));
}

TEST(SimpleTropism, ModeOneTurnsPerpendicularToTheOldAxis) {
    // With a the old axis, Z - cos 0.5 * a = (-sin 0.5 cos 0.5, 0, sin 0.5 squared), and dividing
    // by sin 0.5 gives the expected vector. The frame is tilted because this difference is zero
    // when z already lies on Z.
    const mt::Matrix frame = mt::rotationY(0.5);  // z axis (sin 0.5, 0, cos 0.5)
    const mt::Matrix turned = sy::applySimpleTropism(frame, 2, 1.0, 1) * frame;
    // Z made perpendicular to the old z axis and normalised.
    EXPECT_TRUE(nearVector(mt::axis(turned, 2), {-std::cos(0.5), 0, std::sin(0.5)}, EPS));
}

TEST(SimpleTropism, ModeOneWithAnAxisBeyondTheMatrixUsesTheZRow) {
    const mt::Matrix frame = mt::rotationY(0.5) * mt::translation({1, 2, 3});
    const mt::Matrix expected = sy::applySimpleTropism(frame, 2, 0.7, 1);
    // 4 is the first index past the four rows and 65535 the largest 16-bit value; the result is
    // identical to that of axis 2.
    for (unsigned short axis : {4, 17, 65535}) EXPECT_EQ(sy::applySimpleTropism(frame, axis, 0.7, 1), expected) << axis;
}

TEST(DeformationTropism, AddsScaledZToTheSelectedAxis) {
    struct Case {
        const char* why;
        mt::Matrix frame;
        unsigned short axis;
        double strength, scale;
        int row;
        mt::Vector expect;
    } cases[] = {
        {"z on Z stays", mt::Matrix(), 2, 3.0, 2.0, 2, {0, 0, 1}},
        {"k = 2 * 0.5 * 1 bends +x half way", zOnX(), 2, 1.0, 0.5, 2, unit(1, 0, 1)},
        {"downward only 0.075 as strong", zOnX(), 2, -1.0, 0.5, 2, unit(1, 0, -0.075)},
        {"axis 0 bends -x", mt::Matrix(), 0, 1.0, 0.5, 0, unit(1, 0, -1)},
        {"axis 1 bends +y", mt::Matrix(), 1, 1.0, 0.5, 1, unit(0, 1, 1)},
    };
    // The added Z has length 2 * scale * strength, times 0.075 when strength is negative: at scale
    // 0.5 and strength -1, +x tips down by about 4 degrees instead of 45. Axis 0 stands for -x and
    // axis 1 for +y, the opposite signs to the simple version.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const mt::Matrix turned =
            sy::applyDeformationTropism(c.frame, mt::Matrix(), c.axis, c.strength, 0, c.scale) * c.frame;
        EXPECT_TRUE(nearVector(mt::axis(turned, c.row), c.expect, EPS));
        EXPECT_TRUE(nearPoint(mt::origin(turned), mt::origin(c.frame), EPS));
    }
}

TEST(DeformationTropism, TheSecondMatrixAndTheModeDoNotCount) {
    const mt::Matrix expected = sy::applyDeformationTropism(zOnX(), mt::Matrix(), 2, 0.3, 0, 1.5);
    // A zero scaling would change any product it entered, so exact equality shows that the second
    // matrix takes no part.
    EXPECT_EQ(sy::applyDeformationTropism(zOnX(), mt::scaling(0, 0, 0), 2, 0.3, 1, 1.5), expected);
    EXPECT_EQ(sy::applyDeformationTropism(zOnX(), mt::rotationX(1.0), 2, 0.3, 7, 1.5), expected);
}
