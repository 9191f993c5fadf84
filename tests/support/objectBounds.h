#pragma once
// The points of every polygon object in a hierarchy, in world space, and their bounds: what a
// test of a generator's result compares with hand-computed placements.

#include <algorithm>
#include <limits>

#include "host/geometry/polygonObject.h"
#include "host/nodes/baseObject.h"

struct ObjectBounds {
    Vector min{std::numeric_limits<Real>::max(), std::numeric_limits<Real>::max(), std::numeric_limits<Real>::max()};
    Vector max{-std::numeric_limits<Real>::max(), -std::numeric_limits<Real>::max(), -std::numeric_limits<Real>::max()};
    LONG points = 0;
    LONG polygons = 0;

    void add(const Vector& p) {
        min = Vector(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Vector(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
};

// Adds op's own points, op standing at mg.
inline void addOwnBounds(const BaseObject* op, const Matrix& mg, ObjectBounds& bounds) {
    if (const PolygonObject* poly = dynamic_cast<const PolygonObject*>(op)) {
        const Vector* p = poly->GetPointR();
        for (LONG i = 0; i < poly->GetPointCount(); ++i) bounds.add(mg * p[i]);
        bounds.points += poly->GetPointCount();
        bounds.polygons += poly->GetPolygonCount();
    }
}

// Adds op (placed by parentMg), its siblings after it and everything below them.
inline void addBounds(const BaseObject* op, const Matrix& parentMg, ObjectBounds& bounds) {
    for (; op; op = op->GetNext()) {
        const Matrix mg = parentMg * op->GetMl();
        addOwnBounds(op, mg, bounds);
        addBounds(op->GetDown(), mg, bounds);
    }
}

// The bounds of op's hierarchy (op alone, not its siblings) as if op stood at parentMg.
inline ObjectBounds boundsOf(const BaseObject* op, const Matrix& parentMg = Matrix()) {
    ObjectBounds bounds;
    if (!op) return bounds;
    const Matrix mg = parentMg * op->GetMl();
    addOwnBounds(op, mg, bounds);
    addBounds(op->GetDown(), mg, bounds);
    return bounds;
}
