/*
 * Supplies the default mesh writer, which leaves the stream untouched and reports success.
 */
#include "core/foundation/baseNode.h"

namespace sy {

bool BaseNode::getObjMesh(OGeomStream&) const { return true; }

}  // namespace sy
