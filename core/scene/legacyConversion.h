#pragma once
// Conversions of the earlier generation's values into the current ones: ranges into curve
// parameters, legacy expression words into one-letter variables, point profiles into position
// tables, three transform vectors into one placement matrix, and file reals into counts. Pure
// functions: nothing is kept, nothing reported, every input yields a value.

#include <map>
#include <string>
#include <vector>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"
#include "core/scene/rangeData.h"

namespace sy {

// The curve of a range: a line from min to max in the value range lower to upper, its function as
// expression after expressionConvert; "cos" or "cos(x)" over min = max = 0 is the constant 1 in -1
// to 2.
CurveParam rangeConvert(const RangeData& range);
// The same line with the function text taken as it is: no rewriting, no rule for "cos".
CurveParam literalRangeCurve(const RangeData& range);

// The text with the legacy variables "frame", "ftime", "iter", "chdrn" and "rec" replaced by f, a,
// i, n and 0, each dropping the token after it (its empty argument list). White space ends the
// text.
std::string expressionConvert(const std::string& text);

// Position x to value y of each point, the first value of a repeated position kept. With
// collapseConstant, points whose y all lie within 1e-8 of the first give {0: y, 1: y}.
std::map<double, double> splineConvert(const std::vector<mt::Point>& points, bool collapseConstant);

// The curve of a point profile: the position table of splineConvert, every value times factor,
// smooth vertices, value range 0 to upper, expression "id". An empty profile is the constant
// upper / 2.
CurveParam profileCurve(const std::vector<mt::Point>& points, bool collapseConstant, double upper,
                        double factor = 1.0);

// S * Rx * Ry * Rz * T in the row-vector convention: scaled, turned about x, y and z, then moved
// by factor times translation. Its rotations turn the other way round than rotationX and its kin.
mt::Matrix getTransformation(const mt::Vector& translation, const mt::Vector& rotation, const mt::Vector& scale,
                             double factor);

// The identity with rows 0 and 1 replaced by (cos a, sin a) and (-sin a, cos a): a turn about z.
mt::Matrix turnAboutZ(double a);

// How a file's real becomes a count.
enum CountRounding { COUNT_TRUNCATE, COUNT_FLOOR, COUNT_CEIL };
// The rounded value as an int, the sign kept; not a number gives 0 and values beyond an int
// hold at the nearest int.
int sceneCount(double value, CountRounding rounding);

}  // namespace sy
