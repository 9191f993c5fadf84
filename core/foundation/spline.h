#pragma once
// sy::Spline: a poly-line of one or more segments of linear points, each point carrying its own
// parameter. An implementation supplies counts, points and a position at a parameter; tangents,
// frames (z axis along the direction of travel) and nearest points are computed here from those
// queries alone, so overriding a query changes every computation built on it.

#include <cstdint>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// Where a search along a segment for a parameter ended: the first point whose parameter is at
// or beyond it. A later search in the same segment for a parameter no smaller can start there
// and find the same point, whatever order the parameters come in, so a walk at rising
// parameters (nodes along a path) costs one pass over the path, not a pass per query.
struct SplineSearch {
    bool valid = false;
    unsigned segment = 0;
    double u = 0.0;
    std::uint64_t index = 0;

    // Where a search for u in segment s may start: `start` when nothing here is known.
    std::uint64_t from(unsigned s, double at, std::uint64_t start) const {
        return valid && segment == s && at >= u && index > start ? index : start;
    }
    void found(unsigned s, double at, std::uint64_t k) {
        valid = true;
        segment = s;
        u = at;
        index = k;
    }
};

// The searches of one walk along one spline: the tangent's and the position's (which may read
// different points). Belongs to a single walk over an unchanging spline.
struct SplineCursor {
    SplineSearch tangent;
    SplineSearch position;
};

class Spline {
public:
    virtual ~Spline() = default;

    // Non-null exactly when the spline has linear points.
    virtual operator void*() const;
    virtual bool operator!() const;

    virtual unsigned getSegmentCount() const = 0;
    // 0 and false for a segment beyond the last.
    virtual unsigned getSegmentPointCount(unsigned s) const = 0;
    virtual bool isSegmentClosed(unsigned s) const = 0;
    virtual mt::Point uniformPosition(double u, unsigned s) const = 0;
    // Not normalised; the zero vector where the segment gives no edge at u.
    virtual mt::Vector uniformTangent(double u, unsigned s, bool smooth) const;
    // The smallest rotation taking +z onto the tangent, placed at uniformPosition(u, s).
    virtual mt::Matrix uniformSpace(double u, unsigned s, bool smooth) const;
    // A frame along the tangent that keeps the roll of the given previous frame.
    virtual mt::Matrix uniformSpace(double u, const mt::Matrix& reference, unsigned s, bool smooth) const;
    // uniformSpace(u, s, smooth), its searches going on from where the cursor's ended. The
    // default ignores the cursor; a spline whose uniformSpace is this class's own and whose
    // position search can go on from a cursor answers the same frames in one pass.
    virtual mt::Matrix uniformSpaceFrom(double u, unsigned s, bool smooth, SplineCursor& cursor) const;

    virtual unsigned getLinearPointCount() const;
    // False for an index beyond the last point; u and p are then unchanged.
    virtual bool getLinearPoint(unsigned i, double& u, mt::Point& p) const;
    virtual bool getLinearTangent(unsigned i, double& u, mt::Vector& t) const;
    virtual bool getLinearSpace(unsigned i, double& u, mt::Matrix& m) const;
    virtual bool getLinearSpace(unsigned i, const mt::Matrix& reference, double& u, mt::Matrix& m) const;
    // The segment and parameter of the point nearest p; false (s, u unchanged) without an edge.
    virtual bool getClosestPointOnSpline(const mt::Point& p, unsigned& s, double& u) const;

    virtual bool isEditable() const = 0;
    // Editing, in this order: init, setLinearPoint and setSegment for every entry, finish.
    virtual bool init(unsigned points, unsigned segments);
    virtual bool finish();
    virtual bool setLinearPoint(unsigned i, double u, const mt::Point& p);
    virtual bool setSegment(unsigned s, unsigned count, bool closed);

    // Copies any spline into this one through the editing operations; false when this one
    // refuses init.
    bool copyFrom(const Spline& source);

protected:
    // This class's uniformTangent, its search going on from `search` and recording where it ended.
    mt::Vector tangentFrom(double u, unsigned s, bool smooth, SplineSearch& search) const;
    // This class's uniformSpace for a tangent and a position found already.
    static mt::Matrix tangentSpace(const mt::Vector& tangent, const mt::Point& position);
};

// |b - a|.
double magnitude(const mt::Point& a, const mt::Point& b);
// The distance from p to the edge a-b; fraction receives where the nearest point lies along the
// edge (0 at a, 1 at b; 0 for a zero-length edge) and closest that point. Either may be null.
double distancePointLineSegment(const mt::Point& p, const mt::Point& a, const mt::Point& b, double* fraction,
                                mt::Point* closest);

}  // namespace sy
