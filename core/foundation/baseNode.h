#pragma once
// sy::BaseNode: another object as a component sees it: a name, matrices, and optionally
// a spline, a mesh and a ray test. Pointers it answers are lent and belong to the node.

#include <string>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class IMesh;
class OGeomStream;
class Spline;

class BaseNode {
public:
    virtual ~BaseNode() = default;
    virtual std::string getName() const = 0;
    virtual mt::Matrix getWorldToObject() const = 0;
    virtual mt::Matrix getParentToObject() const = 0;
    virtual const Spline* getObjSpline() const { return nullptr; }
    virtual const IMesh* getObjMesh() const { return nullptr; }
    // Writes the node's geometry into a stream; by default nothing, successfully.
    virtual bool getObjMesh(OGeomStream& stream) const;
    // A ray test; a result above 0 is a hit.
    virtual double intersect(const mt::Point& origin, const mt::Vector& direction, bool segment) const = 0;
};

}  // namespace sy
