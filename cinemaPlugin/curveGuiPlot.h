#pragma once
// The geometry of the curve editor's plot: the user area's size and border sizes, and the
// mapping between curve values and pixels. Single precision throughout, pixels truncated.
// The two directions are not inverses of each other (a curve point spans innerW - 1 pixels,
// a pixel stands for 1 / innerW of x); both are kept as the editor has always mapped them.

#include "core/foundation/curveParam.h"
#include "host/values/hostString.h"

class GeUserArea;

struct CurveGuiPlot {
    LONG l = 0, t = 0, r = 0, b = 0;  // border sizes
    LONG width = 0, height = 0;
    Real min = 0.0f, max = 1.0f;

    // Takes the area's size, its border sizes for borderType and the curve's range.
    static CurveGuiPlot of(const GeUserArea& area, LONG borderType, const sy::CurveParam& curve);

    LONG innerW() const { return width - l - r; }
    LONG innerH() const { return height - t - b; }
    // An inner area of at least 2 x 2 pixels: below that the mapping from mouse moves to
    // values divides by zero, so nothing is plotted or edited.
    bool hasInnerArea() const { return innerW() > 1 && innerH() > 1; }
    // A range whose minimum equals its maximum has no height.
    bool flat() const { return !(max - min < 0.0f || max - min > 0.0f); }

    // The pixel of a curve value. A flat range is drawn as the span of 1 centred on it, so it
    // lies at mid-height. Pixels are held within +-2^30, so far values stay far but finite.
    LONG pixelX(double x) const;
    LONG pixelY(double y) const;
    // The value a pixel of the area stands for; only defined with an inner area.
    double valueX(LONG mx) const;
    double valueY(LONG my) const;
};

// The degree sign, for labels.
String CurveGuiDegreeSign();
