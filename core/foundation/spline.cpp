#include "core/foundation/spline.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/foundation/splineData.h"

namespace sy {

namespace {

// Below this in every component a vector is too small to normalise and is left as it is.
const double NORMALISE_EPSILON = 1e-10;
// Below this the tangent is taken as +z and the tangent frame stays the identity.
const double ANGLE_EPSILON = 1e-8;
// Below this in every component a reference axis counts as missing.
const double REFERENCE_EPSILON = 1e-8;

bool anyExceeds(const mt::Vector& v, double epsilon) {
    return std::fabs(v.x) > epsilon || std::fabs(v.y) > epsilon || std::fabs(v.z) > epsilon;
}

mt::Vector normalise(const mt::Vector& v) { return anyExceeds(v, NORMALISE_EPSILON) ? v / mt::length(v) : v; }

// Rounding can put a normalised component a hair outside [-1, 1], where acos has no value.
double clampUnit(double x) { return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x); }

// Linear indices are summed from 32-bit counts, so they are carried in 64 bits; an index the
// interface cannot address is simply a point that cannot be read.
bool readPoint(const Spline& spline, std::uint64_t i, double& u, mt::Point& p) {
    if (i > std::numeric_limits<unsigned>::max()) return false;
    return spline.getLinearPoint(static_cast<unsigned>(i), u, p);
}

std::uint64_t firstIndex(const Spline& spline, unsigned s) {
    std::uint64_t first = 0;
    for (unsigned k = 0; k < s; ++k) first += spline.getSegmentPointCount(k);
    return first;
}

struct Located {
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    bool closed = false;
};

// The segment linear point i belongs to: the first whose end lies beyond i.
bool locate(const Spline& spline, std::uint64_t i, Located& where) {
    const unsigned segments = spline.getSegmentCount();
    std::uint64_t first = 0;
    for (unsigned s = 0; s < segments; ++s) {
        const std::uint64_t count = spline.getSegmentPointCount(s);
        if (first + count > i) {
            where.first = first;
            where.count = count;
            where.closed = spline.isSegmentClosed(s);
            return true;
        }
        first += count;
    }
    return false;
}

// The smallest rotation that turns +z onto the tangent: Rz(phi) * Rx(theta) * Rz(-phi).
// A zero tangent deliberately comes out as a quarter turn (theta = acos(0)).
mt::Matrix frameOfTangent(const mt::Vector& tangent) {
    const mt::Vector t = normalise(tangent);
    const double theta = std::acos(clampUnit(t.z));
    mt::Matrix result;
    if (theta > ANGLE_EPSILON) {
        double x = t.x, y = t.y;
        if (std::fabs(x) > NORMALISE_EPSILON || std::fabs(y) > NORMALISE_EPSILON) {
            const double planar = std::sqrt(x * x + y * y);
            x /= planar;
            y /= planar;
        }
        const double phi = t.x <= 0.0 ? std::acos(clampUnit(-y)) : -std::acos(clampUnit(-y));
        result = mt::rotationZ(-phi) * result;
        result = mt::rotationX(theta) * result;
        result = mt::rotationZ(phi) * result;
    }
    return result;
}

// A frame along the tangent whose y axis stays as close as it can to the reference's, so that
// successive frames along a path keep their roll. A zero tangent gives three zero axes.
mt::Matrix frameFollowing(const mt::Vector& tangent, const mt::Matrix& reference, const mt::Point& position) {
    const mt::Vector t = normalise(tangent);
    const mt::Vector referenceX = mt::axis(reference, 0);
    const mt::Vector referenceY = mt::axis(reference, 1);
    const mt::Vector a = mt::cross(referenceY, t);
    mt::Vector b;
    if (anyExceeds(a, REFERENCE_EPSILON))
        b = mt::cross(t, a);
    else if (anyExceeds(referenceX, REFERENCE_EPSILON))
        b = mt::cross(t, referenceX);
    else
        b = {0.0, t.z, -t.y};  // t x (1, 0, 0)
    b = normalise(b);
    const mt::Vector c = normalise(mt::cross(b, t));
    mt::Matrix m;
    mt::setAxis(m, 0, c);
    mt::setAxis(m, 1, b);
    mt::setAxis(m, 2, t);
    mt::setOrigin(m, position);
    return m;
}

}  // namespace

Spline::operator void*() const { return getLinearPointCount() != 0 ? const_cast<Spline*>(this) : nullptr; }

bool Spline::operator!() const { return getLinearPointCount() == 0; }

mt::Vector Spline::uniformTangent(double u, unsigned s, bool smooth) const {
    SplineSearch fresh;
    return tangentFrom(u, s, smooth, fresh);
}

