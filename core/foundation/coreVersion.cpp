/*
 * Defines the version texts; the header's extern declarations make them visible elsewhere.
 */
#include "core/foundation/coreVersion.h"

namespace sy {

const char* const coreVersion = "4.3.0";
const char* const coreBuildDate = "Oct 17 2008";

}  // namespace sy
