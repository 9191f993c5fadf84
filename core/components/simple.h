#pragma once
// sy::Simple: the interface of every procedural component. Components are stateless: all
// parameters arrive in a ParameterSet on every call. Host objects derive from a component and
// from the generator base, which share this class as a virtual base.

#include <string>
#include <vector>

#include "core/components/link.h"
#include "core/foundation/baseMatrix.h"

namespace sy {

class EditableMesh;
class OGeomStream;
class ParameterSet;
class Spline;

// The bits that isDeformer answers; 0 is a generator that deforms nothing.
enum DeformerKind : int {
    DEFORM_MESH = 1,
    DEFORM_SPLINE = 2,
    DEFORM_MESH_LINKS = 4,
};

class Simple {
public:
    virtual ~Simple() = default;
    // Writes the default parameters; unit is one default length (100 on the host, 1 in scenes).
    virtual bool init(ParameterSet& params, double unit);
    virtual std::string type() const;
    virtual bool makesMesh(const ParameterSet& params) const;
    // Appends exactly `children` flags, one per child in order.
    virtual bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                                  unsigned int children) const;
    // Writes geometry, appends one segment per produced link type present in mask, answers their OR.
    virtual int evaluate(const ParameterSet& params, OGeomStream& stream, int mask,
                         std::vector<LinkSegment>& segments, double detail);
    virtual bool getObjSpline(const ParameterSet& params, Spline& spline) const;
    virtual int isDeformer() const;
    virtual bool deform(const ParameterSet& params, EditableMesh& mesh) const;
    // node: the driver's own node, untyped (the scene graph passes itself).
    virtual bool deform(const ParameterSet& params, EditableMesh& mesh, std::vector<LinkSegment>& segments,
                        void* node) const;
    virtual bool deform(const ParameterSet& params, Spline& spline, const mt::Matrix& matrix) const;
};

}  // namespace sy
