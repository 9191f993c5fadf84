#pragma once
// The stand-in's spline primitives: the circle, the arc and the n-side, objects whose curve is
// given by their container. Their spline form is a SplineObject of points on the curve, which the
// evaluation turns into line objects like any other spline.

#include "host/geometry/splineObject.h"

enum : LONG {
    OBJECT_CIRCLE = 5181,
    OBJECT_ARC = 5182,
    OBJECT_NSIDE = 5179,

    // The circle and the arc: how the curve is cut into points.
    PRIM_SPLINE_INTERMEDIATE = 1001,  // long: 3 adaptive (by angle 1004), 2 uniform, any other: count 1003
    PRIM_SPLINE_COUNT = 1003,         // long: spans, or when uniform the points between control points
    PRIM_SPLINE_ANGLE = 1004,         // real: largest turn of one span when adaptive, radians

    PRIM_SPLINE_UNIFORM = 2,  // 1003 points between each two control points: a circle has four
    PRIM_SPLINE_ADAPTIVE = 3,

    PRIM_ARC_RADIUS = 2001,     // real
    PRIM_ARC_START = 2005,      // real: start angle in radians, from +x toward +y
    PRIM_ARC_END = 2006,        // real: end angle
    PRIM_CIRCLE_RADIUS = 2012,  // real
    PRIM_CIRCLE_PLANE = 2300,   // long: 0 the x-y plane, 1 z-y, 2 x-z; the n-side's too
    PRIM_NSIDE_RADIUS = 2130,   // real
    PRIM_NSIDE_SIDES = 2131,    // long: 3 to 1000
    PRIM_NSIDE_ROUNDING = 2132, // bool: only kept
};
