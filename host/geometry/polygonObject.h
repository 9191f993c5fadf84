#pragma once
// PointObject and PolygonObject (OBJECT_POLYGON). The points live in the object's TAG_POINT
// tag and the polygons in its TAG_POLYGON tag, so the counts are those tags' counts.

#include "host/nodes/baseObject.h"
#include "host/values/vector.h"

// A polygon's four point indices; a triangle has c == d.
struct CPolygon {
    CPolygon() = default;
    CPolygon(LONG pa, LONG pb, LONG pc) : a(pa), b(pb), c(pc), d(pc) {}
    CPolygon(LONG pa, LONG pb, LONG pc, LONG pd) : a(pa), b(pb), c(pc), d(pd) {}
    LONG a = 0, b = 0, c = 0, d = 0;
};

class PointObject : public BaseObject {
public:
    LONG GetPointCount() const;
    // The points, lent; null when there are none.
    const Vector* GetPointR() const;
    Vector* GetPointW();

protected:
    explicit PointObject(LONG type) : BaseObject(type) {}
    LONG standinPointCount() const override { return GetPointCount(); }
};

class PolygonObject : public PointObject {
public:
    // A polygon object of pcnt zeroed points and vcnt zeroed polygons, with no other tags;
    // null when the allocation fails or a count is negative.
    static PolygonObject* Alloc(LONG pcnt, LONG vcnt);
    static void Free(PolygonObject*& op);

    LONG GetPolygonCount() const;
    const CPolygon* GetPolygonR() const;
    CPolygon* GetPolygonW();

    // New sizes, keeping the existing entries and zeroing new ones. Every UVW tag of the
    // object is resized with the polygons. False, with nothing changed, on failure or for a
    // negative count.
    Bool ResizeObject(LONG pcnt, LONG vcnt);

    static PolygonObject* standinAlloc(LONG pcnt, LONG vcnt);

protected:
    PolygonObject() : PointObject(OBJECT_POLYGON) {}
    BaseObject* cloneSelf() const override;
    LONG standinPolygonCount() const override { return GetPolygonCount(); }
};

// obj as a polygon object, or null when it is none.
PolygonObject* ToPoly(BaseObject* obj);
