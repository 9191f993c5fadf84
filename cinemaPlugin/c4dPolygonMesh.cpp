/*
 * Keeps a mesh in a host polygon object and tracks two pairs of counts: the entries the object has
 * allocated and the entries in use. enlarge reserves a batch and returns its first indices, the
 * setters fill it through raw array pointers, and finish trims the surplus before ReleaseObject
 * hands the object over. The pointers and their counts are cached by fetchArrays, so each step
 * that allocates, resizes or swaps the object must call it before the next write. Material ids
 * turn into selection tags that live on the same object.
 */
#include "cinemaPlugin/c4dPolygonMesh.h"

#include <cstdint>
#include <string>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/hostText.h"
#include "host/interface/console.h"
#include "host/values/hostIds.h"

namespace {

// Host counts are 32-bit signed.
constexpr std::uint64_t MAX_COUNT = INT32_MAX;

const char* const MSG_ALLOCATION_FAILED = "Sylvo 4 ERROR: C4dPolygonMesh Memory Allocation failed!";

void print(const std::string& line) { GePrint(ToHostString(line)); }

// The size a table of `size` entries, `used` of them taken, grows to for `add` more: unchanged
// when they fit, else at least twice the old size. False when the entries cannot be counted in
// a host count.
bool grownSize(LONG size, unsigned int used, unsigned int add, LONG& out, bool& resize) {
    // Summed in 64 bits, as two 32-bit counts could wrap. With size 100, used 90 and add 20, need
    // is 110 and the table grows to 200; with add 150, need is 240, past the doubled size, and the
    // table grows to 240.
    const std::uint64_t need = std::uint64_t(used) + add;
    if (need > MAX_COUNT) return false;
    out = size;
    if (need > std::uint64_t(size)) {
        std::uint64_t doubled = 2 * std::uint64_t(size);
        // need is already known to fit a host count, so the capped size still holds it.
        if (doubled > MAX_COUNT) doubled = MAX_COUNT;
        out = static_cast<LONG>(doubled > need ? doubled : need);
        resize = true;
    }
    return true;
}

mt::Vector widened(const Vector& v) { return {v.x, v.y, v.z}; }

Vector narrowed(const mt::Vector& v) {
    return {ToReal(v.x), ToReal(v.y), ToReal(v.z)};
}

}  // namespace

// _uvw stays null even if op carries a UVW tag, so a mesh over an existing object neither reads
// nor stores texture polygons.
C4dPolygonMesh::C4dPolygonMesh(PolygonObject* op, int owns) : _object(op), _ownsObject(owns) {
    if (op) {
        _usedPoints = static_cast<unsigned int>(op->GetPointCount());
        _usedPolygons = static_cast<unsigned int>(op->GetPolygonCount());
    }
    fetchArrays();
}

// A count is zero whenever its array is null, so the setters' test against the count guards the
// pointer as well.
void C4dPolygonMesh::fetchArrays() {
    _points = _object ? _object->GetPointW() : nullptr;
    _polygons = _object ? _object->GetPolygonW() : nullptr;
    _pointCount = _points ? static_cast<unsigned int>(_object->GetPointCount()) : 0;
    _polygonCount = _polygons ? static_cast<unsigned int>(_object->GetPolygonCount()) : 0;
    _uvws = _uvw ? static_cast<UVWStruct*>(_uvw->GetDataAddressW()) : nullptr;
    _uvwCount = _uvws ? static_cast<unsigned int>(_uvw->GetDataCount()) : 0;
}

C4dPolygonMesh::~C4dPolygonMesh() { clear(); }

void C4dPolygonMesh::clear() {
    // The UVW tag sits on the object and goes with it.
    if (_ownsObject && _object) PolygonObject::Free(_object);
    _object = nullptr;
    _uvw = nullptr;
    _materialTags.clear();
    _ownsObject = 0;
    _usedPoints = 0;
    _usedPolygons = 0;
    // With no object left this nulls the cached pointers and counts, which would otherwise still
    // point into the old object.
    fetchArrays();
}

