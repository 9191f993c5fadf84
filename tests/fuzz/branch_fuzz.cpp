// A Branch evaluated with parameters, path, profile and collision taken from the input: growth,
// switches and context values of any size or sign, NaN included, must neither crash nor grow
// memory without bound. Counts are kept small, so that each input takes milliseconds; the caps
// on counts have tests of their own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/components/branch.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    template <class T>
    T take() {
        T value{};
        if (size >= sizeof(T)) {
            std::memcpy(&value, data, sizeof(T));
            data += sizeof(T);
            size -= sizeof(T);
        }
        return value;
    }
};

// A count (or a factor of one) within `most` of zero, of either sign: two negative ones
// multiply to a positive one. Infinities wrap to NaN; NaN and small values pass unchanged.
double smallCount(double raw, double most) { return std::fabs(raw) > most ? std::fmod(raw, most) : raw; }

std::vector<SegmentSpec> segmentsFrom(Reader& in, unsigned maxPoints) {
    std::vector<SegmentSpec> out;
    const unsigned segments = in.take<std::uint8_t>() % 4;
    for (unsigned s = 0; s < segments; ++s) {
        SegmentSpec segment;
        segment.closed = in.take<std::uint8_t>() & 1;
        const unsigned n = in.take<std::uint8_t>() % maxPoints;
        for (unsigned i = 0; i < n; ++i) {
            const double u = in.take<std::uint8_t>() & 1 ? in.take<double>() : double(i) / (n > 1 ? n - 1 : 1);
            mt::Point p{in.take<float>(), in.take<float>(), in.take<float>()};
            segment.points.push_back({u, p});
        }
        out.push_back(segment);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    sy::ParameterSetData ps;
    sy::Branch branch;
    branch.init(ps, 1.0);
    ps.setFloat(sy::BRANCH_GROWTH, in.take<double>());
    ps.setFloat(sy::BRANCH_NODE_COUNT, smallCount(in.take<double>(), 64));
    ps.setInt(sy::BRANCH_WHORL_SIZE, static_cast<int>(smallCount(in.take<std::int32_t>(), 16)));
    ps.setInt(sy::BRANCH_NODE_ARRANGEMENT, in.take<std::int8_t>());
    ps.setInt(sy::BRANCH_NORMALISE_AFTER_CUT, in.take<std::int8_t>());
    const std::uint8_t switches = in.take<std::uint8_t>();
    ps.setBool(sy::BRANCH_START_CAP, switches & 1);
    ps.setBool(sy::BRANCH_END_CAP, switches & 2);
    ps.setBool(sy::BRANCH_NODE_THICKNESS, switches & 4);
    ps.setBool(sy::PARAM_USE_GROWTH, switches & 8);
    ps.setCurve(sy::BRANCH_THICKNESS, sy::CurveParam(0, 1, in.take<double>(), in.take<double>(), "id"));
    ps.setCurve(sy::BRANCH_NODE_DISTRIBUTION,
                sy::CurveParam(0, 1, in.take<double>(), in.take<double>(), in.take<double>(), 0));
    ps.linkValue = in.take<double>();
    ps.linkValue2 = in.take<double>();
    // The node count is multiplied by it.
    ps.linkValue3 = smallCount(in.take<float>(), 4);
    const int mask = in.take<std::uint8_t>();

    const LinearSpline path = makeSpline<LinearSpline>(segmentsFrom(in, 64));
    const sy::SplineData profile = makeSpline(segmentsFrom(in, 16));
    const SplineNode pathNode(&path), profileNode(&profile);
    const PlaneNode plane(in.take<float>());
    ps.pathLink = &pathNode;
    ps.objectLink = &profileNode;
    if (switches & 16) ps.collision = &plane;

    sy::MeshData mesh;
    std::vector<sy::LinkSegment> segments;
    {
        sy::OPolygonStream stream(mesh, true);
        branch.evaluate(ps, stream, mask, segments, 1.0);
        stream.flush();
    }
    return 0;
}
