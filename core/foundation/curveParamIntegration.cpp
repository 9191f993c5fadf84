#include "core/foundation/curveParamIntegration.h"

namespace sy {

void CurveParamIntegration::goTo(double u) {
    const unsigned int last = _curve.getCvCount() - 1;
    if (u <= 0.0) {
        _cursor = 0;
    } else if (u >= 1.0) {
        _cursor = last;
    } else {
        // The number of leading interior vertices at or before u: the last sample not beyond u.
        _cursor = 0;
        while (_cursor + 1 < last && _curve.getCv(_cursor + 1)->x <= u) ++_cursor;
    }
}

bool CurveParamIntegration::iterate(double& x, double& y) {
    const CurveParam::CVert* v = _curve.getCv(_cursor);
    if (!v) return false;  // past the end vertex, also when the curve lost vertices meanwhile
    x = v->x;  // the start and end vertex sit exactly at 0 and 1
    y = v->y;
    ++_cursor;
    return true;
}

}  // namespace sy