C4dPolygonMesh& C4dPolygonMesh::operator=(C4dPolygonMesh&& other) noexcept {
    // Without this test clear would free the very object that is to be taken over.
    if (this == &other) return *this;
    clear();
    _object = other._object;
    _uvw = other._uvw;
    // clear has just emptied this map, so the swap also leaves other without tags.
    _materialTags.swap(other._materialTags);
    _ownsObject = other._ownsObject;
    _usedPoints = other._usedPoints;
    _usedPolygons = other._usedPolygons;
    // other lets go of the object before its own clear, which would otherwise free what this mesh
    // now holds.
    other._object = nullptr;
    other._uvw = nullptr;
    other._ownsObject = 0;
    other.clear();
    fetchArrays();
    return *this;
}

C4dPolygonMesh::operator void*() const { return _object; }

bool C4dPolygonMesh::operator!() const { return _object == nullptr; }

bool C4dPolygonMesh::enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                             unsigned int& firstPoly) {
    // The batch starts where the used entries end: with 8 points in use, adding 4 gives firstPoint
    // 8 and room for points 8 to 11. Both outputs are set even when the call then fails.
    firstPoint = _usedPoints;
    firstPoly = _usedPolygons;
    if (!_object) {
        PolygonObject* op = nullptr;
        // Counts too large for the host leave op null and end in the same failure branch as a
        // refused allocation.
        if (addPoints <= MAX_COUNT && addPolys <= MAX_COUNT)
            op = PolygonObject::Alloc(static_cast<LONG>(addPoints), static_cast<LONG>(addPolys));
        // Without its UVW tag the object would silently lose every texture polygon.
        UVWTag* uvw = op ? static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, static_cast<LONG>(addPolys))) : nullptr;
        if (!uvw) {
            PolygonObject::Free(op);
            print(MSG_ALLOCATION_FAILED);
            return false;
        }
        _object = op;
        _uvw = uvw;
        // Ours until ReleaseObject hands it over, so that an abandoned mesh does not leak it.
        _ownsObject = 1;
        _usedPoints = addPoints;
        _usedPolygons = addPolys;
        fetchArrays();
        return true;
    }
    LONG points = 0, polygons = 0;
    bool resize = false;
    // Both sizes are worked out before the object is touched, so a count that is too large on
    // either side changes nothing. A table that still fits keeps its size while the other grows.
    if (!grownSize(_object->GetPointCount(), _usedPoints, addPoints, points, resize) ||
        !grownSize(_object->GetPolygonCount(), _usedPolygons, addPolys, polygons, resize))
        return false;
    // The counts are raised only once the object holds them, so a refused batch leaves the
    // mesh as it was.
    if (resize) {
        const bool resized = _object->ResizeObject(points, polygons);
        // Done before the result is tested, so that the cached pointers match the object after a
        // refused resize too.
        fetchArrays();
        if (!resized) return false;
    }
    _usedPoints += addPoints;
    _usedPolygons += addPolys;
    return true;
}

bool C4dPolygonMesh::finish() {
    if (!_object) return false;
    // An object that already has the right size is not resized and gets no message, so calling
    // finish before ReleaseObject trims only once.
    if (std::uint64_t(_object->GetPointCount()) != _usedPoints ||
        std::uint64_t(_object->GetPolygonCount()) != _usedPolygons) {
        // A failed trim would leave zeroed surplus polygons in the result.
        const bool trimmed = _object->ResizeObject(static_cast<LONG>(_usedPoints), static_cast<LONG>(_usedPolygons));
        fetchArrays();
        if (!trimmed) return false;
        _object->Message(MSG_UPDATE);
    }
    return true;
}

