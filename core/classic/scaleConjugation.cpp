#include "core/classic/scaleConjugation.h"

namespace sy {

mt::Matrix scaleConjugated(const mt::Matrix& frame, double b) {
    mt::Matrix result = frame;
    for (int j = 0; j < 3; ++j) result.at(3, j) = frame.at(3, j) * b;
    // 0 / b tends to 0 as b does; only a non-zero element is divided.
    for (int i = 0; i < 3; ++i)
        if (frame.at(i, 3) != 0.0) result.at(i, 3) = frame.at(i, 3) / b;
    return result;
}

}  // namespace sy
