#include "core/foundation/meshData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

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

// Drops the entries from n on.
template <class T>
void dropFrom(std::vector<T>& list, unsigned int n) {
    if (list.size() > n) list.erase(list.begin() + n, list.end());
}

// Stores value at index i below count: entries between the list's end and i are made new first.
template <class T>
bool storeAt(std::vector<T>& list, unsigned int count, unsigned int i, const T& value) {
    if (i >= count) return false;
    if (i < list.size()) {
        list[i] = value;
    } else {
        list.resize(i);
        list.push_back(value);
    }
    return true;
}

// Stores n values from index first; the caller has checked that they fit below the count.
template <class T>
void storeRun(std::vector<T>& list, unsigned int first, const T* values, unsigned int n) {
    if (first > list.size()) list.resize(first);
    const std::size_t overwritten = std::min<std::size_t>(n, list.size() - first);
    std::copy(values, values + overwritten, list.begin() + first);
    list.insert(list.end(), values + overwritten, values + n);
}

}  // namespace

MeshData::MeshData(const MeshData& other)
    : EditableMesh(other),
      _points(other._points),
      _polygons(other._polygons),
      _materials(other._materials),
      _texturePolygons(other._texturePolygons),
      _selections(other._selections),
      _pointCount(other._pointCount),
      _polyCount(other._polyCount) {
    // Filled out to the counts, so the copy's capacity covers them.
    _points.resize(_pointCount);
    _polygons.resize(_polyCount);
    _texturePolygons.resize(_polyCount);
}

MeshData::MeshData(MeshData&& other) noexcept
    : EditableMesh(std::move(other)),
      _points(std::move(other._points)),
      _polygons(std::move(other._polygons)),
      _materials(std::move(other._materials)),
      _texturePolygons(std::move(other._texturePolygons)),
      _selections(std::move(other._selections)),
      _pointCount(std::exchange(other._pointCount, 0u)),
      _polyCount(std::exchange(other._polyCount, 0u)) {
    other._points.clear();
    other._polygons.clear();
    other._materials.clear();
    other._texturePolygons.clear();
    other._selections.clear();
}

MeshData& MeshData::operator=(const MeshData& other) {
    if (this != &other) {
        MeshData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

MeshData& MeshData::operator=(MeshData&& other) noexcept {
    if (this != &other) {
        _points = std::move(other._points);
        _polygons = std::move(other._polygons);
        _materials = std::move(other._materials);
        _texturePolygons = std::move(other._texturePolygons);
        _selections = std::move(other._selections);
        _pointCount = std::exchange(other._pointCount, 0u);
        _polyCount = std::exchange(other._polyCount, 0u);
        other._points.clear();
        other._polygons.clear();
        other._materials.clear();
        other._texturePolygons.clear();
        other._selections.clear();
    }
    return *this;
}

mt::Point MeshData::getPoint(unsigned int i) const { return i < _points.size() ? _points[i] : mt::Point{}; }

Polygon MeshData::getPolygon(unsigned int i) const {
    Polygon q;
    if (i < _polygons.size()) {
        const Corners& c = _polygons[i];
        q.a = c.a;
        q.b = c.b;
        q.c = c.c;
        q.d = c.d;
    }
    if (i < _materials.size()) q.material = _materials[i];
    return q;
}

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
    dropFrom(_points, points);
    dropFrom(_polygons, polys);
    dropFrom(_materials, polys);
    dropFrom(_texturePolygons, polys);
    _pointCount = points;
    _polyCount = polys;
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

bool MeshData::enlargeTaking(std::vector<mt::Point>& points, unsigned int addPolys, unsigned int& firstPoint,
                             unsigned int& firstPoly) {
    if (!takesPoints()) return OMesh::enlargeTaking(points, addPolys, firstPoint, firstPoly);
    if (points.size() > std::numeric_limits<unsigned int>::max()) return false;
    // The polygons' room first, through the usual growth: when that is refused the points are
    // still the caller's.
    if (!enlarge(0, addPolys, firstPoint, firstPoly)) return false;
    _pointCount = static_cast<unsigned int>(points.size());
    _points = std::move(points);
    points.clear();
    return true;
}

bool MeshData::setPoint(unsigned int i, const mt::Point& p) { return storeAt(_points, _pointCount, i, p); }

bool MeshData::storeMaterial(unsigned int i, std::int32_t material) {
    if (i < _materials.size()) {
        _materials[i] = material;
        return true;
    }
    if (material == -1) return true;  // what an entry past the end reads as
    try {
        _materials.resize(i, -1);
        _materials.push_back(material);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool MeshData::setPolygon(unsigned int i, const Polygon& polygon) {
    if (i >= _polyCount) return false;
    // The material first: when its list cannot grow, nothing of the polygon is written.
    if (!storeMaterial(i, polygon.material)) return false;
    return storeAt(_polygons, _polyCount, i, Corners{polygon.a, polygon.b, polygon.c, polygon.d});
}

bool MeshData::setTexturePolygon(unsigned int i, const TexturePolygon& uvw) {
    return storeAt(_texturePolygons, _polyCount, i, uvw);
}

bool MeshData::setPoints(unsigned int first, const mt::Point* points, unsigned int count) {
    if (std::uint64_t(first) + count > _pointCount) return OMesh::setPoints(first, points, count);
    storeRun(_points, first, points, count);
    return true;
}

bool MeshData::setPolygons(unsigned int first, const Polygon* polygons, const TexturePolygon* uvws,
                           unsigned int count) {
    if (std::uint64_t(first) + count > _polyCount) return OMesh::setPolygons(first, polygons, uvws, count);
    // A run with materials goes polygon by polygon, as their list may have to grow.
    for (unsigned int k = 0; k < count; ++k)
        if (polygons[k].material != -1 || first + k < _materials.size())
            return OMesh::setPolygons(first, polygons, uvws, count);
    if (first > _polygons.size()) _polygons.resize(first);
    for (unsigned int k = 0; k < count; ++k) {
        const Corners c{polygons[k].a, polygons[k].b, polygons[k].c, polygons[k].d};
        if (first + k < _polygons.size())
            _polygons[first + k] = c;
        else
            _polygons.push_back(c);
    }
    storeRun(_texturePolygons, first, uvws, count);
    return true;
}

bool MeshData::setSelection(const std::string& name, const std::set<int>& polygons) {
    _selections[name] = polygons;
    return true;
}

bool MeshData::setAllMatIDs(int id) {
    try {
        _materials.assign(_polyCount, id);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace sy
