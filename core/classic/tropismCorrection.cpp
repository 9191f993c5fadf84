#include "core/classic/tropismCorrection.h"

#include <cmath>
#include <cstring>

#include "core/classic/classicFloatMatrix.h"

namespace sy {

namespace {

const double HALF_PI = mt::PI / 2.0;

// Which axis of the frame is turned, as the pre-turn P that brings it into Q's z row and the
// post-turn that maps the correction back into the frame's own axes.
struct AxisTurn {
    mt::Matrix pre, post;
    bool turned;  // false for the z axis: no pre-turn, no post-turn
};

// Simple: +x by Ry(pi/2), -y by Rx(pi/2); deformation: the opposite angles (-x and +y).
AxisTurn axisTurn(unsigned short axis, double angle) {
    if (axis == 0) return {mt::rotationY(angle), mt::rotationY(-angle), true};
    if (axis == 1) return {mt::rotationX(angle), mt::rotationX(-angle), true};
    return {mt::Matrix(), mt::Matrix(), false};
}

// The frame pre-turned: Pf as floats and Q = Pf * F.
struct PreTurned {
    float pf[4][4];
    float q[4][4];
};

PreTurned preTurn(const AxisTurn& turn, const mt::Matrix& frame) {
    PreTurned p;
    toFloatMatrix(turn.pre, p.pf);
    float f[4][4];
    toFloatMatrix(frame, f);
    mult_matrixh(p.q, f, p.pf);
    return p;
}

// Turns Pf so that the z row of Pf * F points from Q's origin along the direction d (a zero d
// leaves Pf the pre-turn), and answers the widened, post-turned correction.
mt::Matrix turnToward(PreTurned& p, float (&d)[3], const AxisTurn& turn) {
    if (d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f) {
        normalize_vector3D(d);
        const float target[3] = {p.q[3][0] + d[0], p.q[3][1] + d[1], p.q[3][2] + d[2]};
        classicBaseTurnToGlobalPoint3DWithMatrix(p.pf, p.q, target);
    }
    const mt::Matrix m = toDoubleMatrix(p.pf);
    return turn.turned ? turn.post * m : m;
}

}  // namespace

mt::Matrix applySimpleTropism(const mt::Matrix& frame, unsigned short axis, double strength, unsigned short mode) {
    if (std::fabs(strength) < 1e-8) return mt::Matrix();
    const AxisTurn turn = axisTurn(axis, HALF_PI);
    PreTurned p = preTurn(turn, frame);

    float d[3] = {p.q[2][0], p.q[2][1], p.q[2][2]};
    normalize_vector3D(d);
    float g[3];
    std::memcpy(g, vector3D_Z, sizeof g);
    double w = strength;
    if (strength < 0.0) {
        for (float& c : g) c = -c;
        w = -strength;
    }

    if (mode == 1) {
        // Rows 0 to 3 of Q exist; a larger selector takes the turned axis's own row.
        const int row = axis > 3 ? 2 : axis;
        float a[3] = {p.q[row][0], p.q[row][1], p.q[row][2]};
        normalize_vector3D(a);
        const float along = (a[0] * g[0] + a[1] * g[1] + a[2] * g[2]) / std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
        for (int j = 0; j < 3; ++j) g[j] = g[j] - static_cast<float>(static_cast<double>(a[j]) * along);
        normalize_vector3D(g);
    }

    const double rest = 1.0 - w;
    float v[3];
    for (int j = 0; j < 3; ++j) v[j] = static_cast<float>(g[j] * w) + static_cast<float>(d[j] * rest);
    return turnToward(p, v, turn);
}

mt::Matrix applyDeformationTropism(const mt::Matrix& frame, mt::Matrix, unsigned short axis, double strength,
                                   unsigned short, double scale) {
    if (std::fabs(strength) < 1e-8) return mt::Matrix();
    const AxisTurn turn = axisTurn(axis, -HALF_PI);
    PreTurned p = preTurn(turn, frame);

    float d[3];
    matrixh_mult_vector3D(d, p.q, vector3D_Z);
    for (int j = 0; j < 3; ++j) d[j] = d[j] - p.q[3][j];
    normalize_vector3D(d);

    const double k = strength > 0.0 ? 2.0 * scale * strength : 0.15 * scale * strength;
    for (int j = 0; j < 3; ++j) d[j] = d[j] + static_cast<float>(vector3D_Z[j] * k);
    return turnToward(p, d, turn);
}

}  // namespace sy
