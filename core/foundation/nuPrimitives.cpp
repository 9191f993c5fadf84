/*
 * Turns each record into a function point(i, j) for row i and column j, which writeIfWritable
 * passes to writePatch to be called for rows 0 to nv and columns 0 to nu. The round shapes turn
 * about the z axis with the column, while the row moves along height, latitude or radius.
 * Capturing the record by reference is enough, since the points are all asked for before the
 * operator returns.
 */
#include "core/foundation/nuPrimitives.h"

#include <climits>
#include <cmath>

#include "core/foundation/patchWriter.h"

namespace sy {

namespace {


// Counts from which nu + 1 cannot be formed are not written at all.
bool writable(int nu, int nv) { return nu < INT_MAX && nv < INT_MAX; }

// nu + 1 must exist for the patch to be written.
template <class PointAt>
OGeomStream& writeIfWritable(OGeomStream& stream, int nu, int nv, PointAt point) {
    if (writable(nu, nv)) writePatch(stream, nu, nv, point);
    return stream;
}

// Columns 0 and nu are a full turn apart, so the seam is written twice, equal up to rounding. With
// nu = 4, column 1 lies at PI / 2.
double angle(int j, int nu) { return 2.0 * mt::PI * j / nu; }

}  // namespace

OGeomStream& operator<<(OGeomStream& stream, const NuSphere& s) {
    return writeIfWritable(stream, s.nu, s.nv, [&](int i, int j) {
        const double t = angle(j, s.nu);
        // Latitude, from -PI / 2 at row 0 to PI / 2 at row nv: with nv = 4, row 1 gives -PI / 4.
        // The cast keeps i / nv from being an integer division.
        const double p = (static_cast<double>(i) / s.nv - 0.5) * mt::PI;
        return mt::Point{-std::sin(t) * s.radius * std::cos(p), std::cos(t) * s.radius * std::cos(p),
                         s.radius * std::sin(p)};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuCylinder& c) {
    return writeIfWritable(stream, c.nu, c.nv, [&](int i, int j) {
        const double t = angle(j, c.nu);
        return mt::Point{-std::sin(t) * c.radius, std::cos(t) * c.radius,
                         (static_cast<double>(i) / c.nv - 0.5) * c.height};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuCone& c) {
    return writeIfWritable(stream, c.nu, c.nv, [&](int i, int j) {
        const double t = angle(j, c.nu);
        // The full radius lies at the bottom, z = -height / 2; at row nv it is 0, so the whole
        // last row falls on the apex.
        const double q = (1.0 - static_cast<double>(i) / c.nv) * c.radius;
        return mt::Point{-std::sin(t) * q, std::cos(t) * q, (static_cast<double>(i) / c.nv - 0.5) * c.height};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuDisk& d) {
    return writeIfWritable(stream, d.nu, d.nv, [&](int i, int j) {
        const double t = angle(j, d.nu);
        const double q = (1.0 - static_cast<double>(i) / d.nv) * d.radius;
        return mt::Point{-std::sin(t) * q, std::cos(t) * q, d.z};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuPlane& p) {
    return writeIfWritable(stream, p.n, p.n, [&](int i, int j) {
        // x falls with the column while y rises with the row: size 2 and n = 2 give x = 1, 0, -1.
        return mt::Point{p.size * (0.5 - static_cast<double>(j) / p.n),
                         p.size * (static_cast<double>(i) / p.n - 0.5), 0.0};
    });
}

}  // namespace sy
