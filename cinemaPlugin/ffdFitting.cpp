/*
 * Fills a lattice's points from a cubic patch and fits lattices around the children they deform.
 * Filling leaves the regular grid as a unit box centred on the origin; fitting multiplies the
 * points by the children's largest extent, so it expects points still at unit scale. The fit
 * measures converted copies of the children, then recentres the lattice and offsets the children's
 * matrices to match.
 */
#include "cinemaPlugin/ffdFitting.h"

#include <algorithm>

#include "cinemaPlugin/axisConversion.h"
#include "host/geometry/modelingCommand.h"

namespace {

const Real FIT_MARGIN = 0.0001f;
const Real NO_BOUND = 1e38f;

// The regular point of grid place (i, j, k) in the unit box around the origin.
Vector regularPoint(LONG b, LONG i, LONG j, LONG k) {
    // b must be at least 2, which latticeGridSize ensures. For b = 4 the step is 1/3 and
    // coordinates run from -0.5 to 0.5.
    const Real step = 1.0f / static_cast<Real>(b - 1);
    return Vector(i * step - 0.5f, j * step - 0.5f, k * step - 0.5f);
}

// The bounds of the current state of ffd's children in its space; false when a conversion failed.
bool measureChildren(BaseDocument* doc, BaseObject* ffd, Vector& min, Vector& max) {
    for (BaseObject* child = ffd->GetDown(); child; child = child->GetNext()) {
        ModelingCommandData cd;
        cd.doc = doc;
        cd.op = child;
        if (!SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, cd) || !cd.result) return false;
        // The converted object carries the child's matrix relative to the lattice.
        FindPolygonHierarchyBound(cd.result, Matrix(), min, max);
        // The converted copy is needed only for its bounds and is freed before the next child is
        // converted.
        BaseObject::Free(cd.result);
    }
    return true;
}

bool fitOne(BaseDocument* doc, BaseObject* ffd) {
    // Inverted bounds stand for empty: the first point measured replaces both, and if none is
    // found min stays above max and the lattice is left unchanged.
    Vector min(NO_BOUND, NO_BOUND, NO_BOUND), max(-NO_BOUND, -NO_BOUND, -NO_BOUND);
    if (!measureChildren(doc, ffd, min, max)) return false;
    if (min.x > max.x || min.y > max.y || min.z > max.z) return true;
    if (min.x == max.x && min.y == max.y && min.z == max.z) return true;
    min = min - Vector(FIT_MARGIN, FIT_MARGIN, FIT_MARGIN);
    max = max + Vector(FIT_MARGIN, FIT_MARGIN, FIT_MARGIN);
    const Vector extent = max - min;
    // The lattice stays a cube: extents of 10, 4 and 2 give a side of 10 on every axis.
    const Real h = std::max(extent.x, std::max(extent.y, extent.z));
    BaseContainer* bc = ffd->GetDataInstance();
    bc->SetVector(FFDOBJECT_SIZE, Vector(h, h, h));
    if (auto* lattice = dynamic_cast<PointObject*>(ffd)) {
        const LONG n = bc->GetLong(FFDOBJECT_SUBX);
        // 1290 is the largest n whose cube fits a 32-bit LONG (2,146,689,000); the point count
        // also caps the loop, so it stays inside the array.
        const LONG count = std::min<LONG>(lattice->GetPointCount(), n > 0 && n <= 1290 ? n * n * n : 0);
        Vector* p = lattice->GetPointW();
        for (LONG i = 0; p && i < count; ++i) p[i] = p[i] * h;
    }
    ffd->Message(MSG_UPDATE);
    // The centre is in the lattice's space; the lattice moves there in its parent, and what
    // it deforms moves back by as much, so that it stays where it was.
    const Vector centre = min + extent * 0.5f;
    const Matrix before = ffd->GetMl();
    Matrix after = before;
    after.off = before * centre;
    ffd->SetMl(after);
    // Solves after * new = before * old for a child. With before the identity and centre (5, 0,
    // 0), keep shifts children by -5 in x.
    const Matrix keep = !after * before;
    for (BaseObject* child = ffd->GetDown(); child; child = child->GetNext()) child->SetMl(keep * child->GetMl());
    return true;
}

}  // namespace

LONG latticeGridSize(size_t count) {
    switch (count) {
        case 8:
            return 2;
        case 27:
            return 3;
        case 64:
            return 4;
        case 125:
            return 5;
        default:
            // Any other count gets a grid of 4; fillLattice takes regular points for places beyond
            // the patch's end.
            return 4;
    }
}

bool fillLattice(PointObject& ffd, const std::vector<mt::Point>& patch) {
    auto* lattice = dynamic_cast<FfdObject*>(&ffd);
    const LONG b = latticeGridSize(patch.size());
    BaseContainer* bc = ffd.GetDataInstance();
    bc->SetLong(FFDOBJECT_SUBX, b);
    bc->SetLong(FFDOBJECT_SUBY, b);
    bc->SetLong(FFDOBJECT_SUBZ, b);
    bc->SetVector(FFDOBJECT_SIZE, Vector(1.0f, 1.0f, 1.0f));
    // The container already holds the new grid settings when this fails.
    if (!lattice || !lattice->ResizeObject(b * b * b)) return false;
    ffd.Message(MSG_UPDATE);
    Vector* p = ffd.GetPointW();
    if (!p) return false;
    for (LONG w = 0; w < b; ++w)
        for (LONG v = 0; v < b; ++v)
            for (LONG u = 0; u < b; ++u) {
                // Host y is the patch's third index and core z, host z its second and core y.
                const size_t source = static_cast<size_t>(u + w * b + v * b * b);
                // With b = 4 and (u, v, w) = (1, 2, 3), patch point 45 goes to lattice point 57.
                p[u + v * b + w * b * b] = source < patch.size()
                                               ? SylvoToC4d(patch[source], 1) - Vector(0.5f, 0.5f, 0.5f)
                                               : regularPoint(b, u, v, w);
            }
    ffd.Message(MSG_POINTS_CHANGED);
    ffd.Message(MSG_UPDATE);
    return true;
}

// Only widens min and max, so the caller must seed them. Objects that are not polygon objects
// still contribute their matrix to their children.
bool FindPolygonHierarchyBound(BaseObject* object, const Matrix& toFfd, Vector& min, Vector& max) {
    if (!object) return false;
    const Matrix m = toFfd * object->GetMl();
    if (object->GetType() == OBJECT_POLYGON) {
        const auto* poly = static_cast<const PolygonObject*>(object);
        const Vector* points = poly->GetPointR();
        for (LONG i = 0; points && i < poly->GetPointCount(); ++i) {
            const Vector q = m * points[i];
            min = Vector(std::min(min.x, q.x), std::min(min.y, q.y), std::min(min.z, q.z));
            max = Vector(std::max(max.x, q.x), std::max(max.y, q.y), std::max(max.z, q.z));
        }
    }
    for (BaseObject* child = object->GetDown(); child; child = child->GetNext())
        FindPolygonHierarchyBound(child, m, min, max);
    return true;
}

bool scaleFfdsToBounds(BaseDocument* doc, BaseObject* object) {
    if (!doc || !object) return false;
    // Inner lattices are fitted first, so an outer one measures their fitted state. Their results
    // are dropped: the return value speaks for object alone.
    for (BaseObject* child = object->GetDown(); child; child = child->GetNext()) scaleFfdsToBounds(doc, child);
    if (object->GetType() != OBJECT_FFD) return true;
    return fitOne(doc, object);
}
