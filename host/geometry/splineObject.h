#pragma once
// SplineObject (OBJECT_SPLINE): a host spline given by its points and, optionally, segment
// records in a TAG_SEGMENT tag (without them all points form one open segment) and tangents in
// a TAG_TANGENT tag. The stand-in evaluates every kind of spline as the poly-line through its
// points; tangents are only kept.

#include "host/geometry/lineObject.h"

class BaseDocument;

enum : LONG {
    // Only kept: the segment records say which segments are closed.
    SPLINEOBJECT_CLOSED = 1002,
};

// The tangents of one spline point: its left and right handle, relative to the point.
struct Tangent {
    Vector vl;
    Vector vr;
};
class BaseThread;

class SplineObject : public PointObject {
public:
    // A spline of pcnt zeroed points of the given kind, without segment records; null when the
    // allocation fails or pcnt is negative.
    static SplineObject* Alloc(LONG pcnt, LONG type);
    static void Free(SplineObject*& op);

    // The kind given to Alloc; the stand-in only keeps it.
    LONG GetSplineType() const { return _splineType; }

    // New sizes: pcnt points (the tangents too, when there are any) and scnt segment records,
    // keeping the existing entries and zeroing new ones; no segment records for scnt 0. False,
    // with nothing changed, on failure or for a negative count.
    Bool ResizeObject(LONG pcnt, LONG scnt);
    // The segment records, lent; null without.
    LONG GetSegmentCount() const;
    const Segment* GetSegmentR() const;
    Segment* GetSegmentW();

    // The spline as a new line object owned by the caller: the same points, the segment records
    // (cut to the points there are; one open segment of all points without records) and the
    // parameters i / (n - 1) within each segment of n points (0 for a single point). The
    // arguments are not used. Null when the allocation fails.
    LineObject* GetLineObject(BaseDocument* doc, Real lod, BaseThread* bt) const;

    // The tangent records (from the TAG_TANGENT tag, made with MakeVariableTag), lent; null
    // without. Nothing makes their count agree with the points: readers check.
    LONG GetTangentCount() const;
    const Tangent* GetTangentR() const;
    Tangent* GetTangentW();

    static SplineObject* standinAlloc(LONG pcnt, LONG type);

protected:
    explicit SplineObject(LONG type) : PointObject(OBJECT_SPLINE), _splineType(type) {}
    BaseObject* cloneSelf() const override;

private:
    LONG _splineType;
};

// obj as a spline object, or null when it is none.
SplineObject* ToSpline(BaseObject* obj);
