/*
 * Finds the node through the virtual getObject, so the derived set decides what an id means; a
 * missing node and a node without a spline or mesh both give null and found = false.
 */
#include "core/foundation/parameterSet.h"

#include "core/foundation/baseNode.h"

namespace sy {

const Spline* ParameterSet::getSpline(long id, bool* found) const {
    const BaseNode* node = getObject(id);
    const Spline* spline = node ? node->getObjSpline() : nullptr;
    if (found) *found = spline != nullptr;
    return spline;
}

const IMesh* ParameterSet::getMesh(long id, bool* found) const {
    const BaseNode* node = getObject(id);
    const IMesh* mesh = node ? node->getObjMesh() : nullptr;
    if (found) *found = mesh != nullptr;
    return mesh;
}

}  // namespace sy
