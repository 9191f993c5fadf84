// Arbitrary parameter values into the hydra, variation, curvature spline and phyllotaxis: counts,
// modes, lengths, curve ends, the link context, the level of detail and a path of any points and
// parameters. None may crash, read out of bounds or convert an out-of-range double to int.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/components/curvatureSpline.h"
#include "core/components/hydra.h"
#include "core/components/phyllotaxis.h"
#include "core/components/variation.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/fuzzInput.h"
#include "tests/support/recordingStream.h"
#include "tests/support/splineBuilder.h"
#include "tests/support/sceneNodes.h"

namespace {

// Counts stay small, so that each input takes milliseconds (the caps on counts have tests of
// their own); the byte that selects a raw count lets negative, NaN and fractional ones through,
// larger ones (of either sign: a count may meet another factor) wrapped to within 64.
double count(FuzzInput& in) {
    const double raw = in.number();
    if (in.byte() & 1) return std::fabs(raw) > 64.0 ? std::fmod(raw, 64.0) : raw;
    const unsigned small = in.byte();
    return small / 4.0;
}

void curve(FuzzInput& in, sy::ParameterSetData& ps, long id) {
    if (!(in.byte() & 1)) return;
    const double start = in.number(), end = in.number();
    ps.setCurve(id, sy::CurveParam(-10, 10, start, end, "id"));
}

void context(FuzzInput& in, sy::ParameterSetData& ps) {
    ps.linkValue = in.number();
    ps.linkIndex = in.integer() % 100000;
    ps.linkCount = in.integer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;

    sy::Hydra hydra;
    sy::ParameterSetData hydraParams;
    hydra.init(hydraParams, 100.0);
    hydraParams.setFloat(sy::PARAM_ELEMENT_COUNT, count(in));
    hydraParams.setFloat(sy::HYDRA_ARM_LENGTH, in.number());
    hydraParams.setBool(sy::PARAM_ROUND_UP, in.flag());
    hydraParams.setBool(sy::PARAM_USE_GROWTH, in.flag());
    hydraParams.setInt(sy::HYDRA_MODE, in.integer());
    for (long id : {1601L, 1602L, 1603L, 1503L, 1303L}) curve(in, hydraParams, id);
    context(in, hydraParams);
    hydra.evaluate(hydraParams, stream, in.integer(), segments, in.number());

    sy::Variation variation;
    sy::ParameterSetData variationParams;
    variation.init(variationParams, 1.0);
    variationParams.setInt(sy::VARIATION_MODE, in.integer() % 5);
    variationParams.setInt(sy::VARIATION_SEED, in.integer());
    variationParams.setInt(sy::VARIATION_MATCH_INDEX, in.integer());
    context(in, variationParams);
    std::vector<sy::LinkTypeFlag> flags;
    variation.getLinkBehaviour(variationParams, flags, in.byte());

    sy::CurvatureSpline spline;
    sy::ParameterSetData splineParams;
    spline.init(splineParams, 100.0);
    splineParams.setFloat(sy::CURVATURE_STEPS, count(in));
    splineParams.setBool(sy::PARAM_ROUND_UP, in.flag());
    splineParams.setFloat(sy::CURVATURE_ADVANCE, in.number());
    splineParams.setFloat(sy::CURVATURE_LENGTH, in.number());
    for (long id = 1203; id <= 1208; ++id) curve(in, splineParams, id);
    spline.create(splineParams, 1.0);
    spline.linkCSys(splineParams, sy::LINK_OBJECT, segments, 1.0);
    const double u = in.number();
    spline.uniformSpace(u, 0, true);
    spline.uniformSpace(u, mt::Matrix(), 0, true);
    unsigned s = 0;
    double at = 0.0;
    spline.getClosestPointOnSpline({in.number(), in.number(), in.number()}, s, at);

    SegmentSpec segment;
    const unsigned points = in.byte() % 32;
    for (unsigned k = 0; k < points; ++k) {
        const double t = in.number();
        segment.points.push_back({t, {in.number(), in.number(), in.number()}});
    }
    const LinearSpline path = makeSpline<LinearSpline>({segment});
    const SplineNode node(&path);
    sy::Phyllotaxis phyllotaxis;
    sy::ParameterSetData phyllotaxisParams;
    phyllotaxis.init(phyllotaxisParams, 100.0);
    phyllotaxisParams.pathLink = &node;
    phyllotaxisParams.setFloat(sy::PARAM_ELEMENT_COUNT, count(in));
    phyllotaxisParams.setFloat(sy::PHYLLOTAXIS_SPACING_BLEND, in.number());
    phyllotaxisParams.setBool(sy::PARAM_ROUND_UP, in.flag());
    phyllotaxisParams.setBool(sy::PHYLLOTAXIS_FOLLOW_PATH, in.flag());
    phyllotaxisParams.setBool(sy::PARAM_USE_GROWTH, in.flag());
    phyllotaxisParams.setInt(sy::PHYLLOTAXIS_LOD_MODE, in.integer() % 3);
    phyllotaxisParams.setFloat(sy::PHYLLOTAXIS_LOD_COUNT, count(in));
    phyllotaxisParams.setFloat(sy::PHYLLOTAXIS_LOD_COMPENSATION, in.number());
    for (long id : {1503L, 1506L, 1508L, 1303L}) curve(in, phyllotaxisParams, id);
    context(in, phyllotaxisParams);
    phyllotaxis.evaluate(phyllotaxisParams, stream, sy::LINK_NODES, segments, in.number());
    return 0;
}
