#pragma once
// C4dObject: a host object as a core component sees it (sy::BaseNode): its name and
// matrices, a polygon object as a mesh, a line object as a spline, and ray tests through the
// host's ray collider. The wrapped object, document and line are lent; only the polygon
// version made for ray tests of a non-polygon object is the wrapper's own.

#include <string>

#include "cinemaPlugin/c4dLine.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "core/foundation/baseNode.h"
#include "host/geometry/lineObject.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"

class C4dObject : public sy::BaseNode {
public:
    C4dObject();
    C4dObject(BaseObject* op, BaseDocument* doc);
    // A wrapper of a line alone, its points read through m; no object, no document.
    C4dObject(LineObject* line, const Matrix& m);
    ~C4dObject() override;

    C4dObject(const C4dObject&) = delete;
    C4dObject& operator=(const C4dObject&) = delete;

    // The whole name; empty without an object.
    std::string getName() const override;
    // The object's global matrix (object to world) in core space; the identity without one.
    mt::Matrix getWorldToObject() const override;
    // The object's local matrix (object to parent) in core space; the identity without one.
    mt::Matrix getParentToObject() const override;
    // The embedded line when it holds a line object, else null.
    const sy::Spline* getObjSpline() const override;
    // The embedded mesh when it holds a polygon object, else null.
    const sy::IMesh* getObjMesh() const override;
    using sy::BaseNode::getObjMesh;
    // Distance in the caller's (world) units from p along dir to the nearest hit on the
    // object, or -1.0 for no hit or any failure. With segment set only hits within the length
    // of dir count. A non-polygon object is converted to polygons once, on the first call that
    // succeeds.
    double intersect(const mt::Point& p, const mt::Vector& dir, bool segment) const override;

    // Wraps op: a polygon object becomes the mesh, a line object the line; for other objects
    // both keep what they hold.
    virtual void setBaseObject(BaseObject* op);

private:
    // The polygon object rays are cast against; null when none can be had.
    PolygonObject* collisionTarget() const;

    mutable PolygonObject* _collision = nullptr;  // own
    // The object converted, but to no polygon object; a failure to convert is tried again.
    mutable bool _noPolygons = false;
    // Lent; kept with the object it came with, though no operation needs it yet.
    [[maybe_unused]] BaseDocument* _document = nullptr;
    BaseObject* _object = nullptr;
    C4dPolygonMesh _mesh;
    C4dLine _line;
};
