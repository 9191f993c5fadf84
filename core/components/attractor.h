#pragma once
// sy::Attractor: the mesh deformer of the scene graph. It pushes the points of the mesh collected
// below it away from (or, with a negative strength, towards) the attractor markers among its
// node's children: every point within 50 units of a marker's centre, measured in the marker's
// space, moves along the line from the centre through it by 100 times the marker's strength
// (ATTRACTOR_VALUE2) times a cosine falloff. Stateless.

#include <string>
#include <vector>

#include "core/components/simple.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class Attractor : public virtual Simple {
public:
    // Writes nothing.
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // DEFORM_MESH_LINKS.
    int isDeformer() const override;
    // node: the owning node as a ComponentNode*; its children are the markers, each acting on the
    // points as the markers before it left them. params and segments are not used. Answers true.
    bool deform(const ParameterSet& params, EditableMesh& mesh, std::vector<LinkSegment>& segments,
                void* node) const override;
    using Simple::deform;
};

// Adds one marker's push at p to direction: along p - centre, strength times the weight
// (cos(pi d / radius) + 1) / 2 for a distance d below radius, nothing beyond it or at the centre
// itself (where no direction is defined). Distance, quotient and weight are rounded to single
// precision. Answers true.
bool GetDeformDirectionRecursive(mt::Point& p, mt::Point& direction, mt::Point& centre, float radius, float strength);

// A cosine falloff from 1 below r1 to 0 from r2 on.
float Kernel(float d, float r1, float r2);

}  // namespace sy
