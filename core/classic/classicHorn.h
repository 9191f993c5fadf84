#pragma once
// sy::ClassicHorn: the classic tube. The profile of its first child is swept along a path, sampled
// from its spine or, with an empty spine, built segment by segment by curves that turn and advance
// a running frame; its other children get frames at nodes along the path, at the tip and at the
// origin. The scene builder fills the spine directly. sy::ClassicLeaf builds on its path.

#include "core/classic/classicSimple.h"
#include "core/classic/classicSpline.h"
#include "core/classic/frameList.h"

namespace sy {

class CurveParam;

enum ClassicHornId : long {
    CLASSIC_HORN_COUNT = 20400,         // double: path segments (no spine) or spine samples
    CLASSIC_HORN_LENGTH = 20401,        // double: the path's length, or one segment's (20404 false)
    CLASSIC_HORN_Z_FACTOR = 20402,      // double: factor on the advance along z
    CLASSIC_HORN_CLOSE_TIP = 20403,     // bool: the sweep ends in a point
    CLASSIC_HORN_WHOLE_LENGTH = 20404,  // bool: 20401 is the whole length
    CLASSIC_HORN_THICKNESS = 20405,     // curve: the sweep's radius along the path
    CLASSIC_HORN_BEND_X = 20406,        // curves: the running frame's turns per segment about x, y, z
    CLASSIC_HORN_BEND_Y = 20407,
    CLASSIC_HORN_BEND_Z = 20408,
    CLASSIC_HORN_MOVE_X = 20409,  // curves: its advances per segment along x, y, z
    CLASSIC_HORN_MOVE_Y = 20410,
    CLASSIC_HORN_MOVE_Z = 20411,
    CLASSIC_HORN_TWIST = 20412,         // curve: each path frame's turn about its z before the sweep
    CLASSIC_HORN_NODE_TURN = 20413,     // curve: each node frame's turn about its z
    CLASSIC_HORN_NODE_SCALE = 20414,    // curve: each node frame's scale
    CLASSIC_HORN_NODE_SPACING = 20415,  // curve: frames counted from one node to the next
};

// The curves the horn and the leaf read, null where the set holds none.
struct HornCurves {
    explicit HornCurves(const ParameterSet& params);
    // 20107 and 20405 to 20414 but 20408, which both models need.
    bool sharedPresent() const;

    const CurveParam *profileScale, *thickness, *bendX, *bendY, *bendZ, *moveX, *moveY, *moveZ, *nodeScale, *twist,
        *nodeTurn, *spacing;
};

class ClassicHorn : public ClassicSimple {
public:
    static constexpr int MAX_FRAMES = 100000;

    ClassicHorn() = default;
    ~ClassicHorn() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 the profile (1), 1 the nodes (4), 2 the tip (8), every further child standard (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // Writes the tube and appends the node segment (always), the tip (bit 8, when there is a path)
    // and the standard link (bit 16). 0 with nothing appended when a curve is missing, the sweep
    // fails or memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;

    // floor(count) + 1 frames (none for a negative or NaN count, at most MAX_FRAMES + 1) at i / n,
    // the first the identity at 0 (also for n = 0); each next one turned about x, y and z and moved
    // in its own axes by the curves at the previous parameter times length / count (z times zFactor).
    static FrameList makePathFrames(const CurveParam& bendX, const CurveParam& bendY, const CurveParam& bendZ,
                                    const CurveParam& moveX, const CurveParam& moveY, const CurveParam& moveZ,
                                    double count, double length, double zFactor);

    // Sampled at i / count for every whole i below count when it holds a point.
    ClassicSpline spine;
};

}  // namespace sy
