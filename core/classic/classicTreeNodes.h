#pragma once
// Where a classic tree's nodes sit along its trunk, and the insertion of extra samples between
// given positions, on which the trunk's samples and stations are built.

#include <utility>
#include <vector>

namespace sy {

class CurveParam;

// More nodes than this are never placed; a larger count is capped with a warning.
constexpr int CLASSIC_TREE_MAX_NODES = 100000;

// Node positions in [0, 1], ascending from 0.0: count + 1 of them (divided by divisor in modes
// above 3), taken whole, at equal shares of the area under the density polyline (the curve's
// vertices joined by straight lines; handles and expression play no part). Empty for no whole
// node or a density area below 1e-6.
std::vector<double> treeNodePositions(const CurveParam& density, double count, unsigned short mode, double divisor);

// The positions flagged true with count extra positions flagged false spread between them in
// proportion to the intervals, and a final (1.0, true) in place of the last position. count < 1
// answers the positions alone, all true; one position answers itself alone.
std::vector<std::pair<double, bool>> classicParameterInsertNew(const std::vector<double>& positions, int count);

}  // namespace sy
