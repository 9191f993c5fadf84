/*
 * Rebuilds a phi-ball either by formula or by measurement. The builder method tabulates polar
 * angles, then picks a path: a spline for a single ring, an arc for a band or, when trans is not
 * zero, a profile sampled by running the classic model into a mesh that keeps nothing. Sampling
 * also replaces the table with angles from the same link frames, so path and angles stay matched.
 * One Phyllotaxis call then receives both.
 */
#include "core/scene/phiballConversion.h"

#include <algorithm>
#include <cmath>

#include "core/classic/classicPhiball.h"
#include "core/components/link.h"
#include "core/components/phyllotaxis.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/oMeshDummy.h"
#include "core/scene/sylToSy4Loader.h"

namespace sy {

namespace {

// Rounding can carry a cosine just past 1 in magnitude, where acos has no value.
double clampedAcos(double c) { return std::acos(std::max(-1.0, std::min(c, 1.0))); }

}  // namespace

std::map<double, double> phiballPolarTable(double count, double a0, double a1) {
    std::map<double, double> table;
    // The cap limits the number of entries, not the step, so a capped table stops short of a1. A
    // count of 2.5 gives three elements at t = 0, 0.667 and 1, the last clamped down from 1.333.
    const double limit = std::min(count, static_cast<double>(Phyllotaxis::MAX_ELEMENTS));
    const double step = 1.0 / (count - 1.0);
    for (int i = 0; i < limit; ++i) {
        double t = std::max(std::min(i * step, 1.0), 0.0);
        if (std::isnan(t)) t = 1.0;  // one element: 0 times infinity
        // Equal steps of cosine give equal shares of the sphere's area: with three elements from 0
        // to pi, the middle one has cosine 0 and angle pi/2.
        table.emplace(t, clampedAcos((1.0 - t) * std::cos(a0) + t * std::cos(a1)));
    }
    return table;
}

PhiballArc phiballArc(double a0, double a1, double radius) {
    PhiballArc arc;
    arc.radius = radius;
    // A band above the equator is widest at a1, and the larger sphere makes that ring as wide as
    // the given radius. With a1 = pi/6 and radius 1, the sphere radius is 2 and the offset -1.732,
    // cancelling the ring's height of 2 cos(pi/6). A band below mirrors this at a0; one that
    // touches or crosses the equator keeps its radius and a zero offset.
    if (a1 < M_PI / 2.0) {
        arc.radius /= std::sin(a1);
        arc.offset = arc.radius * std::sin(a1 - M_PI / 2.0);
    } else if (a0 > M_PI / 2.0) {
        arc.radius /= std::sin(a0);
        arc.offset = arc.radius * std::sin(a0 - M_PI / 2.0);
    }
    arc.start = M_PI / 2.0 - a0;
    arc.end = M_PI / 2.0 - a1;
    return arc;
}

PhiballProfile samplePhiballProfile(const PhiballInputs& inputs) {
    ParameterSetData params;
    params.setFloat(CLASSIC_PHIBALL_COUNT, inputs.count);
    params.setFloat(CLASSIC_PHIBALL_RADIUS, inputs.radius);
    params.setFloat(CLASSIC_PHIBALL_WEIGHT, inputs.influence);
    params.setFloat(CLASSIC_SCALE, inputs.scale);
    params.setFloat(CLASSIC_TROPISM_STRENGTH, inputs.photoStrength);
    params.setCurve(CLASSIC_PHIBALL_DIVERGENCE, inputs.divergence);
    params.setCurve(CLASSIC_PHIBALL_BAND, inputs.fan);
    params.setCurve(CLASSIC_PHIBALL_SCALE, inputs.elementScale);
    params.setCurve(CLASSIC_PHIBALL_OFFSET, inputs.trans);
    params.setInt(CLASSIC_TROPISM_AXIS, inputs.photoAxis);
    params.setInt(CLASSIC_TROPISM_MODE, inputs.photoMode);

    ClassicPhiball model;
    OMeshDummy mesh;
    OPolygonStream stream(mesh, true);
    std::vector<LinkSegment> segments;
    model.evaluate(params, stream, LINK_NODES, segments, 1.0);

    PhiballProfile profile;
    if (segments.empty()) return profile;
    for (const Link& link : segments.front().links) {
        const mt::Matrix& m = link.matrix;
        // Turning an element about the axis into the xz plane keeps its radius and height: (3, 4,
        // 2) becomes (5, 0, 2).
        profile.points.push_back(mt::Point{std::sqrt(m.m[12] * m.m[12] + m.m[13] * m.m[13]), 0.0, m.m[14]});
        // The angle is that of the frame's reversed z axis, so m[10] = -1 gives 0. For links
        // sharing a position, emplace keeps the first.
        profile.polar.emplace(link.position, clampedAcos(-m.m[10]));
    }
    return profile;
}

}  // namespace sy

// The converting builder's phi-ball: the classic elements lie on a band of a sphere, which the
// Phyllotaxis rebuilds as the surface of revolution of a path.

namespace sy {

std::string SylToSy4Loader::createClassicPhiball(const ComponentParams& params, double scale, double count,
                                                 double radius, double influence, const CurveParam& divergence,
                                                 const CurveParam& fan, const CurveParam& elementScale,
                                                 const CurveParam& trans) {
    double a0 = fan.evaluate(0.0);
    double a1 = fan.evaluate(1.0);
    CurveParam polar(0.0, M_PI, phiballPolarTable(count, a0, a1), false, "id");
    std::string path;
    bool followPath = true;
    if (!trans.isNotZero(1e-8)) {
        // The swap must follow the building of the polar table, which keeps the fan's own
        // direction, while phiballArc needs the smaller angle first.
        if (a0 > a1) std::swap(a0, a1);
        if (a1 - a0 <= 1e-6) {
            // A single ring: a cross-section from the ring to the axis.
            path = createSpline(params.name + "_CS", false, mt::Matrix(), SPLINE_LINEAR, false, 0,
                                std::vector<mt::Point>{{radius * scale, 0.0, 0.0}, {0.0, 0.0, 0.0}});
        } else {
            const PhiballArc arc = phiballArc(a0, a1, radius * scale);
            path = createArc(params.name + "_Arc", arc.radius, arc.start, arc.end, arc.offset);
        }
    } else {
        // Lifted elements no longer lie on a sphere: take the classic model's own frames.
        PhiballInputs inputs;
        inputs.count = count;
        // The radius goes in unscaled because scale is passed separately; the other branches
        // multiply it in themselves.
        inputs.radius = radius;
        inputs.influence = influence;
        inputs.scale = scale;
        inputs.photoStrength = params.photoStrength;
        inputs.photoAxis = params.photoAxis;
        inputs.photoMode = params.photoMode;
        inputs.divergence = divergence;
        inputs.fan = fan;
        inputs.elementScale = elementScale;
        inputs.trans = trans;
        const PhiballProfile profile = samplePhiballProfile(inputs);
        path = createSpline(params.name + "_Spline", false, mt::Matrix(), SPLINE_LINEAR, false, 0, profile.points);
        polar = CurveParam(0.0, M_PI, profile.polar, false, "id");
        followPath = false;
    }
    return createPhyllotaxis(params, path, count, divergence, elementScale, influence, false, false, polar,
                             followPath);
}

}  // namespace sy
