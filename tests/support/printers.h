#pragma once
// GoogleTest printers for the core's value types, so failures show the numbers.

#include <ostream>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace mt {
void PrintTo(const Vector& v, std::ostream* os);
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const Matrix& m, std::ostream* os);
}  // namespace mt