PolygonObject* C4dPolygonMesh::ReleaseObject() {
    if (!finish()) return nullptr;
    PolygonObject* out = _object;
    // Object and ownership are dropped before clear, which then frees nothing and only resets the
    // mesh for new writing.
    _object = nullptr;
    _ownsObject = 0;
    // The material tags now belong to the caller's object.
    clear();
    return out;
}

unsigned int C4dPolygonMesh::getPointCount() const {
    return _object ? static_cast<unsigned int>(_object->GetPointCount()) : 0;
}

unsigned int C4dPolygonMesh::getPolyCount() const {
    return _object ? static_cast<unsigned int>(_object->GetPolygonCount()) : 0;
}

mt::Point C4dPolygonMesh::getPoint(unsigned int i) const {
    // The limit is the object's count, not the used one: between enlarge and finish an index in
    // the surplus is still readable.
    if (!_object || i >= getPointCount()) return {};
    return C4dToSylvoPoint(_object->GetPointR()[i]);
}

bool C4dPolygonMesh::setPoint(unsigned int i, const mt::Point& p) {
    // The used count admits only what enlarge has reserved; the array count also covers an object
    // that gave no array.
    if (i >= _usedPoints || i >= _pointCount) {
        print("Alarm Point " + std::to_string(i));
        return false;
    }
    _points[i] = SylvoToC4d(p, 1);
    return true;
}

sy::Polygon C4dPolygonMesh::getPolygon(unsigned int i) const {
    sy::Polygon out;
    if (!_object || i >= getPolyCount()) return out;
    const CPolygon& q = _object->GetPolygonR()[i];
    out.a = static_cast<std::uint32_t>(q.a);
    out.b = static_cast<std::uint32_t>(q.b);
    out.c = static_cast<std::uint32_t>(q.c);
    out.d = static_cast<std::uint32_t>(q.d);
    return out;
}

// Finds or makes the one tag that collects a material's polygons; material 3 gets a tag named 3.
// _object must not be null, which setPolygon ensures by checking the index against _polygonCount
// first.
SelectionTag* C4dPolygonMesh::materialTag(int material) {
    const unsigned int key = static_cast<unsigned int>(material);
    auto found = _materialTags.find(key);
    if (found != _materialTags.end()) return found->second;
    SelectionTag* tag = static_cast<SelectionTag*>(_object->MakeTag(TAG_POLYGONSELECTION));
    if (!tag) return nullptr;
    // Entered only once the tag exists, so after a failure the next polygon of that material tries
    // again.
    _materialTags.emplace(key, tag);
    tag->SetName(LongToString(material));
    tag->GetBaseSelect()->DeselectAll();
    return tag;
}

bool C4dPolygonMesh::setPolygon(unsigned int i, const sy::Polygon& q) {
    if (i >= _usedPolygons || i >= _polygonCount) {
        print("Alarm CPolygon[" + std::to_string(i) + "] (" + std::to_string(q.a) + ", " + std::to_string(q.b) +
              ", " + std::to_string(q.c) + ", " + std::to_string(q.d) + ")");
        return false;
    }
    _polygons[i] = CPolygon(static_cast<LONG>(q.a), static_cast<LONG>(q.b), static_cast<LONG>(q.c),
                                         static_cast<LONG>(q.d));
    // The polygon is stored by now: a tag that cannot be made gives false but leaves the polygon
    // in place.
    if (q.material < 0) return true;
    SelectionTag* tag = materialTag(q.material);
    if (!tag) return false;
    tag->GetBaseSelect()->Select(static_cast<LONG>(i));
    return true;
}

sy::TexturePolygon C4dPolygonMesh::getTexturePolygon(unsigned int i) const {
    sy::TexturePolygon out;
    if (!_object || !_uvw || i >= getPolyCount()) return out;
    const UVWStruct uvw = _uvw->Get(static_cast<LONG>(i));
    out.a = widened(uvw.a);
    out.b = widened(uvw.b);
    out.c = widened(uvw.c);
    out.d = widened(uvw.d);
    return out;
}

