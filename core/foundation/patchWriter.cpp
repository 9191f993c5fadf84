/*
 * Sends the numbers of one patch direction in order: n = 2 gives 3, 2, [0 0 1 2 2], 0, 2.
 */
#include "core/foundation/patchWriter.h"

namespace sy {

void writePatchDirection(OGeomStream& stream, int n) {
    stream << n + 1 << 2;
    stream << '[' << 0;
    for (int k = 0; k <= n; ++k) stream << k;
    stream << n << ']';
    stream << 0 << n;
}

}  // namespace sy
