#include "core/foundation/progress.h"

namespace sy {

Progress progress;

}  // namespace sy
