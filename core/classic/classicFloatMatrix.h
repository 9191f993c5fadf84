#pragma once
// The single-precision 4x4 matrix and 3-vector routines the classic models turn their frames
// with. Float matrices are stored row by row with points as row vectors (p' = p * M), the same
// convention as mt::BaseMatrix: rows 0 to 2 are a frame's axes, row 3 its origin. Each routine
// that has a result buffer keeps its last result there; the buffers are per thread.

#include "core/foundation/baseMatrix.h"

namespace sy {

// Element by element between the core's double matrices and float matrices.
void toFloatMatrix(const mt::Matrix& m, float (&f)[4][4]);
mt::Matrix toDoubleMatrix(const float (&f)[4][4]);

// The last result of each buffered routine on the calling thread (all zero until then).
struct ClassicScratch {
    float result3Dh[4] = {0, 0, 0, 0};  // matrixh_mult_vector3D: the product before the divide
    float res[3] = {0, 0, 0};           // matrix3h_rotate_vector3D
    float result[3] = {0, 0, 0};        // matrix3h_mult_vector3D
    double length = 0.0;                // normalize_vector3D: the length it found
};
const ClassicScratch& classicScratch();

// Turns frame about its origin so that reference, turned the same way, has its z axis toward
// point, given in the space reference maps into: reference is the frame itself (a point in the
// frame's parent space) or the frame's world form, frame times its parent's world matrix (a world
// point). The origin row stays; the last column becomes (0, 0, 0, 1). A point at reference's
// origin gives no direction and leaves the frame as it is.
void classicBaseTurnToGlobalPoint3DWithMatrix(float (&frame)[4][4], const float (*reference)[4],
                                              const float* point);

}  // namespace sy

extern const float TSF_Identity[4][4];
extern const float matrixh_Identity[4][4];
extern const float TSF_Null[4][4];
extern const float vector3D_Null[3];
extern const float vector3D_X[3];
extern const float vector3D_Y[3];
extern const float vector3D_Z[3];
extern const float matrix3D_Identity[3][3];

// v as a homogeneous point: out is divided by w unless w is 1 or below 1e-8 in magnitude.
// Answers the undivided product (x, y, z, w), the calling thread's result3Dh.
const float* matrixh_mult_vector3D(float* out, const float (*m)[4], const float* v);
// v as a direction through the upper-left 3x3 block; answers the thread's res.
const float* matrix3h_rotate_vector3D(float* out, const float (*m)[4], const float* v);
// v as a point through the 3x3 block and the origin row, no divide; answers the thread's result.
const float* matrix3h_mult_vector3D(float* out, const float (*m)[4], const float* v);
// The inverse of an affine matrix by cofactors over the determinant of its 3x3 block; the
// identity when that block is singular. dst may be src.
void inverse_matrixh(float (*dst)[4], const float (*src)[4]);
// dst = b * a: a point through dst goes through b first, then a. dst may be a or b.
void mult_matrixh(float (*dst)[4], const float (*a)[4], const float (*b)[4]);
// Scales v to unit length; false, v unchanged, when it is shorter than 1e-8 (or not a number).
bool normalize_vector3D(float* v);
