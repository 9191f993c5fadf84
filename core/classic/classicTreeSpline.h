#pragma once
// A classic tree's trunk in two steps: createTreeSpline samples the shape (or a straight line up
// z), bends the samples at the nodes and offsets those between them, and answers the trunk spline
// with the stations, where frames are taken; evaluateTreeSpline walks the trunk spline at the
// stations and answers one frame per station, z along the trunk, x as near the model's +x as the
// frame allows, origins advancing along z by steps from the station spacing.

#include <utility>
#include <vector>

#include "core/classic/classicSpline.h"
#include "core/classic/frameList.h"

namespace sy {

class CurveParam;

// (position in [0, 1], node flag) per station; the last one is (1.0, false).
using TreeStations = std::vector<std::pair<double, bool>>;

// More samples or stations than this are never made; larger counts are capped with a warning.
constexpr int CLASSIC_TREE_MAX_SAMPLES = 100000;

// stations is filled (its content replaced) and trunkLength written. Modes above 3 divide the
// station count by divisor; modes 6 and above bend the other way. Without nodes the trunk
// spline and the stations are empty. A bent trunk without length keeps the insertion positions
// as its stations, as an unbent one does.
ClassicSpline createTreeSpline(const std::vector<double>& nodes, double sampleTotal, double straightLength,
                               unsigned short mode, double samplesPerNode, const CurveParam& offset,
                               const CurveParam& bend, const ClassicSpline& shape, const CurveParam& spin,
                               TreeStations& stations, double& trunkLength, double divisor);

// One frame per station, with the station's position. lengthFactor takes no part; only the
// shape's emptiness is read (it sets the step scale). Modes up to 3 scale the steps by scale.
// Writes the float routines' result buffers.
FrameList evaluateTreeSpline(double stepFactor, double lengthFactor, unsigned short mode, const ClassicSpline& trunk,
                             const TreeStations& stations, double trunkLength, const ClassicSpline& shape,
                             double scale);

}  // namespace sy
