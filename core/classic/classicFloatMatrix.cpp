#include "core/classic/classicFloatMatrix.h"

#include <cmath>
#include <cstring>

const float TSF_Identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
const float matrixh_Identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
const float TSF_Null[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
const float vector3D_Null[3] = {0, 0, 0};
const float vector3D_X[3] = {1, 0, 0};
const float vector3D_Y[3] = {0, 1, 0};
const float vector3D_Z[3] = {0, 0, 1};
const float matrix3D_Identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

namespace {

// Per thread: the host may evaluate on several threads, and one thread sees exactly the
// sequence of results it would see alone.
thread_local sy::ClassicScratch scratch;

// The indices 0 to 3 without the one numbered by the row.
const int OTHERS[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};

// The determinant of the 3x3 minor of m without the given row and column, in single precision.
float minor3(const float (*m)[4], int row, int column) {
    const int* r = OTHERS[row];
    const int* c = OTHERS[column];
    auto e = [&](int i, int j) { return m[r[i]][c[j]]; };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// frame = R * frame, R the identity with rows i and j replaced by (c, -s) and (s, c) in the
// columns i and j.
void premultiplyPlaneRotation(float (&frame)[4][4], int i, int j, float c, float s) {
    float rotation[4][4];
    std::memcpy(rotation, TSF_Identity, sizeof rotation);
    rotation[i][i] = c;
    rotation[i][j] = -s;
    rotation[j][i] = s;
    rotation[j][j] = c;
    mult_matrixh(frame, frame, rotation);
}

}  // namespace

namespace sy {

const ClassicScratch& classicScratch() { return scratch; }

void toFloatMatrix(const mt::Matrix& m, float (&f)[4][4]) {
    for (int k = 0; k < 16; ++k) f[k / 4][k % 4] = static_cast<float>(m.m[k]);
}

mt::Matrix toDoubleMatrix(const float (&f)[4][4]) {
    mt::Matrix m;
    for (int k = 0; k < 16; ++k) m.m[k] = f[k / 4][k % 4];
    return m;
}

void classicBaseTurnToGlobalPoint3DWithMatrix(float (&frame)[4][4], const float (*reference)[4],
                                              const float* point) {
    float inverse[4][4];
    inverse_matrixh(inverse, reference);
    float q[3];
    matrixh_mult_vector3D(q, inverse, point);

    const float l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    if (!(l > 0.0f)) return;  // no direction to turn toward
    const float r = std::sqrt(q[1] * q[1] + q[2] * q[2]);
    const float origin[3] = {frame[3][0], frame[3][1], frame[3][2]};

    if (r != 0.0f) {
        // About x, taking the local z axis into the plane of x and q.
        const double ir = 1.0 / r;
        const float c = static_cast<float>(q[2] * ir), s = static_cast<float>(q[1] * ir);
        premultiplyPlaneRotation(frame, 1, 2, c, s);
        q[2] = q[1] * s + q[2] * c;
        q[1] = 0.0f;
    }

    // About y, taking it onto q.
    const double il = 1.0 / l;
    premultiplyPlaneRotation(frame, 0, 2, static_cast<float>(q[2] * il), static_cast<float>(q[0] * il));

    for (int i = 0; i < 3; ++i) frame[i][3] = 0.0f;
    frame[3][0] = origin[0];
    frame[3][1] = origin[1];
    frame[3][2] = origin[2];
    frame[3][3] = 1.0f;
}

}  // namespace sy

const float* matrixh_mult_vector3D(float* out, const float (*m)[4], const float* v) {
    float h[4];
    for (int j = 0; j < 4; ++j) h[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + m[3][j];
    std::memcpy(scratch.result3Dh, h, sizeof h);
    const float w = h[3];
    if (w != 1.0f && std::fabs(static_cast<double>(w)) >= 1e-8) {
        const float r = 1.0f / w;
        for (int j = 0; j < 3; ++j) out[j] = h[j] * r;
    } else {
        for (int j = 0; j < 3; ++j) out[j] = h[j];
    }
    return scratch.result3Dh;
}

const float* matrix3h_rotate_vector3D(float* out, const float (*m)[4], const float* v) {
    float o[3];
    for (int j = 0; j < 3; ++j) o[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j];
    std::memcpy(out, o, sizeof o);
    std::memcpy(scratch.res, o, sizeof o);
    return scratch.res;
}

const float* matrix3h_mult_vector3D(float* out, const float (*m)[4], const float* v) {
    float o[3];
    for (int j = 0; j < 3; ++j) o[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + m[3][j];
    std::memcpy(out, o, sizeof o);
    std::memcpy(scratch.result, o, sizeof o);
    return scratch.result;
}

void inverse_matrixh(float (*dst)[4], const float (*src)[4]) {
    const float d = src[0][0] * (src[1][1] * src[2][2] - src[1][2] * src[2][1]) -
                    src[0][1] * (src[1][0] * src[2][2] - src[1][2] * src[2][0]) +
                    src[0][2] * (src[1][0] * src[2][1] - src[1][1] * src[2][0]);
    // A singular block has no inverse; the identity, as the double inverse answers.
    if (d == 0.0f || std::isnan(d)) {
        std::memcpy(dst, matrixh_Identity, sizeof matrixh_Identity);
        return;
    }
    const double r = 1.0 / d;
    float inverse[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const float minor = minor3(src, j, i);
            const float cofactor = (i + j) % 2 == 0 ? minor : -minor;
            inverse[i][j] = static_cast<float>(cofactor * r);
        }
    std::memcpy(dst, inverse, sizeof inverse);
}

void mult_matrixh(float (*dst)[4], const float (*a)[4], const float (*b)[4]) {
    float product[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            product[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j] + b[i][3] * a[3][j];
    std::memcpy(dst, product, sizeof product);
}

bool normalize_vector3D(float* v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    scratch.length = len;
    if (!(len >= 1e-8)) return false;
    const double r = 1.0 / len;
    for (int j = 0; j < 3; ++j) v[j] = static_cast<float>(v[j] * r);
    return true;
}
