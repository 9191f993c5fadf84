/*
 * Answers a core spline's questions from a host line object: counts, stored points with their
 * parameters, and interpolated positions and frames. Point ranges come from clamped segment starts
 * cached per line, and parameters from the line's data or an even spread. Interpolated positions
 * use the second line when one is set, while counts, stored points and writes stay with the first.
 * Points read pass through the matrix and then the axis conversion.
 */
#include "cinemaPlugin/c4dLine.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cinemaPlugin/axisConversion.h"
#include "host/nodes/variableTag.h"
#include "host/values/hostIds.h"

namespace {

LONG pointCount(const LineObject* line) { return line ? line->GetPointCount() : 0; }

// Without segment records the answer is 0, whatever count the line reports, so callers may index
// the records after a bounds check against it.
LONG segmentCount(const LineObject* line) {
    return line && line->GetSegmentR() ? line->GetSegmentCount() : 0;
}

// A record's point count cut to the `left` points not taken by the records before it.
LONG clampedCount(const Segment& record, LONG left) {
    // With 10 points and records of 4, 8 and 3, the counts become 4, 6 and 0.
    return record.cnt < 0 ? 0 : (record.cnt > left ? left : record.cnt);
}

// The line data of a line, fetched once for the points of one call.
struct LineParameters {
    const LineData* data = nullptr;
    LONG count = 0;

    // Needs a non-null line. Without a tag or its data, count stays 0 and every parameter is
    // spread evenly.
    explicit LineParameters(const LineObject* line) {
        const VariableTag* tag = static_cast<const VariableTag*>(line->GetTag(TAG_LINE));
        if (tag && tag->GetDataAddressR()) {
            data = static_cast<const LineData*>(tag->GetDataAddressR());
            count = tag->GetDataCount();
        }
    }

    // The parameter of point k of the segment of c points from f: its line data when there
    // is a record for it, else (k - f) / (c - 1).
    double at(LONG k, LONG f, LONG c) const {
        // k counts through the whole line, not from the start of its segment, so one data array
        // serves all segments.
        if (data && k < count) return data[k].t;
        // For f = 4 and c = 5, point 6 gets 2 / 4 = 0.5. A single point gets 0, which avoids
        // dividing by zero.
        return c > 1 ? static_cast<double>(k - f) / static_cast<double>(c - 1) : 0.0;
    }
};

}  // namespace

const std::vector<LONG>& C4dLine::SegmentStarts::of(const LineObject* l) {
    const LONG n = l->GetPointCount();
    const Segment* r = l->GetSegmentR();
    const LONG segments = r ? l->GetSegmentCount() : 0;
    if (l == line && n == points && r == records && !starts.empty() && LONG(starts.size()) == segments + 1)
        return starts;
    line = l;
    points = n;
    records = r;
    // One entry more than there are segments, so starts[s + 1] exists for every valid s and a
    // count is always the difference of two neighbours.
    starts.assign(static_cast<size_t>(segments) + 1, 0);
    LONG first = 0;
    for (LONG s = 0; s < segments; ++s) {
        starts[static_cast<size_t>(s)] = first;
        first += clampedCount(r[s], n - first);
    }
    starts[static_cast<size_t>(segments)] = first;
    return starts;
}

namespace {

// The first point and the point count of the segment holding point i (below the point
// count); the points after the last segment count as one more segment. An empty segment
// holds no point, so the last start not beyond i is the segment's.
LONG segmentOf(const std::vector<LONG>& starts, LONG n, LONG i, LONG& first) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), i);
    // starts[0] is 0 and i is not negative, so at least one start precedes the bound. With starts
    // 0, 4, 4, 9 and i = 4 the bound is entry 3, giving s = 2 and skipping the empty segment 1.
    const size_t s = static_cast<size_t>(after - starts.begin()) - 1;
    first = starts[s];
    return s + 1 < starts.size() ? starts[s + 1] - first : n - first;
}

}  // namespace

C4dLine::C4dLine(LineObject* line, const Matrix& m, int owns) : _matrix(m), _line(line), _ownsLine(owns) {}

C4dLine::C4dLine(LineObject* line, LineObject* second, const Matrix& m, int ownsLine, int ownsSecond)
    : _matrix(m), _line(line), _second(second), _ownsLine(ownsLine), _ownsSecond(ownsSecond) {}

C4dLine::C4dLine(const C4dLine& other)
    : sy::Spline(other), _matrix(other._matrix), _ownsLine(other._ownsLine), _ownsSecond(other._ownsSecond) {
    _line = other._line;
    _second = other._second;
    // A clone that cannot be made leaves the copy without that line (and owning nothing).
    if (_ownsLine && _line) {
        _line = ToLine(_line->GetClone(0, nullptr));
        if (!_line) _ownsLine = 0;
    }
    if (_ownsSecond && _second) {
        _second = ToLine(_second->GetClone(0, nullptr));
        if (!_second) _ownsSecond = 0;
    }
}

C4dLine& C4dLine::operator=(const C4dLine& other) {
    if (this != &other) {
        // The copy is complete before anything changes hands; after the swap its destructor frees
        // the lines this adapter owned.
        C4dLine copy(other);
        swap(copy);
    }
    return *this;
}

