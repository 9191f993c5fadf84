#include "cinemaPlugin/isoSpline.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "cinemaPlugin/axisConversion.h"
#include "host/values/hostIds.h"

namespace {

// The profile's segments as (first point, count, closed), their counts cut to the points
// there are, so that records claiming more points than the line holds read nothing beyond it.
struct ProfileSegment {
    LONG first;
    LONG count;
    LONG closed;
};

std::vector<ProfileSegment> profileSegments(const LineObject& profile) {
    std::vector<ProfileSegment> out;
    const Segment* records = profile.GetSegmentR();
    const LONG n = records ? profile.GetSegmentCount() : 0;
    LONG first = 0;
    const LONG points = profile.GetPointCount();
    for (LONG s = 0; s < n; ++s) {
        const LONG left = points - first;
        const LONG count = records[s].cnt < 0 ? 0 : std::min(records[s].cnt, left);
        out.push_back({first, count, records[s].closed});
        first += count;
    }
    return out;
}

// The path segments that make a preview: object links, more than one of them.
bool isPath(const sy::LinkSegment& g) { return g.type == sy::LINK_OBJECT && g.links.size() > 1; }

// The number of cross-sections a path segment asks for.
LONG sectionsOf(const sy::LinkSegment& g, LONG iso) {
    const std::int64_t wanted = g.closed ? iso : std::int64_t(iso) + 1;
    return static_cast<LONG>(std::min<std::int64_t>(wanted, static_cast<std::int64_t>(g.links.size())));
}

// A lines-along-the-path count per profile segment: at most four.
LONG linesOf(const ProfileSegment& s) { return std::min<LONG>(s.count, 4); }

struct Sizes {
    std::int64_t points = 0;
    std::int64_t segments = 0;
};

Sizes resultSizes(const std::vector<sy::LinkSegment>& paths, const std::vector<ProfileSegment>& profile, LONG iso) {
    std::int64_t profilePoints = 0;
    std::int64_t lines = 0;
    for (const ProfileSegment& s : profile) {
        profilePoints += s.count;
        lines += linesOf(s);
    }
    Sizes sizes;
    for (const sy::LinkSegment& g : paths) {
        if (!isPath(g)) continue;
        const std::int64_t k = sectionsOf(g, iso);
        const std::int64_t n = static_cast<std::int64_t>(g.links.size());
        sizes.points += profilePoints * k + n * lines;
        sizes.segments += static_cast<std::int64_t>(profile.size()) * k + lines;
        // Past the host's count range there is nothing to allocate; stop adding early so
        // that the sums themselves cannot overflow.
        if (sizes.points > std::numeric_limits<LONG>::max() || sizes.segments > std::numeric_limits<LONG>::max())
            return sizes;
    }
    return sizes;
}

// Writes the result in order: the cross-sections and then the lines of each path segment.
class IsoWriter {
public:
    IsoWriter(LineObject& result, const LineObject& profile, const std::vector<ProfileSegment>& segments,
              const Matrix& m)
        : _points(result.GetPointW()),
          _segments(result.GetSegmentW()),
          _profile(profile.GetPointR()),
          _profileSegments(segments),
          _m(m) {}

    // The host frames of g's links, each taking profile points through m first.
    void setPath(const sy::LinkSegment& g) {
        _frames.clear();
        for (const sy::Link& link : g.links) _frames.push_back(SylvoToC4d(link.matrix) * _m);
    }

    void crossSections(const sy::LinkSegment& g, LONG k) {
        const LONG n = static_cast<LONG>(g.links.size());
        // Single precision, as the spacing of the sections has always been computed.
        const Real step = g.closed ? Real(k) / Real(n + 1) : Real(k - 1) / Real(n);
        Real acc = 0.0f;
        LONG placed = 0;
        for (LONG j = 0; j < n && placed < k; ++j) {
            acc += step;
            if (j != 0 && acc < 1.0f && j != n - 1) continue;
            const Matrix& f = _frames[static_cast<size_t>(j)];
            for (const ProfileSegment& s : _profileSegments) {
                *_segments++ = Segment{s.count, s.closed};
                for (LONG i = 0; i < s.count; ++i) *_points++ = f * _profile[s.first + i];
            }
            if (acc >= 1.0f) acc -= 1.0f;
            ++placed;
        }
    }

    void linesAlongPath(const sy::LinkSegment& g) {
        const LONG n = static_cast<LONG>(g.links.size());
        for (const ProfileSegment& s : _profileSegments) {
            const LONG q = linesOf(s);
            for (LONG v = 0; v < q; ++v) {
                const Vector p = _profile[s.first + lineSource(s, v, q)];
                *_segments++ = Segment{n, g.closed ? 1 : 0};
                for (const Matrix& f : _frames) *_points++ = f * p;
            }
        }
    }

private:
    // The profile point (within its segment) the v-th of q lines runs through: spread over a
    // closed ring, or from the first to the last point of an open one.
    static LONG lineSource(const ProfileSegment& s, LONG v, LONG q) {
        if (s.closed) return static_cast<LONG>(Real(v) * Real(s.count) / Real(q));
        if (q < 2) return 0;
        return static_cast<LONG>(Real(v) * Real(s.count - 1) / Real(q - 1));
    }

    Vector* _points;
    Segment* _segments;
    const Vector* _profile;
    const std::vector<ProfileSegment>& _profileSegments;
    Matrix _m;
    std::vector<Matrix> _frames;
};

}  // namespace

LineObject* GetIsoObject(const std::vector<sy::LinkSegment>& segments, LineObject* profile, int iso, const Matrix& m) {
    if (!profile || profile->GetPointCount() <= 0 || !profile->GetPointR()) return nullptr;
    // A negative count would make negative sizes.
    const LONG sections = std::max(iso, 0);
    const std::vector<ProfileSegment> shape = profileSegments(*profile);
    const Sizes sizes = resultSizes(segments, shape, sections);
    if (sizes.points > std::numeric_limits<LONG>::max() || sizes.segments > std::numeric_limits<LONG>::max())
        return nullptr;

    LineObject* result = LineObject::Alloc(static_cast<LONG>(sizes.points), static_cast<LONG>(sizes.segments));
    if (!result) return nullptr;
    IsoWriter writer(*result, *profile, shape, m);
    for (const sy::LinkSegment& g : segments) {
        if (!isPath(g)) continue;
        writer.setPath(g);
        writer.crossSections(g, sectionsOf(g, sections));
        writer.linesAlongPath(g);
    }
    result->Message(MSG_UPDATE);
    return result;
}