mt::Vector Spline::tangentFrom(double u, unsigned s, bool smooth, SplineSearch& search) const {
    const mt::Vector none;
    if (s >= getSegmentCount()) return none;
    const std::uint64_t count = getSegmentPointCount(s);
    if (count < 2) return none;
    const std::uint64_t f = firstIndex(*this, s);
    const std::uint64_t e = f + count;

    double uk = 0.0, uPrevious = 0.0;
    mt::Point pk, pPrevious;
    if (!readPoint(*this, f, uPrevious, pPrevious)) return none;
    if (count == 2) {
        if (!readPoint(*this, f + 1, uk, pk)) return none;
        return pk - pPrevious;
    }

    // The first point at or beyond u, and the one before it.
    std::uint64_t k = search.from(s, u, f + 1);
    if (k > f + 1 && !readPoint(*this, k - 1, uPrevious, pPrevious)) return none;
    for (;; ++k) {
        if (k >= e) return none;  // u beyond the last parameter
        if (!readPoint(*this, k, uk, pk)) return none;
        if (u <= uk) break;
        uPrevious = uk;
        pPrevious = pk;
    }
    search.found(s, u, k);
    if (!smooth) return pk - pPrevious;

    // Blend the unit directions of the two edges at the nearer point, from the middle of the
    // edge before it to the middle of the edge after it; at either end of the segment the end
    // edge is the tangent (both are the edge k-1 to k).
    const std::uint64_t j = std::fabs(uk - u) <= std::fabs(uPrevious - u) ? k : k - 1;
    if (j == f || j == e - 1) return pk - pPrevious;
    double u0 = 0.0, u1 = 0.0, u2 = 0.0;
    mt::Point p0, p1, p2;
    if (j == k) {
        u0 = uPrevious, p0 = pPrevious, u1 = uk, p1 = pk;
        if (!readPoint(*this, j + 1, u2, p2)) return none;
    } else {
        if (!readPoint(*this, j - 1, u0, p0)) return none;
        u1 = uPrevious, p1 = pPrevious, u2 = uk, p2 = pk;
    }
    const mt::Vector d0 = normalise(p1 - p0);
    const mt::Vector d1 = normalise(p2 - p1);
    const double m0 = (u0 + u1) / 2.0;
    const double m1 = (u1 + u2) / 2.0;
    // Three equal parameters put both middles at one place: take the plain average.
    const double w = m1 - m0 != 0.0 ? (u - m0) / (m1 - m0) : 0.5;
    return d0 * (1.0 - w) + d1 * w;
}

mt::Matrix Spline::uniformSpace(double u, unsigned s, bool smooth) const {
    return tangentSpace(uniformTangent(u, s, smooth), uniformPosition(u, s));
}

mt::Matrix Spline::tangentSpace(const mt::Vector& tangent, const mt::Point& position) {
    mt::Matrix m = frameOfTangent(tangent);
    mt::setOrigin(m, position);
    return m;
}

mt::Matrix Spline::uniformSpaceFrom(double u, unsigned s, bool smooth, SplineCursor&) const {
    return uniformSpace(u, s, smooth);
}

mt::Matrix Spline::uniformSpace(double u, const mt::Matrix& reference, unsigned s, bool smooth) const {
    return frameFollowing(uniformTangent(u, s, smooth), reference, uniformPosition(u, s));
}

unsigned Spline::getLinearPointCount() const { return 0; }

bool Spline::getLinearPoint(unsigned, double&, mt::Point&) const { return false; }

bool Spline::getLinearTangent(unsigned i, double& u, mt::Vector& t) const {
    const unsigned n = getLinearPointCount();
    if (n == 0) return false;
    if (n == 1) {
        u = 0.0;
        t = {0.0, 0.0, 1.0};
        return true;
    }
    Located where;
    if (!locate(*this, i, where)) return false;
    const std::uint64_t j = i - where.first;
    const std::uint64_t c = where.count;

    double ui = 0.0, uOther = 0.0;
    mt::Point pi, previous, next;
    if (!readPoint(*this, i, ui, pi)) return false;
    mt::Vector tangent;
    if (!where.closed && c == 1) {
        // A point alone in an open segment has no edge; its neighbours belong to other segments.
    } else if (!where.closed && j == 0) {
        if (!readPoint(*this, i + 1, uOther, next)) return false;
        tangent = next - pi;
    } else if (!where.closed && j == c - 1) {
        if (!readPoint(*this, i - 1, uOther, previous)) return false;
        tangent = pi - previous;
    } else {
        // A closed segment wraps round at both ends.
        const std::uint64_t before = (where.closed && j == 0) ? i + c - 1 : i - 1;
        const std::uint64_t after = (where.closed && j == c - 1) ? i - (c - 1) : i + 1;
        if (!readPoint(*this, before, uOther, previous) || !readPoint(*this, after, uOther, next)) return false;
        tangent = (normalise(next - pi) + normalise(pi - previous)) * 0.5;
    }
    u = ui;
    t = tangent;
    return true;
}

