#pragma once
// sy::Phyllotaxis: arranges copies of an element child over the surface of revolution that its
// profile path sweeps about the z axis. Elements follow the path from start to end, each turned
// about the axis by the divergence angle against the previous one, spaced so that each claims an
// equal share of the surface (or one that grows with the square of its scale). Makes no geometry:
// its only output is one segment of LINK_NODES frames.

#include "core/components/sharedIds.h"
#include "core/components/simple.h"

namespace sy {

// The phyllotaxis's own parameters; it also reads PARAM_ELEMENT_COUNT, PARAM_ELEMENT_SCALE,
// PARAM_ROUND_UP, PARAM_GROWTH, PARAM_USE_GROWTH and the path as CONTEXT_PATH_LINK.
enum PhyllotaxisParameterId : long {
    PHYLLOTAXIS_LOD_MODE = 1401,         // int: 1 blends the count with the level of detail
    PHYLLOTAXIS_LOD_COUNT = 1406,        // double: the count at level of detail 0
    PHYLLOTAXIS_LOD_COMPENSATION = 1407, // double: share of the scale compensation for fewer elements
    PHYLLOTAXIS_MAKES_MESH = 1504,       // bool: the answer of makesMesh when a path is present
    PHYLLOTAXIS_SPACING_BLEND = 1505,    // double: weight of scale-proportional against equal spacing
    PHYLLOTAXIS_DIVERGENCE = 1506,       // curve: the angle in radians from one element to the next
    PHYLLOTAXIS_FOLLOW_PATH = 1507,      // bool: frames from the path (true) or from the tilt curve
    PHYLLOTAXIS_TILT = 1508,             // curve: tilt angle in radians
};

class EditableMesh;

class Phyllotaxis : public virtual Simple {
public:
    // Element counts above this are limited to it, with a warning.
    static constexpr int MAX_ELEMENTS = 100000;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // False without a path; otherwise PHYLLOTAXIS_MAKES_MESH.
    bool makesMesh(const ParameterSet& params) const override;
    // The path, then the element, then LINK_STANDARD for every further child.
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
    // Touches nothing and answers true.
    virtual bool getMesh(EditableMesh& mesh) const;
};

// The frame of an element on the surface of revolution through p (only its distance from the z
// axis and its height count), tilted about its own x axis and turned about the z axis.
mt::Matrix createNode(const mt::Point& p, double tilt, double azimuth);
// The frame of an element carried by a path frame: its z axis along the frame's x axis, its y
// axis against the path's direction, turned about the z axis.
mt::Matrix createNode(const mt::Matrix& frame, double azimuth);

}  // namespace sy
