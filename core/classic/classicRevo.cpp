#include "core/classic/classicRevo.h"

#include <map>

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/classic/linkedProfileSweep.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {

// One frame per silhouette point at u = i / (n - 1), lifted to its height, and the radius curve
// through (u, x). Below two points there is no path to sweep and no parameter to key a radius by.
bool silhouettePath(const std::vector<mt::Point>& points, FrameList& frames, CurveParam& radius) {
    const std::size_t n = points.size();
    if (n < 2) return false;
    std::map<double, double> table;
    double smallest = 1e38, largest = -1e38;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n - 1);
        frames.push_back({u, mt::translation({0.0, 0.0, points[i].z})});
        table.insert({u, points[i].x});  // a repeated key keeps its first value
        if (points[i].x < smallest) smallest = points[i].x;
        if (points[i].x > largest) largest = points[i].x;
    }
    radius = CurveParam(smallest, largest, table, false, "id");
    return true;
}

}  // namespace

bool ClassicRevo::init(ParameterSet& params, double unit) { return ClassicSimple::init(params, unit); }

std::string ClassicRevo::type() const { return "ClassicRevo"; }

bool ClassicRevo::makesMesh(const ParameterSet&) const { return true; }

bool ClassicRevo::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                   unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_OBJECT});
}

int ClassicRevo::evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                          double) {
    return unlessOutOfMemory(0, [&] {
        const CurveParam* profileScale = params.getCurve(CLASSIC_PROFILE_SCALE);
        if (!profileScale) return 0;
        FrameList frames;
        CurveParam radius;
        if (silhouettePath(profilePoints, frames, radius) &&
            !sweepLinkedProfile(params, 1.0, stream, frames, radius, 1.0, 1.0, false, *profileScale))
            return 0;
        if (!(mask & LINK_STANDARD)) return 0;
        appendSegment(segments, LINK_STANDARD, false, {standardLink()});
        return static_cast<int>(LINK_STANDARD);
    });
}

}  // namespace sy
