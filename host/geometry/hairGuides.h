#pragma once
// HairGuides: a set of hair guides, each segments + 1 points stored guide after guide, and a
// root record per guide telling where on the hair object's surface the guide grows. A set
// given to a hair object (HairObject::SetGuides) belongs to it; the root data is read from
// that hair object's surface.

#include <memory>

#include "host/values/vector.h"

class HairObject;

enum : LONG {
    HAIR_ROOT_TYPE_POLY = 2,  // a root on a polygon of the surface at (s, t)

    // The most points a guide set holds; more is refused like an exhausted memory.
    HAIR_GUIDES_MAX_POINTS = 1 << 27,
};

struct HairRootData {
    HairRootData() = default;
    HairRootData(LONG poly, LONG rootType, Real ps, Real pt, const Vector& pp, const Vector& pn)
        : polygon(poly), type(rootType), s(ps), t(pt), p(pp), n(pn) {}
    LONG polygon = 0;
    LONG type = 0;
    // On a quadrangle a, b, c, d the point (1-s)(1-t)a + s(1-t)b + st c + (1-s)t d; on a
    // triangle a + s(b - a) + t(c - a).
    Real s = 0.0f, t = 0.0f;
    Vector p, n;  // kept as given
};

class HairGuides {
public:
    // count guides of segments + 1 zeroed points each, with zeroed roots; null for a
    // negative count or segments, more than HAIR_GUIDES_MAX_POINTS points, or a failed
    // allocation (failure kind GUIDES).
    static HairGuides* Alloc(LONG count, LONG segments);
    static void Free(HairGuides*& guides);

    LONG GetCount() const { return _count; }
    LONG GetSegmentCount() const { return _segments; }
    // GetCount() * (GetSegmentCount() + 1) points, guide after guide; null for an empty set.
    Vector* GetPoints() { return _points.get(); }
    const Vector* GetPoints() const { return _points.get(); }

    // Ignored for an index outside the guides; flag is not used.
    void SetRoot(LONG index, const HairRootData& root, Bool flag);
    // A zeroed record outside the guides.
    HairRootData GetRoot(LONG index) const;
    // The surface point and unit normal of a guide's root, in the hair object's space: a
    // polygon root on the polygon object its hair object grows on. Zero vectors when the
    // guides belong to no hair object, it grows on no polygon object, or the root names a
    // polygon or points the surface does not have. a, b and c are not used.
    void GetRootData(LONG index, Vector* point, Vector* normal, LONG a, LONG b, LONG c) const;

    // The hair object holding the set (set by SetGuides), or null.
    HairObject* standinOwner() const { return _owner; }
    void standinSetOwner(HairObject* owner) { _owner = owner; }

private:
    HairGuides() = default;
    LONG _count = 0;
    LONG _segments = 0;
    std::unique_ptr<Vector[]> _points;
    std::unique_ptr<HairRootData[]> _roots;
    HairObject* _owner = nullptr;
};
