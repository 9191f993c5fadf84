// The surface of a Branch: the profile swept along the frames of every type-1 link segment as one
// patch per profile segment, with the named caps "C1" and "C2" closing an open tube.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/components/branch.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/geomStream.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/spline.h"
#include "core/foundation/patchWriter.h"

namespace sy {

namespace {

// A ring scaled to nothing would give a cap of coincident corners, which no triangulation
// accepts: a cap is written only for a ring that kept some size.
bool ringHasSize(const mt::Matrix& ring) {
    for (int row = 0; row < 3; ++row)
        if (mt::length(mt::axis(ring, row)) > 1e-8) return true;
    return false;
}

// Texture coordinate across an extent; a profile flat along this axis has none to spread over.
double across(double value, double min, double max) {
    const double extent = max - min;
    return extent < 1e-12 ? 0.0 : (value - min) / extent;
}

void writeCap(OGeomStream& stream, const char* name, const std::vector<mt::Point>& outline, const mt::Matrix& ring,
              const mt::Point& low, const mt::Point& high) {
    stream << GE_ATTRIBUTE_BEGIN;
    stream << GE_NAME << GE_TOKEN_NAME << std::string(name);
    stream << GE_POLYGON << 1 << '[' << static_cast<int>(outline.size()) << ']';
    stream << GE_TOKEN_POSITION << '[';
    for (const mt::Point& p : outline) stream << p * ring;
    stream << ']';
    stream << GE_TOKEN_TEXCOORD << '[';
    for (const mt::Point& p : outline) stream << across(p.x, low.x, high.x) << across(p.y, low.y, high.y);
    stream << ']';
    stream << GE_ATTRIBUTE_END;
}

}  // namespace

bool Branch::getObjMesh(const ParameterSet& ps, OGeomStream& stream, const std::vector<LinkSegment>& segments) const {
    const Spline* profile = ps.getSpline(CONTEXT_OBJECT_LINK);
    if (!profile) return false;
    const bool startCap = ps.getBool(BRANCH_START_CAP);
    const bool endCap = ps.getBool(BRANCH_END_CAP);

    for (const LinkSegment& segment : segments) {
        if (!(segment.type & LINK_OBJECT)) continue;
        const std::vector<Link>& links = segment.links;
        unsigned o = 0;
        for (unsigned j = 0; j < profile->getSegmentCount(); ++j) {
            const unsigned pointCount = profile->getSegmentPointCount(j);
            const bool profileClosed = profile->isSegmentClosed(j);
            const int nu = static_cast<int>(pointCount) - (profileClosed ? 0 : 1);
            const int nv = links.empty() ? -1 : static_cast<int>(links.size()) - (segment.closed ? 0 : 1);

            std::vector<mt::Point> columns;
            columns.reserve(nu > 0 ? nu + 1 : 1);
            for (int c = 0; c <= nu; ++c) {
                const unsigned index = (c == nu && profileClosed) ? o : o + c;
                double t = 0.0;
                mt::Point p;
                profile->getLinearPoint(index, t, p);
                columns.push_back(p);
            }
            auto ringLink = [&](int r) -> const Link& {
                return links[(r == nv && segment.closed) ? 0 : r];
            };

            stream << GE_PATCH;
            writePatchDirection(stream, nu);
            writePatchDirection(stream, nv);

            // Each ring goes to the stream as one list.
            stream << GE_TOKEN_POSITION << '[';
            mt::Matrix firstRing, lastRing;
            std::vector<mt::Point> ringPoints(columns.size());
            for (int r = 0; r <= nv; ++r) {
                const mt::Matrix& ring = ringLink(r).matrix;
                if (r == 0) firstRing = ring;
                if (r == nv) lastRing = ring;
                for (std::size_t c = 0; c < columns.size(); ++c) ringPoints[c] = columns[c] * ring;
                stream.AddPoints(ringPoints.data(), ringPoints.size());
            }
            stream << ']';

            stream << GE_TOKEN_TEXCOORD << '[';
            const double du = nu > 0 ? 1.0 / nu : 0.0;
            std::vector<double> ringUvs(2 * columns.size());
            for (int r = 0; r <= nv; ++r) {
                const double v = ringLink(r).position;
                for (int c = 0; c <= nu; ++c) {
                    ringUvs[2 * c] = c == 0 ? 0.0 : c * du;
                    ringUvs[2 * c + 1] = v;
                }
                stream.AddFloats(ringUvs.data(), ringUvs.size());
            }
            stream << ']';

            // An outline of fewer than three corners encloses nothing to cap.
            if ((startCap || endCap) && profileClosed && !segment.closed && nv >= 0 && nu >= 3) {
                // The curve must be there for caps, though the rings already carry its scale.
                if (ps.getCurve(BRANCH_THICKNESS)) {
                    std::vector<mt::Point> outline(columns.begin(), columns.begin() + nu);
                    mt::Point low{1e38, 1e38, 1e38}, high{-1e38, -1e38, -1e38};
                    for (const mt::Point& p : outline) {
                        low.x = std::min(low.x, p.x);
                        low.y = std::min(low.y, p.y);
                        high.x = std::max(high.x, p.x);
                        high.y = std::max(high.y, p.y);
                    }
                    if (startCap && ringHasSize(firstRing)) writeCap(stream, "C1", outline, firstRing, low, high);
                    if (endCap && ringHasSize(lastRing)) {
                        std::reverse(outline.begin(), outline.end());
                        writeCap(stream, "C2", outline, lastRing, low, high);
                    }
                }
            }
            o += pointCount;
        }
    }
    return true;
}

}  // namespace sy
