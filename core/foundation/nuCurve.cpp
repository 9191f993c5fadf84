/*
 * Bounds-checked access to the points and knots: reading outside a list gives a neutral value, and
 * writing outside it is refused with false and changes nothing.
 */
#include "core/foundation/nuCurve.h"

namespace sy {

namespace {
template <class T>
bool inside(const std::vector<T>& list, int i) {
    // The sign is tested first, because a negative i cast to size_t would turn into a huge index.
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}
}  // namespace

mt::Point NuCurve::evaluate(double) const { return mt::Point{}; }

int NuCurveData::getCvCount() const { return static_cast<int>(_cvs.size()); }

// Resizing keeps the points already there and drops surplus ones from the end.
void NuCurveData::setCvCount(int count) { _cvs.resize(count > 0 ? static_cast<std::size_t>(count) : 0, {0, 0, 0, 1}); }

int NuCurveData::getKnotCount() const { return static_cast<int>(_knots.size()); }

double NuCurveData::getKnot(int i) const { return inside(_knots, i) ? _knots[static_cast<std::size_t>(i)] : 0.0; }

bool NuCurveData::setKnot(int i, double value) {
    if (!inside(_knots, i)) return false;
    _knots[static_cast<std::size_t>(i)] = value;
    return true;
}

mt::Hpoint NuCurveData::getCv(int i) const {
    return inside(_cvs, i) ? _cvs[static_cast<std::size_t>(i)] : mt::Hpoint{0, 0, 0, 1};
}

bool NuCurveData::setCv(int i, const mt::Hpoint& cv) {
    if (!inside(_cvs, i)) return false;
    _cvs[static_cast<std::size_t>(i)] = cv;
    return true;
}

}  // namespace sy
