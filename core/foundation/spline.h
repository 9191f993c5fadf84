#pragma once
// sy::Spline: a poly-line of one or more segments of linear points, each point carrying its own
// parameter. An implementation supplies counts, points and a position at a parameter; tangents,
// frames (z axis along the direction of travel) and nearest points are computed here from those
// queries alone, so overriding a query changes every computation built on it.

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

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
};

// |b - a|.
double magnitude(const mt::Point& a, const mt::Point& b);
// The distance from p to the edge a-b; fraction receives where the nearest point lies along the
// edge (0 at a, 1 at b; 0 for a zero-length edge) and closest that point. Either may be null.
double distancePointLineSegment(const mt::Point& p, const mt::Point& a, const mt::Point& b, double* fraction,
                                mt::Point* closest);

}  // namespace sy
