#pragma once
// sy::ClassicTree: the classic tree. Its first child's profile is swept along a trunk built from
// the shape spline and the tree's curves, bent by the tropisms and cut where it leaves the
// pruning solid; the second child is placed at the branch nodes, the third at the tip, every
// further child at the tree's origin. The scene builder fills the shape spline directly.

#include <utility>
#include <vector>

#include "core/classic/classicSimple.h"
#include "core/classic/classicSpline.h"
#include "core/classic/classicTreeSpline.h"
#include "core/classic/frameList.h"

namespace sy {

class CurveParam;

enum ClassicTreeId : long {
    CLASSIC_TREE_SAMPLES = 20200,         // double: the number of trunk stations
    CLASSIC_TREE_LENGTH = 20201,          // double: the length without a shape; the step factor with one
    CLASSIC_TREE_GROWTH = 20202,          // double: the growth factor
    CLASSIC_TREE_CLOSE_TIP = 20203,       // bool: the sweep closes its last row into a point
    CLASSIC_TREE_NODE_COUNT = 20204,      // double
    CLASSIC_TREE_THICKNESS = 20205,       // curve
    CLASSIC_TREE_BEND = 20206,            // curve: the trunk's bend at the nodes
    CLASSIC_TREE_NODE_SAMPLES = 20207,    // double: extra trunk samples per node interval
    CLASSIC_TREE_OFFSET = 20208,          // curve: the sideways offset of samples between nodes
    CLASSIC_TREE_DENSITY = 20209,         // curve: the node density along the trunk
    CLASSIC_TREE_SPIN = 20210,            // curve: spin per trunk sample and per branch
    CLASSIC_TREE_BRANCH_ANGLE = 20211,    // curve
    CLASSIC_TREE_BRANCH_VALUE3 = 20212,   // curve: the branch links' third value
    CLASSIC_TREE_BRANCH_VALUE = 20213,    // curve: the branch links' first value
    CLASSIC_TREE_BRANCH_SCALE = 20214,    // curve: the scale of a branch frame's axes
    CLASSIC_TREE_ARRANGEMENT = 20215,     // int
    CLASSIC_TREE_UP_TROPISM = 20216,      // curve
    CLASSIC_TREE_DOWN_TROPISM = 20217,    // curve
    CLASSIC_TREE_NODE_MODE = 20220,       // int, taken as its low 16 bits by the trunk routines
};

class ClassicTree : public ClassicSimple {
public:
    ClassicTree() = default;
    ~ClassicTree() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 the profile (1), child 1 the branches (4), child 2 the tip (8), every further 16.
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // Sweeps the profile of context node 1006 along the trunk and appends, for the bits of mask,
    // the branch (4), tip (8) and standard (16) segments in that order; answers their OR. 0 with
    // nothing written or appended without one of its curves, without growth, or when memory runs
    // out. A trunk without frames appends no tip segment.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;

    // The trunk routines, for the scene converter as well.
    static std::vector<double> getNodeParameters(const CurveParam& density, double count, unsigned short mode,
                                                 double divisor);
    static ClassicSpline createTreeSpline(const std::vector<double>& nodes, double sampleTotal, double straightLength,
                                          unsigned short mode, double samplesPerNode, const CurveParam& offset,
                                          const CurveParam& bend, const ClassicSpline& shape, const CurveParam& spin,
                                          TreeStations& stations, double& trunkLength, double divisor);
    static FrameList evaluateTreeSpline(double stepFactor, double lengthFactor, unsigned short mode,
                                        const ClassicSpline& trunk, const TreeStations& stations, double trunkLength,
                                        const ClassicSpline& shape, double scale);
    static bool applyClassicTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames,
                                     const mt::Matrix& world, double length, double strength);
    static bool applyTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames,
                              const mt::Matrix& world, double length);

    // The trunk's shape from its start (0) to its tip (1); empty for a straight trunk up z.
    ClassicSpline shape;
};

}  // namespace sy