bool Spline::getLinearSpace(unsigned i, double& u, mt::Matrix& m) const {
    double tangentU = u;
    mt::Vector t;
    if (!getLinearTangent(i, tangentU, t)) return false;
    mt::Matrix frame = frameOfTangent(t);
    double pointU = tangentU;
    mt::Point p;
    if (!getLinearPoint(i, pointU, p)) return false;
    mt::setOrigin(frame, p);
    u = pointU;
    m = frame;
    return true;
}

bool Spline::getLinearSpace(unsigned i, const mt::Matrix& reference, double& u, mt::Matrix& m) const {
    double tangentU = u;
    mt::Vector t;
    if (!getLinearTangent(i, tangentU, t)) return false;
    double pointU = tangentU;
    mt::Point p;
    if (!getLinearPoint(i, pointU, p)) return false;
    m = frameFollowing(t, reference, p);
    u = pointU;
    return true;
}

bool Spline::getClosestPointOnSpline(const mt::Point& p, unsigned& s, double& u) const {
    double best = 1e38;
    bool found = false;
    auto consider = [&](unsigned segment, double ua, const mt::Point& a, double ub, const mt::Point& b) {
        double fraction = 0.0;
        const double d = distancePointLineSegment(p, a, b, &fraction, nullptr);
        if (d < best) {  // the first of equal distances wins
            s = segment;
            u = ua + (ub - ua) * fraction;
            best = d;
            found = true;
        }
    };

    // Only the stored points can be read: a count reaching beyond them contributes the edges
    // between stored points alone, and is never walked to its end.
    const std::uint64_t n = getLinearPointCount();
    const unsigned segments = getSegmentCount();
    std::uint64_t f = 0;
    for (unsigned segment = 0; segment < segments && f < n; ++segment) {
        const std::uint64_t c = getSegmentPointCount(segment);
        const std::uint64_t readable = c < n - f ? c : n - f;
        if (readable != 0) {
            double uFirst = 0.0, uPrevious = 0.0;
            mt::Point first, previous;
            const bool haveFirst = readPoint(*this, f, uFirst, first);
            bool havePrevious = haveFirst;
            uPrevious = uFirst;
            previous = first;
            for (std::uint64_t e = 1; e < readable; ++e) {
                double uCurrent = 0.0;
                mt::Point current;
                const bool haveCurrent = readPoint(*this, f + e, uCurrent, current);
                if (havePrevious && haveCurrent) consider(segment, uPrevious, previous, uCurrent, current);
                havePrevious = haveCurrent;
                uPrevious = uCurrent;
                previous = current;
            }
            // The closing edge, from the last point back to the first.
            if (readable == c && isSegmentClosed(segment) && havePrevious && haveFirst)
                consider(segment, uPrevious, previous, uFirst, first);
        }
        f += c;
    }
    return found;
}

bool Spline::init(unsigned, unsigned) { return false; }

bool Spline::finish() { return false; }

bool Spline::setLinearPoint(unsigned, double, const mt::Point&) { return false; }

bool Spline::setSegment(unsigned, unsigned, bool) { return false; }

bool Spline::copyFrom(const Spline& source) {
    if (&source == this) {
        // init would reset the very segments about to be read: copy from a snapshot instead.
        SplineData snapshot;
        if (!snapshot.copyFrom(*this)) return false;
        return copyFrom(snapshot);
    }
    if (!init(source.getLinearPointCount(), source.getSegmentCount())) return false;
    const unsigned points = getLinearPointCount();
    for (unsigned i = 0; i < points; ++i) {
        double u = 0.0;
        mt::Point p;
        source.getLinearPoint(i, u, p);
        setLinearPoint(i, u, p);
    }
    const unsigned segments = getSegmentCount();
    for (unsigned s = 0; s < segments; ++s) setSegment(s, source.getSegmentPointCount(s), source.isSegmentClosed(s));
    return finish();
}

double magnitude(const mt::Point& a, const mt::Point& b) { return mt::length(b - a); }

double distancePointLineSegment(const mt::Point& p, const mt::Point& a, const mt::Point& b, double* fraction,
                                mt::Point* closest) {
    const mt::Vector edge = b - a;
    const double edgeSquared = mt::dot(edge, edge);
    mt::Point q = a;
    double along = 0.0;
    // A zero-length edge has only a; a NaN ratio also falls back to a.
    if (edgeSquared > 0.0) {
        const double r = mt::dot(p - a, edge) / edgeSquared;
        if (r >= 1.0)
            q = b;
        else if (r > 0.0)
            q = a + edge * r;
        along = mt::length(q - a) / std::sqrt(edgeSquared);
    }
    if (fraction) *fraction = along;
    if (closest) *closest = q;
    return mt::length(q - p);
}

}  // namespace sy
