#include "core/classic/extrusionMesh.h"

#include <algorithm>
#include <climits>

#include "core/foundation/curveParam.h"
#include "core/foundation/geomStream.h"
#include "core/foundation/patchWriter.h"
#include "core/foundation/spline.h"

namespace sy {

namespace {

// The index of the last row: the first frame from 1 on whose parameter reaches G, or the last.
long long lastRowIndex(const FrameList& frames, double growth) {
    const long long last = static_cast<long long>(frames.size()) - 1;
    long long m = 1;
    while (m < last && frames[static_cast<std::size_t>(m)].first < growth) ++m;
    return m;
}

// The frame of row i (before the radius): the entry itself, or, where the growth ends between
// entries i - 1 and i, the blend of the two; partial says which.
mt::Matrix rowFrame(const FrameList& frames, long long i, double growth, bool& partial) {
    const auto& entry = frames[static_cast<std::size_t>(i)];
    partial = i > 0 && !(entry.first <= growth);
    if (!partial) return entry.second;
    const auto& previous = frames[static_cast<std::size_t>(i - 1)];
    const double w = std::clamp((growth - previous.first) / (entry.first - previous.first), 0.0, 1.0);
    mt::Matrix blended;
    for (int k = 0; k < 16; ++k) blended.m[k] = w * entry.second.m[k] + (1.0 - w) * previous.second.m[k];
    return blended;
}

// The cross-section of one profile segment before any frame: n + 1 points, the last one the
// first again on a closed segment.
std::vector<mt::Point> crossSection(const Spline& profile, unsigned first, long long n, bool closed,
                                    const mt::Matrix& profileMatrix, const CurveParam& profileScale) {
    std::vector<mt::Point> section;
    section.reserve(static_cast<std::size_t>(n + 1));
    for (long long j = 0; j <= n; ++j) {
        if (j == n && closed) {
            section.push_back(section.front());
            break;
        }
        // A point the spline cannot deliver counts as the origin at parameter 0.
        double u = 0.0;
        mt::Point p;
        profile.getLinearPoint(first + static_cast<unsigned>(j), u, p);
        const double f = 1.0 + profileScale.evaluate(u);
        section.push_back(mt::Point{p.x * f, p.y * f, 0.0} * profileMatrix);
    }
    return section;
}

struct Sweep {
    const FrameList& frames;
    const CurveParam& thickness;
    double growth;
    double scale;
    bool closeTip;
    long long lastRow;
};

// The full map of row i: the radius from the thickness at the entry's own parameter, the frame,
// and the collapse of a closed tip.
mt::Matrix rowMatrix(const Sweep& sweep, long long i) {
    const double t = sweep.frames[static_cast<std::size_t>(i)].first;
    const double r = std::min(1.0, std::max(0.0, sweep.thickness.evaluate(t * (1.0 / sweep.growth)))) * sweep.scale;
    bool partial = false;
    const mt::Matrix frame = rowFrame(sweep.frames, i, sweep.growth, partial);
    mt::Matrix m = mt::scaling(r, r, r) * frame;
    const bool lastEntry = i == static_cast<long long>(sweep.frames.size()) - 1;
    if (sweep.closeTip && (lastEntry || partial)) m = mt::scaling(0, 0, 0) * m;
    return m;
}

// One patch: the positions row by row, then texture coordinates (j / n around, the row index
// along) as doubles, which the polygon stream keeps.
void writeSegment(OGeomStream& stream, const Sweep& sweep, const std::vector<mt::Point>& section, ExtrusionRows* rows) {
    const int n = static_cast<int>(section.size()) - 1;
    const int m = static_cast<int>(sweep.lastRow);
    long long currentRow = -1;
    mt::Matrix current;
    std::vector<mt::Point> row;
    writePatch(stream, n, m, [&](int i, int j) {
        if (i != currentRow) {
            currentRow = i;
            current = rowMatrix(sweep, i);
            row.clear();
        }
        const mt::Point p = section[static_cast<std::size_t>(j)] * current;
        if (rows) {
            row.push_back(p);
            if (j == n) rows->push_back(row);
        }
        return p;
    });
    stream << GE_TOKEN_TEXCOORD << '[';
    const double perPoint = 1.0 / n;
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= n; ++j) stream << (j == 0 ? 0.0 : j * perPoint) << static_cast<double>(i);
    stream << ']';
}

}  // namespace

bool makeExtrusionMesh(OGeomStream& stream, const FrameList& frames, const CurveParam& thickness, const Spline& profile,
                       const mt::Matrix& profileMatrix, double growth, double scale, bool closeTip,
                       const CurveParam& profileScale, ExtrusionRows* rows) {
    if (growth < 0.0) return true;
    const double g = std::min(growth, 1.0);
    if (!(g > 1e-8)) return true;  // not a number either
    if (frames.size() < 2 || frames.size() > static_cast<std::size_t>(INT_MAX)) return true;
    // The header announces at least two rows; a path that starts at or beyond G has only one.
    if (!(frames.front().first < g)) return true;

    const Sweep sweep{frames, thickness, g, scale, closeTip, lastRowIndex(frames, g)};
    unsigned first = 0;
    for (unsigned s = 0; s < profile.getSegmentCount(); ++s) {
        const unsigned c = profile.getSegmentPointCount(s);
        const bool closed = profile.isSegmentClosed(s);
        const long long n = closed ? static_cast<long long>(c) : static_cast<long long>(c) - 1;
        if (c > 0 && n < INT_MAX)
            writeSegment(stream, sweep, crossSection(profile, first, n, closed, profileMatrix, profileScale), rows);
        first += c;
    }
    return true;
}

}  // namespace sy
