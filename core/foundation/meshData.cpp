#include "core/foundation/meshData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

namespace sy {

namespace {

// Room for n entries. Capacity grows geometrically, so that many small enlargements of one mesh
// (a primitive at a time) cost linear time overall; when the doubled room cannot be had, the
// exact one is tried. Throws what reserve throws.
template <class T>
void reserveFor(std::vector<T>& list, std::size_t n) {
    if (n <= list.capacity()) return;
    const std::size_t doubled = 2 * list.capacity();
    if (doubled > n) {
        try {
            list.reserve(doubled);
            return;
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
        }
    }
    list.reserve(n);
}

}  // namespace

mt::Point MeshData::getPoint(unsigned int i) const { return i < _points.size() ? _points[i] : mt::Point{}; }

Polygon MeshData::getPolygon(unsigned int i) const { return i < _polygons.size() ? _polygons[i] : Polygon{}; }

TexturePolygon MeshData::getTexturePolygon(unsigned int i) const {
    return i < _texturePolygons.size() ? _texturePolygons[i] : TexturePolygon{};
}

bool MeshData::init(unsigned int points, unsigned int polys) {
    // Reserve all three lists first: if memory runs out, nothing has changed size yet.
    try {
        reserveFor(_points, points);
        reserveFor(_polygons, polys);
        reserveFor(_texturePolygons, polys);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    _points.resize(points);
    _polygons.resize(polys);
    _texturePolygons.resize(polys);
    return true;
}

bool MeshData::enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                       unsigned int& firstPoly) {
    firstPoint = getPointCount();
    firstPoly = getPolyCount();
    // A sum that wrapped round would shrink the mesh instead of growing it.
    const unsigned int most = std::numeric_limits<unsigned int>::max();
    if (addPoints > most - firstPoint || addPolys > most - firstPoly) return false;
    return init(addPoints + firstPoint, addPolys + firstPoly);
}

bool MeshData::setPoint(unsigned int i, const mt::Point& p) {
    if (i >= _points.size()) return false;
    _points[i] = p;
    return true;
}

bool MeshData::setPolygon(unsigned int i, const Polygon& polygon) {
    if (i >= _polygons.size()) return false;
    _polygons[i] = polygon;
    return true;
}

bool MeshData::setTexturePolygon(unsigned int i, const TexturePolygon& uvw) {
    if (i >= _texturePolygons.size()) return false;
    _texturePolygons[i] = uvw;
    return true;
}

bool MeshData::setPoints(unsigned int first, const mt::Point* points, unsigned int count) {
    if (std::uint64_t(first) + count > _points.size()) return OMesh::setPoints(first, points, count);
    std::copy(points, points + count, _points.begin() + first);
    return true;
}

bool MeshData::setPolygons(unsigned int first, const Polygon* polygons, const TexturePolygon* uvws,
                           unsigned int count) {
    if (std::uint64_t(first) + count > _polygons.size() || std::uint64_t(first) + count > _texturePolygons.size())
        return OMesh::setPolygons(first, polygons, uvws, count);
    std::copy(polygons, polygons + count, _polygons.begin() + first);
    std::copy(uvws, uvws + count, _texturePolygons.begin() + first);
    return true;
}

bool MeshData::setSelection(const std::string& name, const std::set<int>& polygons) {
    _selections[name] = polygons;
    return true;
}

bool MeshData::setAllMatIDs(int id) {
    for (Polygon& q : _polygons) q.material = id;
    return true;
}

}  // namespace sy
