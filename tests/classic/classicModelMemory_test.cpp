// Running out of memory inside a classic model: it answers 0 and leaves the caller's segments as
// they were, whether the parameter set or the geometry stream throws.
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "core/classic/classicHorn.h"
#include "core/classic/classicHydra.h"
#include "core/classic/classicLeaf.h"
#include "core/classic/classicPhiball.h"
#include "core/classic/classicRevo.h"
#include "core/classic/classicWreath.h"
#include "tests/classic/straightHorn.h"
#include "tests/support/recordingStream.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

// A set whose numbers and curves cannot be had.
struct ExhaustedSet : sy::ParameterSetData {
    double getFloat(long, bool* = nullptr) const override { throw std::bad_alloc(); }
    const sy::CurveParam* getCurve(long, bool* = nullptr) const override { throw std::bad_alloc(); }
};

// A stream that runs out at its first point.
struct FullStream : RecordingStream {
    sy::OGeomStream& operator<<(const mt::Point&) override { throw std::bad_alloc(); }
};

struct Model {
    const char* name;
    std::function<std::unique_ptr<sy::Simple>()> make;
    std::function<void(sy::Simple&, sy::ParameterSetData&)> setUp;
    bool sweeps;  // writes points, so a full stream reaches it
};

template <class T>
std::unique_ptr<sy::Simple> make() {
    return std::make_unique<T>();
}

void horn(sy::Simple&, sy::ParameterSetData& p) {
    straightCurves(p);
    p.setFloat(sy::CLASSIC_HORN_COUNT, 3);
    p.setFloat(sy::CLASSIC_HORN_LENGTH, 3);
    p.setFloat(sy::CLASSIC_HORN_Z_FACTOR, 1);
}

const Model models[] = {
    {"hydra", make<sy::ClassicHydra>, [](sy::Simple&, sy::ParameterSetData&) {}, false},
    {"wreath", make<sy::ClassicWreath>, [](sy::Simple&, sy::ParameterSetData&) {}, false},
    {"phiball", make<sy::ClassicPhiball>, [](sy::Simple&, sy::ParameterSetData&) {}, false},
    {"revo", make<sy::ClassicRevo>,
     [](sy::Simple& m, sy::ParameterSetData&) {
         static_cast<sy::ClassicRevo&>(m).profilePoints = {{1, 0, 0}, {1, 0, 1}};
     },
     true},
    {"horn", make<sy::ClassicHorn>, horn, true},
    {"leaf", make<sy::ClassicLeaf>, horn, true},
};

}  // namespace

TEST(ClassicModels, RunningOutOfMemoryAnswersNothing) {
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    const SplineNode child(&profile);
    for (const Model& m : models) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<sy::Simple> model = m.make();
        ExhaustedSet params;
        sy::ParameterSetData& data = params;
        model->init(data, 1.0);
        m.setUp(*model, data);
        data.objectLink = &child;
        std::vector<sy::LinkSegment> segments(1);  // an earlier segment stays alone

        RecordingStream stream;
        EXPECT_EQ(model->evaluate(params, stream, 31, segments, 1.0), 0);
        EXPECT_EQ(segments.size(), 1u);

        if (!m.sweeps) continue;
        // The set as it is (its own getters), the stream full.
        const sy::ParameterSetData plain = data;
        FullStream full;
        EXPECT_EQ(model->evaluate(plain, full, 31, segments, 1.0), 0);
        EXPECT_EQ(segments.size(), 1u);
    }
}
