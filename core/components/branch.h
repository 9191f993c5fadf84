#pragma once
// sy::Branch: one branch of a plant. It sweeps a profile spline along a path spline into a tube
// scaled by a thickness curve, and reports the frames at which further children go: at the path
// points (type 1), at nodes distributed along the path (type 4) and at the tip (type 8). A growth
// value lets only part of the path grow; a collision object can stop it where the path enters.
// Stateless: every parameter comes from the set handed to each call.

#include <string>
#include <vector>

#include "core/components/link.h"
#include "core/components/sharedIds.h"
#include "core/components/simple.h"

namespace sy {

class OGeomStream;
class ParameterSet;

// Parameter ids of the Branch (host container ids).
enum BranchParameter : long {
    BRANCH_GROWTH = 1103,               // double: share of the path that grows
    BRANCH_GROWTH_USES_CONTEXT = 1106,  // bool: growth times the context value 6000
    BRANCH_THICKNESS = 1104,            // curve: profile scale along the grown path
    BRANCH_THICKNESS_USES_CONTEXT = 1114,  // bool: thickness times the context value 6003
    BRANCH_NODE_THICKNESS = 1134,       // bool: nodes and tip carry the thickness as their 6003
    BRANCH_NORMALISE_AFTER_CUT = 1121,  // int: 1 reads curves against the growth after the cut
    BRANCH_START_CAP = 1130,            // bool: writes the cap "C1"
    BRANCH_END_CAP = 1131,              // bool: writes the cap "C2"
    BRANCH_NODE_COUNT = 1301,           // double: node count, may be fractional
    BRANCH_NODE_COUNT_USES_CONTEXT = 1302,  // bool: node count times the context value 6004
    BRANCH_NODE_ANGLE = 1304,           // curve: tilt of a node's child away from the path
    BRANCH_NODE_FLAP = 1305,            // curve: turn of a node's child about its own axis
    BRANCH_NODE_DISTRIBUTION = 1306,    // curve: node density along the path (its vertices)
    BRANCH_NODE_SCALE = 1307,           // curve: uniform scale of the node frames
    BRANCH_WHORL_SIZE = 1308,           // int: children per node in a whorl
    BRANCH_NODE_SCREW = 1309,           // curve: angle about the path from one node to the next
    BRANCH_NODE_ARRANGEMENT = 1311,     // int: 0 whorls, 1 opposite pairs, else unturned
    BRANCH_NODE_DENSITY_FROM_CURVE = 1330,  // bool: nodes and tip take their 6004 from 1310
    BRANCH_NODE_DENSITY = 1310,         // curve: value 6004 handed to nodes and tip
};

// Node arrangements (int 1311).
enum BranchArrangement : int {
    BRANCH_ARRANGEMENT_WHORL = 0,
    BRANCH_ARRANGEMENT_OPPOSITE = 1,
};

// The default screw: 222.492204 degrees in radians.
constexpr double BRANCH_DEFAULT_SCREW = 3.883221519818898;

// Caps on counts read from parameters; far above any real scene, they keep the frame lists of one
// path segment bounded.
constexpr int BRANCH_NODE_COUNT_CAP = 100000;
constexpr int BRANCH_NODE_LINK_CAP = 100000;  // nodes times whorl size
// Node links of all path segments together (a path of a hundred segments would otherwise make
// ten million): the node count is lowered so that segments times nodes times whorl stay within.
constexpr int BRANCH_LINK_TOTAL_CAP = 1000000;

class Branch : public virtual Simple {
public:
    Branch() = default;
    ~Branch() override = default;

    bool init(ParameterSet& ps, double unit) override;
    std::string type() const override;
    // True when both the profile (1006) and the path (1007) are splines.
    bool makesMesh(const ParameterSet& ps) const override;
    // Profile, path, nodes, tip, then standard for every further child.
    bool getLinkBehaviour(const ParameterSet& ps, std::vector<LinkTypeFlag>& flags, unsigned int n) const override;
    int evaluate(const ParameterSet& ps, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double lod) override;

    // The frames alone, as linkCSys computes them.
    virtual int evaluateLinks(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double lod);
    // Appends the type-1, type-4 and type-8 segments that mask asks for; answers their OR, 0 on a
    // missing parameter. lod is not used.
    virtual int linkCSys(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double lod);
    // Sweeps the profile along every type-1 segment and writes the tubes and their caps; false
    // without a profile.
    virtual bool getObjMesh(const ParameterSet& ps, OGeomStream& stream,
                            const std::vector<LinkSegment>& segments) const;
};

}  // namespace sy
