#pragma once
// The arithmetic of turning a classic tree into a path spline, an optional Tropism and a Branch:
// the arrangement chosen by the tree's Pairs and Version, the node curves sampled at the classic
// node positions, the tropism curve walked along the trunk, and the path points.

#include <vector>

#include "core/classic/classicSpline.h"
#include "core/classic/classicTreeSpline.h"
#include "core/classic/frameList.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// What Pairs (the arrangement number) and Version choose for the Branch.
struct TreeArrangement {
    bool flatScrew = false;  // the screw is a flat pi rather than the tree's Screw curve
    int preset = 1;          // the Branch preset
    double flap = 0.0;       // the flat node flap angle
    bool pairs = false;      // nodes in pairs (whorls of two)
};

TreeArrangement treeArrangement(unsigned short pairs, unsigned short version);

// The node density: 1 / max(Dense, 0.05) sampled at 0, the inner positions and 1 (a later equal
// key replaces), smooth, its range 0.1 beyond the samples and [0, 1].
CurveParam treeDensityCurve(const CurveParam& dense, const std::vector<double>& positions);

// The node growth: for versions above 3 the Scale curve clamped into [0, 1]; for older ones the
// clamped Scale divided by the density at every position (the first of equal keys stays), linear.
CurveParam treeGrowthCurve(const CurveParam& scale, const CurveParam& density, const std::vector<double>& positions,
                           unsigned short version);

// The Tropism's strength along the trunk: a linear curve whose slope between stations follows the
// photo- minus the gravitropism at the previous station over the trunk step there. The walk stops
// after the first station beyond iniScale. Stations on one position add nothing; an iniScale of 0
// or below, or no station, gives the flat zero curve.
CurveParam treeTropismCurve(const CurveParam& phototropism, const CurveParam& gravitropism,
                            const TreeStations& stations, const FrameList& frames, double iniScale);

// The path through the trunk's control points, scaled so that the spine's hull has the tree's
// length (unscaled for a hull of length 0), times the import scale.
std::vector<mt::Point> treePathFromControlPoints(const ClassicSpline& trunk, const ClassicSpline& spine,
                                                 double length, unsigned short version, double importScale);
// The path through the trunk frames' origins, times the import scale.
std::vector<mt::Point> treePathFromFrames(const FrameList& frames, unsigned short version, double importScale);

}  // namespace sy
