#include "cinemaPlugin/curveGuiPlot.h"

#include "host/interface/geUserArea.h"

namespace {

// Truncates toward zero, as the host converts; beyond +-2^30 (and for a value that is not a
// number) the pixel is held at the bound, which no area reaches.
LONG toPixel(Real p) {
    const Real bound = 1073741824.0f;
    if (!(p > -bound)) return -1073741824;
    if (p >= bound) return 1073741824;
    return static_cast<LONG>(p);
}

}  // namespace

CurveGuiPlot CurveGuiPlot::of(const GeUserArea& area, LONG borderType, const sy::CurveParam& curve) {
    CurveGuiPlot p;
    area.GetBorderSize(borderType, &p.l, &p.t, &p.r, &p.b);
    p.width = area.GetWidth();
    p.height = area.GetHeight();
    p.min = static_cast<Real>(curve.getMin());
    p.max = static_cast<Real>(curve.getMax());
    return p;
}

LONG CurveGuiPlot::pixelX(double x) const {
    return toPixel(static_cast<Real>(l) + static_cast<Real>(innerW() - 1) * static_cast<Real>(x));
}

LONG CurveGuiPlot::pixelY(double y) const {
    Real low = min, span = max - min;
    if (flat()) {
        low = min - 0.5f;
        span = 1.0f;
    }
    const Real share = (static_cast<Real>(y) - low) / span;
    return toPixel(static_cast<Real>(t) + (1.0f - share) * static_cast<Real>(innerH() - 1));
}

double CurveGuiPlot::valueX(LONG mx) const {
    return static_cast<Real>(mx - l) / static_cast<Real>(innerW());
}

double CurveGuiPlot::valueY(LONG my) const {
    return min + (1.0f - static_cast<Real>(my - t) / static_cast<Real>(innerH())) * (max - min);
}

String CurveGuiDegreeSign() { return String("\xC2\xB0"); }
