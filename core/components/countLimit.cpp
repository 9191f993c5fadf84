#include "core/components/countLimit.h"

#include <cmath>
#include <sstream>

#include "core/foundation/message.h"

namespace sy {

double limitCount(double count, double cap, const std::string& what) {
    if (std::isnan(count)) return 0.0;
    if (count > cap) {
        std::ostringstream text;
        text << what << " limited to " << cap;
        msg.warning(text.str());
        return cap;
    }
    return count;
}

int roundCount(double count, bool up) {
    if (!(count > 0.0)) return 0;
    // A count that limitCount let through is far below the int range.
    const double rounded = up ? std::ceil(count) : std::floor(count);
    return rounded < 2147483647.0 ? static_cast<int>(rounded) : 2147483647;
}

}  // namespace sy
