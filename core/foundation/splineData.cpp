/*
 * Holds a spline as a list of (parameter, point) pairs beside a list of segment records, both
 * reached by bounds-checked index. init sizes the two lists and has to come before the setters,
 * which refuse an index outside them and never grow them. circle shows the full order: init, the
 * points, the segment, then finish.
 */
#include "core/foundation/splineData.h"

#include <cmath>
#include <exception>

namespace sy {

unsigned SplineData::getSegmentCount() const { return static_cast<unsigned>(_segments.size()); }

// An unknown segment answers 0, just as one that init has reset does.
unsigned SplineData::getSegmentPointCount(unsigned s) const { return s < _segments.size() ? _segments[s].count : 0; }

bool SplineData::isSegmentClosed(unsigned s) const { return s < _segments.size() && _segments[s].closed; }

mt::Point SplineData::uniformPosition(double, unsigned) const { return mt::Point{}; }

unsigned SplineData::getLinearPointCount() const { return static_cast<unsigned>(_points.size()); }

// On false, u and p keep the caller's values.
bool SplineData::getLinearPoint(unsigned i, double& u, mt::Point& p) const {
    if (i >= _points.size()) return false;
    u = _points[i].first;
    p = _points[i].second;
    return true;
}

bool SplineData::isEditable() const { return true; }

bool SplineData::init(unsigned points, unsigned segments) {
    // Counts may come from a file: a size that cannot be had is refused, not thrown. Reserving
    // first leaves the contents untouched when it fails.
    try {
        _points.reserve(points);
        _segments.reserve(segments);
    } catch (const std::exception&) {
        return false;
    }
    // Both calls stay within the capacity reserved above. With 5 points held, init(3, 1) drops the
    // last two, while init(8, 1) appends three.
    _points.resize(points, {0.0, mt::Point{}});
    _segments.assign(segments, Segment{});
    return true;
}

bool SplineData::finish() { return true; }

bool SplineData::setLinearPoint(unsigned i, double u, const mt::Point& p) {
    if (i >= _points.size()) return false;
    _points[i] = {u, p};
    return true;
}

bool SplineData::setSegment(unsigned s, unsigned count, bool closed) {
    if (s >= _segments.size()) return false;
    _segments[s].count = count;
    _segments[s].closed = closed;
    return true;
}

bool SplineData::transform(const mt::Matrix& m) {
    // Through the virtual queries, so a derived spline's own storage is what moves.
    const unsigned points = getLinearPointCount();
    for (unsigned i = 0; i < points; ++i) {
        double u = 0.0;
        mt::Point p;
        if (getLinearPoint(i, u, p)) setLinearPoint(i, u, p * m);
    }
    return true;
}

bool SplineData::circle(double radius, unsigned n) {
    const double pi = 3.14159265358979323846;
    // At least 3 also keeps the division below from meeting zero.
    const unsigned k = n < 3 ? 3 : n;
    if (!init(k, 1)) return false;
    const double step = 1.0 / k;
    for (unsigned j = 0; j < k; ++j) {
        const double u = j * step;
        const double angle = 2.0 * pi * u;
        // With n = 4, j = 1 gives u = 0.25 and the point (radius, 0, 0) up to rounding. The last u
        // is 0.75: the start is not stored twice, and the closed flag marks the joined ends.
        setLinearPoint(j, u, {radius * std::sin(angle), radius * std::cos(angle), 0.0});
    }
    setSegment(0, k, true);
    return finish();
}

}  // namespace sy
