#pragma once
// A classic model as a scene node drives it: initialised with unit 1.0 on its own in-memory set,
// evaluated into a recording stream, its segments kept across evaluations.

#include <vector>

#include "core/components/link.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/recordingStream.h"

template <class Model>
struct ClassicModel {
    explicit ClassicModel(bool initialise = true) {
        if (initialise) model.init(params, 1.0);
    }
    int evaluate(int mask) { return model.evaluate(params, stream, mask, segments, 1.0); }
    std::vector<sy::LinkTypeFlag> types() const {
        std::vector<sy::LinkTypeFlag> out;
        for (const sy::LinkSegment& segment : segments) out.push_back(segment.type);
        return out;
    }

    Model model;
    sy::ParameterSetData params;
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
};

// A curve of one value over the whole range.
inline sy::CurveParam flatCurve(double value) { return sy::CurveParam(-1e6, 1e6, value, value, "id"); }
// The straight line from a at 0 to b at 1.
inline sy::CurveParam linearCurve(double a, double b) {
    return sy::CurveParam(-1e6, 1e6, std::map<double, double>{{0.0, a}, {1.0, b}}, true, "id");
}
