/*
 * Grants each request without recording it, so successive calls hand out overlapping indices.
 */
#include "core/scene/oMeshDummy.h"

namespace sy {

bool OMeshDummy::enlarge(unsigned int, unsigned int, unsigned int& firstPoint, unsigned int& firstPoly) {
    firstPoint = 0;
    firstPoly = 0;
    return true;
}

}  // namespace sy