bool C4dPolygonMesh::setTexturePolygon(unsigned int i, const sy::TexturePolygon& t) {
    if (i >= _usedPolygons || i >= _polygonCount) {
        print("TexturePolygon out of Bounds: " + std::to_string(i));
        return false;
    }
    // An index within the polygons but past the UVW entries is dropped and still answers true, so
    // a mesh without a UVW tag of its own can be filled in the same way.
    if (i < _uvwCount) _uvws[i] = UVWStruct{narrowed(t.a), narrowed(t.b), narrowed(t.c), narrowed(t.d)};
    return true;
}

bool C4dPolygonMesh::setPoints(unsigned int first, const mt::Point* points, unsigned int count) {
    // In 32 bits, first 4294967295 with count 2 would wrap to 1 and pass the test below.
    const std::uint64_t end = std::uint64_t(first) + count;
    if (end > _usedPoints || end > _pointCount) return OMesh::setPoints(first, points, count);
    for (unsigned int k = 0; k < count; ++k) _points[first + k] = SylvoToC4d(points[k], 1);
    return true;
}

bool C4dPolygonMesh::setPolygons(unsigned int first, const sy::Polygon* polygons, const sy::TexturePolygon* uvws,
                                 unsigned int count) {
    const std::uint64_t end = std::uint64_t(first) + count;
    bool plain = end <= _usedPolygons && end <= _polygonCount;
    // Stops at the first polygon with a material; that single one sends the whole batch the slower
    // way.
    for (unsigned int k = 0; k < count && plain; ++k) plain = polygons[k].material < 0;
    // Materials go to their selection tags, one polygon at a time.
    if (!plain) return OMesh::setPolygons(first, polygons, uvws, count);
    for (unsigned int k = 0; k < count; ++k) {
        const sy::Polygon& q = polygons[k];
        _polygons[first + k] = CPolygon(static_cast<LONG>(q.a), static_cast<LONG>(q.b), static_cast<LONG>(q.c),
                                        static_cast<LONG>(q.d));
    }
    // Texture polygons past the UVW tag's entries are dropped, as setTexturePolygon drops them.
    for (unsigned int k = 0; k < count && first + k < _uvwCount; ++k) {
        const sy::TexturePolygon& t = uvws[k];
        _uvws[first + k] = UVWStruct{narrowed(t.a), narrowed(t.b), narrowed(t.c), narrowed(t.d)};
    }
    return true;
}

bool C4dPolygonMesh::setSelection(const std::string& name, const std::set<int>& polygons) {
    if (!_object) return false;
    String wanted;
    wanted.SetCString(name.c_str(), static_cast<LONG>(name.size() < MAX_COUNT ? name.size() : MAX_COUNT));
    SelectionTag* tag = nullptr;
    // Matches by type and name, so the name 3 finds the tag materialTag made for material 3, and
    // the polygons are added to those already selected there.
    for (BaseTag* t = _object->GetFirstTag(); t && !tag; t = t->GetNext())
        if (t->GetType() == TAG_POLYGONSELECTION && t->GetName() == wanted) tag = static_cast<SelectionTag*>(t);
    if (!tag) {
        tag = static_cast<SelectionTag*>(_object->MakeTag(TAG_POLYGONSELECTION));
        if (!tag) return false;
        tag->SetName(wanted);
        tag->GetBaseSelect()->DeselectAll();
    }
    const LONG count = _object->GetPolygonCount();
    BaseSelect* select = tag->GetBaseSelect();
    // The set is sorted, so starting at 0 skips negative indices and the first one too large ends
    // the loop: from -2, 0, 5 and 12 with 10 polygons, 0 and 5 are selected.
    for (auto it = polygons.lower_bound(0); it != polygons.end() && *it < count; ++it) select->Select(*it);
    return true;
}
