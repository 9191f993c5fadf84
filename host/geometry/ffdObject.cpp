/*
 * Builds lattice objects and moves points through them. A new lattice gets its settings and a
 * matching regular grid of points together; a later change to either can make them disagree, so
 * the deformation checks both before it indexes the points. It then weighs all lattice points by
 * Bernstein weights per axis, and hands the point back unchanged whenever it cannot or need not
 * deform.
 */
#include "host/geometry/ffdObject.h"

#include <new>
#include <vector>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"
#include "host/standin/ffdObject.h"

namespace {

const LONG DEFAULT_GRID = 3;
const Real DEFAULT_SIZE = 100.0f;
// Grids above this many points per axis are not deformed through (the weights would
// underflow long before, and the work grows with the cube).
const LONG MAX_GRID = 64;

// The Bernstein weights of degree n - 1 at t, into w.
void bernstein(LONG n, double t, std::vector<double>& w) {
    w.assign(static_cast<size_t>(n), 0.0);
    w[0] = 1.0;
    // Each round raises the degree by one in place. Going down from i = d keeps w[i - 1] at the
    // previous degree until it has been used. For n = 3 and t = 0.5 the weights go from 1 to 0.5,
    // 0.5 and then to 0.25, 0.5, 0.25.
    for (LONG d = 1; d < n; ++d) {
        for (LONG i = d; i > 0; --i) w[i] = w[i] * (1.0 - t) + w[i - 1] * t;
        w[0] *= 1.0 - t;
    }
}

}  // namespace

Bool FfdObject::ResizeObject(LONG pcnt) {
    if (pcnt < 0) return false;
    if (standin::allocationFails(standin::AllocKind::RESIZE)) return false;
    VariableTag* points = static_cast<VariableTag*>(GetTag(TAG_POINT));
    // An object without a point tag gets an empty one, so that growing from nothing takes the same
    // path as any other resize.
    if (!points) {
        BaseTag* t = BaseTag::standinMake(TAG_POINT, 0);
        if (!t) return false;
        InsertTag(t);
        points = static_cast<VariableTag*>(t);
    }
    // The step that can fail comes first; the commit runs only once it has succeeded.
    if (!points->standinPrepare(pcnt)) return false;
    points->standinCommit();
    return true;
}

FfdObject* FfdObject::standinAlloc() {
    FfdObject* op = new (std::nothrow) FfdObject();
    if (!op) return nullptr;
    const LONG n = DEFAULT_GRID;
    BaseTag* points = BaseTag::standinMake(TAG_POINT, n * n * n);
    if (!points) {
        delete op;
        return nullptr;
    }
    op->InsertTag(points);
    const Vector size(DEFAULT_SIZE, DEFAULT_SIZE, DEFAULT_SIZE);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetVector(FFDOBJECT_SIZE, size);
    bc->SetLong(FFDOBJECT_SUBX, n);
    bc->SetLong(FFDOBJECT_SUBY, n);
    bc->SetLong(FFDOBJECT_SUBZ, n);
    // With n = 3 there are 27 points, and grid point (1, 2, 0) is stored at 1 + 2 * 3 = 7.
    Vector* p = op->GetPointW();
    for (LONG k = 0; k < n; ++k)
        for (LONG j = 0; j < n; ++j)
            for (LONG i = 0; i < n; ++i) p[i + j * n + k * n * n] = standin::regularLatticePoint(size, n, n, n, i, j, k);
    return op;
}

// Bare on purpose: unlike standinAlloc it adds no point tag and sets no grid or size.
BaseObject* FfdObject::cloneSelf() const { return new (std::nothrow) FfdObject(); }

namespace standin {

Vector regularLatticePoint(const Vector& size, LONG nx, LONG ny, LONG nz, LONG i, LONG j, LONG k) {
    // Spreads the indices evenly from -s / 2 to s / 2: size 100 with 3 points gives -50, 0 and 50.
    // It divides by n - 1, so n must be at least 2.
    auto at = [](Real s, LONG n, LONG index) { return s * (static_cast<Real>(index) / static_cast<Real>(n - 1) - 0.5f); };
    return Vector(at(size.x, nx, i), at(size.y, ny, j), at(size.z, nz, k));
}

Vector ffdDeform(const BaseObject& ffd, const Vector& p) {
    const auto* lattice = dynamic_cast<const PointObject*>(&ffd);
    if (!lattice || ffd.GetType() != OBJECT_FFD) return p;
    const BaseContainer* bc = ffd.GetDataInstance();
    const Vector size = bc->GetVector(FFDOBJECT_SIZE);
    const LONG nx = bc->GetLong(FFDOBJECT_SUBX), ny = bc->GetLong(FFDOBJECT_SUBY), nz = bc->GetLong(FFDOBJECT_SUBZ);
    if (nx < 2 || ny < 2 || nz < 2 || nx > MAX_GRID || ny > MAX_GRID || nz > MAX_GRID) return p;
    // The counts come from the container and the points from a tag, so they must be seen to agree
    // before pts is indexed. The grid limit above keeps the product at 262144 or less, so it
    // cannot overflow.
    if (lattice->GetPointCount() != nx * ny * nz || !lattice->GetPointR()) return p;
    // Written as negated comparisons so that a size that is not a number is refused too, as are
    // the coordinates below.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !(size.z > 0.0f)) return p;
    // Maps the box to 0..1 per axis: with size 100, x = 25 becomes u = 0.75.
    const double u = p.x / size.x + 0.5, v = p.y / size.y + 0.5, w = p.z / size.z + 0.5;
    if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0 && w >= 0.0 && w <= 1.0)) return p;
    std::vector<double> bu, bv, bw;
    bernstein(nx, u, bu);
    bernstein(ny, v, bv);
    bernstein(nz, w, bw);
    const Vector* pts = lattice->GetPointR();
    double x = 0.0, y = 0.0, z = 0.0;
    for (LONG k = 0; k < nz; ++k)
        for (LONG j = 0; j < ny; ++j)
            for (LONG i = 0; i < nx; ++i) {
                // The weights of each axis sum to 1, so the result is a weighted mean of the
                // lattice points and needs no division afterwards.
                const double weight = bu[i] * bv[j] * bw[k];
                const Vector& q = pts[i + j * nx + k * nx * ny];
                x += weight * q.x;
                y += weight * q.y;
                z += weight * q.z;
            }
    return Vector(static_cast<Real>(x), static_cast<Real>(y), static_cast<Real>(z));
}

}  // namespace standin
