#include "cinemaPlugin/c4dObject.h"

#include <cmath>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/hostOwned.h"
#include "cinemaPlugin/hostText.h"
#include "host/geometry/modelingCommand.h"
#include "host/geometry/rayCollider.h"

namespace {

// Ray casts are unbounded without a segment.
const Real UNBOUNDED = 1e38f;

}  // namespace

C4dObject::C4dObject() { setBaseObject(nullptr); }

C4dObject::C4dObject(BaseObject* op, BaseDocument* doc) : _document(doc) { setBaseObject(op); }

C4dObject::C4dObject(LineObject* line, const Matrix& m) : _line(line, m, 0) {}

C4dObject::~C4dObject() {
    if (_collision) PolygonObject::Free(_collision);
}

void C4dObject::setBaseObject(BaseObject* op) {
    // What rays were cast against belongs to the object held before.
    if (_collision) PolygonObject::Free(_collision);
    _noPolygons = false;
    _object = op;
    if (PolygonObject* poly = ToPoly(op))
        _mesh = C4dPolygonMesh(poly, 0);
    else if (LineObject* line = ToLine(op))
        _line = C4dLine(line, Matrix(), 0);
}

std::string C4dObject::getName() const {
    // The whole name, whatever its length.
    return _object ? ToStdString(_object->GetName()) : std::string();
}

mt::Matrix C4dObject::getWorldToObject() const { return _object ? C4dToSylvo(_object->GetMg()) : mt::Matrix(); }

mt::Matrix C4dObject::getParentToObject() const { return _object ? C4dToSylvo(_object->GetMl()) : mt::Matrix(); }

const sy::Spline* C4dObject::getObjSpline() const { return _line ? &_line : nullptr; }

const sy::IMesh* C4dObject::getObjMesh() const { return _mesh ? &_mesh : nullptr; }

PolygonObject* C4dObject::collisionTarget() const {
    if (PolygonObject* poly = ToPoly(_object)) return poly;
    if (_collision || _noPolygons) return _collision;
    HostOwned<BaseDocument> doc(BaseDocument::Alloc());
    if (!doc.get()) return nullptr;
    BaseObject* clone = _object->GetClone(0, nullptr);
    if (!clone) return nullptr;
    // The document owns the clone from here and frees it with itself.
    doc.get()->InsertObject(clone, nullptr, nullptr);
    ModelingCommandData data;
    data.doc = doc.get();
    data.op = clone;
    const bool converted = SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data);
    HostOwned<BaseObject> result(data.result);
    if (!converted) return nullptr;
    // A current state without a polygon object stays so: it is not converted again for every ray.
    if (!ToPoly(result.get())) {
        _noPolygons = true;
        return nullptr;
    }
    _collision = ToPoly(result.release());
    return _collision;
}

double C4dObject::intersect(const mt::Point& p, const mt::Vector& dir, bool segment) const {
    HostOwned<GeRayCollider> collider(GeRayCollider::Alloc());
    if (!collider.get() || !_object) return -1.0;
    PolygonObject* target = collisionTarget();
    if (!target || !collider.get()->Init(target, false)) return -1.0;

    const Matrix inverse = !_object->GetMg();
    const Vector worldDir = SylvoToC4d(mt::toPoint(dir), 1);
    const Vector start = inverse * SylvoToC4d(p, 1);
    const Vector objectDir = TransformVector(inverse, worldDir);
    const Real objectLength = Len(objectDir);
    const Real length = segment ? objectLength : UNBOUNDED;
    if (!collider.get()->Intersect(start, Normalize(objectDir), length, false)) return -1.0;
    RayHit hit;
    if (!collider.get()->GetNearestIntersection(&hit)) return -1.0;
    // The collider measures in the object's space; the caller measures along dir in its own,
    // so scale by how much longer dir is there (exactly 1 when the object is unscaled and
    // unrotated).
    const double worldLength = Len(worldDir);
    if (!(objectLength > 0.0f) || !(worldLength > 0.0)) return -1.0;
    if (worldLength == double(objectLength)) return hit.distance;
    return double(hit.distance) * (worldLength / double(objectLength));
}
