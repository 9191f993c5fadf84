/*
 * Passes each call on and returns the target's own answer. Indices go through unchanged, so the
 * first point and polygon that enlarge reports are the target's, and later writes must count from
 * them.
 */
#include "core/foundation/oMeshTransformation.h"

namespace sy {

bool OMeshTransformation::enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                                  unsigned int& firstPoly) {
    return _target.enlarge(addPoints, addPolys, firstPoint, firstPoly);
}

bool OMeshTransformation::finish() { return _target.finish(); }

bool OMeshTransformation::setPoint(unsigned int i, const mt::Point& p) { return _target.setPoint(i, p * _matrix); }

bool OMeshTransformation::setPolygon(unsigned int i, const Polygon& polygon) {
    Polygon q = polygon;
    // Set on a copy, because the caller's polygon is const; a negative material leaves the
    // polygon's own.
    if (_material >= 0) q.material = _material;
    return _target.setPolygon(i, q);
}

bool OMeshTransformation::setTexturePolygon(unsigned int i, const TexturePolygon& uvw) {
    return _target.setTexturePolygon(i, uvw);
}

bool OMeshTransformation::setSelection(const std::string& name, const std::set<int>& polygons) {
    return _target.setSelection(name, polygons);
}

}  // namespace sy