void C4dLine::swap(C4dLine& other) noexcept {
    std::swap(_matrix, other._matrix);
    std::swap(_line, other._line);
    std::swap(_second, other._second);
    std::swap(_ownsLine, other._ownsLine);
    std::swap(_ownsSecond, other._ownsSecond);
    // The cached starts travel with the lines they were measured on.
    std::swap(_lineStarts, other._lineStarts);
    std::swap(_secondStarts, other._secondStarts);
}

C4dLine::~C4dLine() {
    if (_line && _ownsLine) LineObject::Free(_line);
    if (_second && _ownsSecond) LineObject::Free(_second);
}

C4dLine::operator void*() const { return _line; }

bool C4dLine::operator!() const { return _line == nullptr; }

unsigned C4dLine::getSegmentCount() const { return static_cast<unsigned>(segmentCount(_line)); }

unsigned C4dLine::getSegmentPointCount(unsigned s) const {
    // The 64-bit comparison keeps a large s from turning negative, and it also rejects every s
    // when there is no line.
    if (std::uint64_t(s) >= std::uint64_t(segmentCount(_line))) return 0;
    const std::vector<LONG>& starts = _lineStarts.of(_line);
    return static_cast<unsigned>(starts[s + 1] - starts[s]);
}

bool C4dLine::isSegmentClosed(unsigned s) const {
    if (std::uint64_t(s) >= std::uint64_t(segmentCount(_line))) return false;
    return _line->GetSegmentR()[s].closed != 0;
}

unsigned C4dLine::getLinearPointCount() const { return static_cast<unsigned>(pointCount(_line)); }

bool C4dLine::getLinearPoint(unsigned i, double& u, mt::Point& p) const {
    const LONG n = pointCount(_line);
    if (std::uint64_t(i) >= std::uint64_t(n)) return false;
    const LONG k = static_cast<LONG>(i);
    p = C4dToSylvoPoint(_matrix * _line->GetPointR()[k]);
    LONG first = 0;
    // Points outside all segments still get a parameter, spread over the points left after the
    // last one.
    const LONG count = segmentOf(_lineStarts.of(_line), n, k, first);
    u = LineParameters(_line).at(k, first, count);
    return true;
}

mt::Point C4dLine::uniformPosition(double u, unsigned s) const {
    sy::SplineSearch fresh;
    return positionFrom(u, s, fresh);
}

mt::Matrix C4dLine::uniformSpaceFrom(double u, unsigned s, bool smooth, sy::SplineCursor& cursor) const {
    // Tangent and position keep separate searches, so neither moves the other's starting point.
    return tangentSpace(tangentFrom(u, s, smooth, cursor.tangent), positionFrom(u, s, cursor.position));
}

mt::Point C4dLine::positionFrom(double u, unsigned s, sy::SplineSearch& search) const {
    const LineObject* line = _second ? _second : _line;
    // An unknown or empty segment yields a default point, to which the matrix is not applied.
    if (std::uint64_t(s) >= std::uint64_t(segmentCount(line))) return {};
    const std::vector<LONG>& starts = (_second ? _secondStarts : _lineStarts).of(line);
    const LONG f = starts[s];
    const LONG c = starts[s + 1] - f;
    if (c == 0) return {};
    const LineParameters parameters(line);
    const Vector* points = line->GetPointR();
    Vector chosen = points[f];
    if (c > 1) {
        chosen = points[f + c - 1];  // u beyond the last parameter
        // Looks for a point whose parameter is not below u, starting where the search suggests.
        // Three evenly spread points have parameters 0, 0.5 and 1, so u = 0.75 stops at the third
        // with r = 0.5, halfway from the second.
        for (LONG k = static_cast<LONG>(search.from(s, u, static_cast<std::uint64_t>(f))); k < f + c; ++k) {
            const double uk = parameters.at(k, f, c);
            if (!(u <= uk)) continue;
            search.found(s, u, static_cast<std::uint64_t>(k));
            // At k == f there is no earlier point in this segment, so a u below the first
            // parameter takes the first point. An exact match needs no division.
            if (u == uk || k == f) {
                chosen = points[k];
            } else {
                const double ui = parameters.at(k - 1, f, c);
                const Real r = static_cast<Real>((u - ui) / (uk - ui));
                chosen = points[k - 1] * (1.0f - r) + points[k] * r;
            }
            break;
        }
    }
    return C4dToSylvoPoint(_matrix * chosen);
}

bool C4dLine::init(unsigned, unsigned) { return false; }

bool C4dLine::finish() {
    if (!_line) return false;
    // setLinearPoint only writes into the point array, so this message follows a series of writes
    // to tell the host of the change.
    _line->Message(MSG_UPDATE);
    return true;
}

bool C4dLine::setLinearPoint(unsigned i, double, const mt::Point& p) {
    if (std::uint64_t(i) >= std::uint64_t(pointCount(_line))) return false;
    // The bounds check above has to come first, since it ensures that i fits a LONG.
    _line->GetPointW()[static_cast<LONG>(i)] = SylvoToC4d(p, 1);
    return true;
}
