#include "core/foundation/nuPrimitives.h"

#include <climits>
#include <cmath>

namespace sy {

namespace {

const double PI = 3.14159265358979323846;

// Counts from which nu + 1 cannot be formed are not written at all.
bool writable(int nu, int nv) { return nu < INT_MAX && nv < INT_MAX; }

// Count, order 2, knots 0, 0, 1, ..., n, n, then the bounds 0 and n.
void writeDirection(OGeomStream& stream, int n) {
    stream << n + 1 << 2;
    stream << '[' << 0;
    for (int k = 0; k <= n; ++k) stream << k;
    stream << n << ']';
    stream << 0 << n;
}

// The header of the patch, then the point list filled by point(i, j).
template <class PointAt>
OGeomStream& writePatch(OGeomStream& stream, int nu, int nv, PointAt point) {
    if (!writable(nu, nv)) return stream;
    stream << GE_PATCH;
    writeDirection(stream, nu);
    writeDirection(stream, nv);
    stream << GE_TOKEN_POSITION << '[';
    for (int i = 0; i <= nv; ++i)
        for (int j = 0; j <= nu; ++j) stream << point(i, j);
    stream << ']';
    return stream;
}

double angle(int j, int nu) { return 2.0 * PI * j / nu; }

}  // namespace

OGeomStream& operator<<(OGeomStream& stream, const NuSphere& s) {
    return writePatch(stream, s.nu, s.nv, [&](int i, int j) {
        const double t = angle(j, s.nu);
        const double p = (static_cast<double>(i) / s.nv - 0.5) * PI;
        return mt::Point{-std::sin(t) * s.radius * std::cos(p), std::cos(t) * s.radius * std::cos(p),
                         s.radius * std::sin(p)};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuCylinder& c) {
    return writePatch(stream, c.nu, c.nv, [&](int i, int j) {
        const double t = angle(j, c.nu);
        return mt::Point{-std::sin(t) * c.radius, std::cos(t) * c.radius,
                         (static_cast<double>(i) / c.nv - 0.5) * c.height};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuCone& c) {
    return writePatch(stream, c.nu, c.nv, [&](int i, int j) {
        const double t = angle(j, c.nu);
        const double q = (1.0 - static_cast<double>(i) / c.nv) * c.radius;
        return mt::Point{-std::sin(t) * q, std::cos(t) * q, (static_cast<double>(i) / c.nv - 0.5) * c.height};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuDisk& d) {
    return writePatch(stream, d.nu, d.nv, [&](int i, int j) {
        const double t = angle(j, d.nu);
        const double q = (1.0 - static_cast<double>(i) / d.nv) * d.radius;
        return mt::Point{-std::sin(t) * q, std::cos(t) * q, d.z};
    });
}

OGeomStream& operator<<(OGeomStream& stream, const NuPlane& p) {
    return writePatch(stream, p.n, p.n, [&](int i, int j) {
        return mt::Point{p.size * (0.5 - static_cast<double>(j) / p.n),
                         p.size * (static_cast<double>(i) / p.n - 0.5), 0.0};
    });
}

}  // namespace sy
