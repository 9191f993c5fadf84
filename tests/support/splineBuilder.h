#pragma once
// Small splines for tests: paths and circles as sy::SplineData (or any editable spline type given
// as the template argument), and LinearSpline, an sy::SplineData whose uniformPosition
// interpolates between the stored points the way a host line does, for tests that need frames
// placed along the path.

#include <cstddef>
#include <utility>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/foundation/splineData.h"

struct SegmentSpec {
    std::vector<std::pair<double, mt::Point>> points;  // (parameter, position)
    bool closed = false;
};

// Fills an editable spline with the segments in order; false when it refuses an edit.
inline bool fillSpline(sy::Spline& target, const std::vector<SegmentSpec>& segments) {
    std::size_t total = 0;
    for (const SegmentSpec& segment : segments) total += segment.points.size();
    if (!target.init(static_cast<unsigned>(total), static_cast<unsigned>(segments.size()))) return false;
    unsigned i = 0;
    for (unsigned s = 0; s < segments.size(); ++s) {
        for (const auto& point : segments[s].points)
            if (!target.setLinearPoint(i++, point.first, point.second)) return false;
        if (!target.setSegment(s, static_cast<unsigned>(segments[s].points.size()), segments[s].closed)) return false;
    }
    return target.finish();
}

template <class S = sy::SplineData>
S makeSpline(const std::vector<SegmentSpec>& segments) {
    S spline;
    fillSpline(spline, segments);
    return spline;
}

// One segment with the parameters i/(n - 1) (0 for a single point), as a spline read from a file.
template <class S = sy::SplineData>
S polyline(const std::vector<mt::Point>& points, bool closed = false) {
    SegmentSpec segment;
    segment.closed = closed;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        segment.points.push_back({n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0, points[i]});
    return makeSpline<S>({segment});
}

// (0, 0, 0), (0, 0, length/2), (0, 0, length) at 0, 0.5, 1: every frame along it is the identity
// rotation.
template <class S = sy::SplineData>
S straightPath(double length = 1.0) {
    return polyline<S>({{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}});
}

// The closed circle of sy::SplineData::circle: n points (at least 3) at k/n in the xy plane,
// from (0, radius, 0) toward +x.
template <class S = sy::SplineData>
S circlePath(double radius, unsigned n) {
    S spline;
    spline.circle(radius, n);
    return spline;
}

// Positions by linear interpolation between the stored points: below the first parameter the
// first point, beyond the last the last point. Frames along the spline go on searching from a
// cursor, so nodes placed at rising parameters cost one pass over the points.
class LinearSpline : public sy::SplineData {
public:
    mt::Point uniformPosition(double u, unsigned s) const override {
        sy::SplineSearch fresh;
        return positionFrom(u, s, fresh);
    }
    mt::Matrix uniformSpaceFrom(double u, unsigned s, bool smooth, sy::SplineCursor& cursor) const override {
        return tangentSpace(tangentFrom(u, s, smooth, cursor.tangent), positionFrom(u, s, cursor.position));
    }

private:
    mt::Point positionFrom(double u, unsigned s, sy::SplineSearch& search) const {
        if (s >= getSegmentCount()) return mt::Point{};
        unsigned first = 0;
        for (unsigned k = 0; k < s; ++k) first += getSegmentPointCount(k);
        const unsigned count = getSegmentPointCount(s);
        if (count == 0) return mt::Point{};
        const unsigned start = static_cast<unsigned>(search.from(s, u, first));
        double uk = 0.0, uPrevious = 0.0;
        mt::Point pk, pPrevious;
        if (start > first && !getLinearPoint(start - 1, uPrevious, pPrevious)) return mt::Point{};
        for (unsigned k = start; k < first + count; ++k) {
            if (!getLinearPoint(k, uk, pk)) return mt::Point{};
            if (u <= uk) {
                search.found(s, u, k);
                if (u == uk || k == first) return pk;
                const double r = (u - uPrevious) / (uk - uPrevious);
                return pPrevious * (1.0 - r) + pk * r;
            }
            uPrevious = uk;
            pPrevious = pk;
        }
        // Beyond the last parameter.
        if (!getLinearPoint(first + count - 1, uk, pk)) return mt::Point{};
        return pk;
    }
};

// A spline that counts how often it was finished (how often a host line would learn of edits).
template <class S = sy::SplineData>
struct FinishCounting : S {
    bool finish() override {
        ++finished;
        return S::finish();
    }
    int finished = 0;
};
