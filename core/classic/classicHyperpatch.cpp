#include "core/classic/classicHyperpatch.h"

#include <cmath>

#include "core/foundation/mesh.h"

namespace sy {

namespace {

// The Bernstein basis of degree d (1 to 4), index i: C(d, i) t^i (1 - t)^(d - i).
double Bernstein10(double t) { return 1.0 - t; }
double Bernstein11(double t) { return t; }
double Bernstein20(double t) { return (1.0 - t) * (1.0 - t); }
double Bernstein21(double t) { return 2.0 * t * (1.0 - t); }
double Bernstein22(double t) { return t * t; }
double Bernstein30(double t) { return (1.0 - t) * (1.0 - t) * (1.0 - t); }
double Bernstein31(double t) { return 3.0 * t * (1.0 - t) * (1.0 - t); }
double Bernstein32(double t) { return 3.0 * t * t * (1.0 - t); }
double Bernstein33(double t) { return t * t * t; }
double Bernstein40(double t) { return (1.0 - t) * (1.0 - t) * (1.0 - t) * (1.0 - t); }
double Bernstein41(double t) { return 4.0 * t * (1.0 - t) * (1.0 - t) * (1.0 - t); }
double Bernstein42(double t) { return 6.0 * t * t * (1.0 - t) * (1.0 - t); }
double Bernstein43(double t) { return 4.0 * t * t * t * (1.0 - t); }
double Bernstein44(double t) { return t * t * t * t; }

using Basis = double (*)(double);

// Row d - 1 holds degree d in its cells 0 to d.
const Basis Bernstein[4][5] = {
    {Bernstein10, Bernstein11, nullptr, nullptr, nullptr},
    {Bernstein20, Bernstein21, Bernstein22, nullptr, nullptr},
    {Bernstein30, Bernstein31, Bernstein32, Bernstein33, nullptr},
    {Bernstein40, Bernstein41, Bernstein42, Bernstein43, Bernstein44},
};

const int MAX_SIDE = 5;

// Points per lattice side for a control-point count: 2 to 5, else 0.
int latticeSide(std::size_t count) {
    for (int m = 2; m <= MAX_SIDE; ++m)
        if (count == static_cast<std::size_t>(m * m * m)) return m;
    return 0;
}

// The bounding cube: its centre and its side, the largest extent of the box.
struct Cube {
    mt::Point centre;
    double side = 0.0;
};

Cube boundingCube(const mt::Point& min, const mt::Point& max) {
    Cube cube;
    cube.centre = {(min.x + max.x) * 0.5, (min.y + max.y) * 0.5, (min.z + max.z) * 0.5};
    for (double extent : {max.x - min.x, max.y - min.y, max.z - min.z})
        if (extent > cube.side) cube.side = extent;
    return cube;
}

// The volume at the cube coordinates u. The basis values depend on u alone, so each is taken once
// per point; the sum runs in the lattice order a, b, c as Bc(uz) (Bb(uy) (Ba(ux) P)).
mt::Point volumePoint(const std::vector<mt::Point>& lattice, int m, const mt::Point& u) {
    const Basis* basis = Bernstein[m - 2];
    double bx[MAX_SIDE], by[MAX_SIDE], bz[MAX_SIDE];
    for (int i = 0; i < m; ++i) {
        bx[i] = basis[i](u.x);
        by[i] = basis[i](u.y);
        bz[i] = basis[i](u.z);
    }
    mt::Point acc{0.0, 0.0, 0.0};
    for (int a = 0; a < m; ++a)
        for (int b = 0; b < m; ++b)
            for (int c = 0; c < m; ++c) {
                const mt::Point& p = lattice[a + b * m + c * m * m];
                acc = acc + bz[c] * (by[b] * (bx[a] * p));
            }
    return acc;
}

}  // namespace

bool ClassicHyperpatch::init(ParameterSet& params, double unit) { return ClassicSimple::init(params, unit); }

std::string ClassicHyperpatch::type() const { return "ClassicHyperpatch"; }

int ClassicHyperpatch::isDeformer() const { return DEFORM_MESH; }

bool ClassicHyperpatch::deform(const ParameterSet&, EditableMesh& mesh) const {
    mt::Point min, max;
    if (!mesh.getBound(min, max)) return false;
    const Cube cube = boundingCube(min, max);
    if (std::fabs(cube.side) < 1e-8) return false;
    const int m = latticeSide(patchPoints.size());
    if (m == 0) return false;
    const double k = 1.0 / cube.side;
    const double L = cube.side;
    const mt::Point& o = cube.centre;
    for (unsigned int p = 0; p < mesh.getPointCount(); ++p) {
        const mt::Point q = mesh.getPoint(p);
        const mt::Point u{(q.x - o.x) * k + 0.5, (q.y - o.y) * k + 0.5, (q.z - o.z) * k + 0.5};
        const mt::Point acc = volumePoint(patchPoints, m, u);
        mesh.setPoint(p, {(acc.x - 0.5) * L + o.x, (acc.y - 0.5) * L + o.y, (acc.z - 0.5) * L + o.z});
    }
    return true;
}

}  // namespace sy
