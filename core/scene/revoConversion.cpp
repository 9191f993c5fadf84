#include "core/scene/revoConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/classic/classicRevo.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sylToSy4Loader.h"

namespace sy {

namespace {

// The running distance along the axis at every point.
std::vector<double> axisLengths(const std::vector<mt::Point>& points) {
    std::vector<double> lengths;
    lengths.reserve(points.size());
    double s = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) s += std::fabs(points[i].z - points[i - 1].z);
        lengths.push_back(s);
    }
    return lengths;
}

bool monotone(const std::vector<mt::Point>& points) {
    double kept = points[1].z - points[0].z;  // the first step counts even when tiny
    for (std::size_t i = 2; i < points.size(); ++i) {
        const double d = points[i].z - points[i - 1].z;
        if (std::fabs(d) <= 1e-8) continue;
        if (std::fabs(kept) > 1e-8 && (d > 0.0) != (kept > 0.0)) return false;
        kept = d;
    }
    return true;
}

}  // namespace

std::vector<mt::Point> revoAxisPoints(const std::vector<mt::Point>& points) {
    std::vector<mt::Point> axis;
    axis.reserve(points.size());
    for (const mt::Point& p : points) axis.push_back(mt::Point{0.0, 0.0, p.z});
    return axis;
}

bool revoSweepsAlongAxis(const std::vector<mt::Point>& points) {
    if (points.size() < 2 || !monotone(points)) return false;
    // Without length (all heights equal, the default profile's) the shares along it are 0 / 0.
    const double length = axisLengths(points).back();
    return length > 0.0 && std::isfinite(length);
}

CurveParam revoThickness(const std::vector<mt::Point>& points) {
    const std::vector<double> lengths = axisLengths(points);
    const double inverse = lengths.empty() ? 0.0 : 1.0 / lengths.back();
    std::map<double, double> table;
    double lo = 1e38, hi = -1e38;
    for (std::size_t i = 0; i < points.size(); ++i) {
        table.emplace(lengths[i] * inverse, points[i].x);
        lo = std::min(lo, points[i].x);
        hi = std::max(hi, points[i].x);
    }
    CurveParam thickness(1.1 * lo, 1.1 * hi, table, true, "id");
    thickness.setInterpolation(INTERPOLATION_LINEAR);
    return thickness;
}

}  // namespace sy

// The converting builder's revo.

namespace sy {

std::string SylToSy4Loader::createClassicRevo(const ComponentParams& params, const std::string& profile,
                                              const std::vector<mt::Point>& points, const CurveParam& displace) {
    if (revoSweepsAlongAxis(points)) {
        const std::string path = createSpline(params.name + "_Path", false, mt::Matrix(), SPLINE_LINEAR, false, 0,
                                              revoAxisPoints(points));
        const CurveParam plain;
        return createBranch(params, profile, path, 1.0, false, false, false, revoThickness(points), 0.0, true, false,
                            plain, false, plain, plain, plain, plain, plain, false, plain, 0);
    }
    // Heights that turn back cannot be swept along one axis: the classic revo makes the mesh.
    ClassicRevo model;
    model.profilePoints = points;
    ParameterSetData modelParams;
    modelParams.setCurve(CLASSIC_PROFILE_SCALE, displace);
    modelParams.setInt(CLASSIC_TROPISM_AXIS, params.photoAxis);
    modelParams.setInt(CLASSIC_TROPISM_MODE, params.photoMode);
    modelParams.setFloat(CLASSIC_TROPISM_STRENGTH, params.photoStrength);
    const std::unique_ptr<BaseNode> profileLine = getObject(profile);  // needed only while evaluating
    modelParams.objectLink = profileLine.get();
    MeshData mesh;
    {
        OPolygonStream stream(mesh, true);
        std::vector<LinkSegment> segments;
        model.evaluate(modelParams, stream, LINK_OBJECT, segments, 1.0);
        stream.flush();
    }
    const std::string name = createMesh(params.name, false, params.matrix, mesh, true);
    // The profile went into the mesh; nothing will link it, so it must not stay behind.
    if (!profile.empty()) freeObject(profile);
    return name;
}

}  // namespace sy
