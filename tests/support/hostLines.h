#pragma once
// Building host line objects for tests: points, segment records and parameters as given.

#include <vector>

#include "host/geometry/lineObject.h"
#include "host/nodes/variableTag.h"

// A line object with these points, segment records (count, closed) and line-data parameters
// (one record per parameter given, which need not match the points).
inline LineObject* makeLine(const std::vector<Vector>& points, const std::vector<Segment>& segments,
                            const std::vector<Real>& params) {
    LineObject* line = LineObject::Alloc(static_cast<LONG>(points.size()), static_cast<LONG>(segments.size()));
    if (!line) return nullptr;
    for (size_t i = 0; i < points.size(); ++i) line->GetPointW()[i] = points[i];
    for (size_t s = 0; s < segments.size(); ++s) line->GetSegmentW()[s] = segments[s];
    line->KillTag(TAG_LINE);
    VariableTag* data = line->MakeVariableTag(TAG_LINE, static_cast<LONG>(params.size()));
    for (size_t i = 0; data && i < params.size(); ++i) static_cast<LineData*>(data->GetDataAddressW())[i].t = params[i];
    return line;
}
