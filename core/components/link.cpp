#include "core/components/link.h"

#include <cmath>

namespace sy {

bool isDegenerateFrame(const mt::Matrix& frame) {
    static const int axes[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int k : axes)
        if (std::fabs(frame.m[k]) > LINK_DEGENERATE_EPSILON) return false;
    return true;
}

}  // namespace sy
