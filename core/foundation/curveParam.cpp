#include "core/foundation/curveParam.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <type_traits>
#include <utility>

#include "core/foundation/message.h"
#include "core/foundation/expressionAtoms.h"

namespace sy {

namespace {

// Vertex x values closer than this count as one position.
constexpr double KEY_EPS = 1e-8;
// Parameters beyond these ends of a segment answer the end's own value.
constexpr double NEAR_ONE = 0.99999999;

CurveParam::CVert vertexOn(double x, double y, Interpolation interpolation, std::uint32_t id) {
    CurveParam::CVert v;
    v.x = v.leftX = v.rightX = x;
    v.y = v.leftY = v.rightY = y;
    v.interpolation = interpolation;
    v.id = id;
    return v;
}

bool freeHandles(Interpolation code) { return code == INTERPOLATION_MIRRORED || code == INTERPOLATION_FREE; }
// For the placement checks a code outside 0..3 (a stored record may carry one) counts as linear or
// smooth, so that it too keeps its distance and no two vertices share an x.
bool computedHandles(Interpolation code) { return !freeHandles(code); }

// False for NaN as well.
bool inUnit(double v) { return v >= 0.0 && v <= 1.0; }
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// The factor as an expression constant; empty for a factor that has no decimal form.
std::string factorText(double factor) { return std::isfinite(factor) ? formatConstant(factor) : std::string(); }

// Cardano's method for c3·τ³ + c2·τ² + c1·τ − s = 0. Writes up to three roots (unused ones 0)
// and answers how many there are.
int cubicRoots(double c3, double c2, double c1, double s, double roots[3]) {
    const double p2 = c2 / c3, p1 = c1 / c3, p0 = -s / c3;
    const double P = p1 - p2 * p2 / 3.0;
    const double q = (p2 * (2.0 * p2 * p2 - 9.0 * p1) / 27.0 + p0) / 2.0;
    const double D = P * P * P / 27.0 + q * q;
    roots[0] = roots[1] = roots[2] = 0.0;
    if (std::fabs(D) > 1e-8 && D > 0.0) {
        const double root = std::sqrt(D);
        roots[0] = std::cbrt(-q + root) + std::cbrt(-q - root) - p2 / 3.0;
        return 1;
    }
    if (std::fabs(D) > 1e-8) {
        const double r = std::sqrt(-P / 3.0);
        const double phi = std::atan2(std::sqrt(-D), -q) / 3.0;
        const double sq3 = std::sqrt(3.0);
        roots[0] = 2.0 * r * std::cos(phi) - p2 / 3.0;
        roots[1] = r * (-sq3 * std::sin(phi) - std::cos(phi)) - p2 / 3.0;
        roots[2] = r * (sq3 * std::sin(phi) - std::cos(phi)) - p2 / 3.0;
        return 3;
    }
    // NaN coefficients land here too; the caller then reports that no root fits.
    const double w = std::cbrt(-q);
    roots[0] = 2.0 * w - p2 / 3.0;
    roots[1] = roots[2] = -w - p2 / 3.0;
    return 3;
}

// Stamps name state contents: 0 for the empty state (the one construction leaves), a fresh one
// for every setState that changes the contents to others; copies carry their stamp along with
// the state.
std::atomic<std::uint64_t> nextStateStamp{1};

// Same letters with bit for bit the same values (0 and -0 differ, a NaN equals itself).
bool sameBits(const std::map<char, double>& a, const std::map<char, double>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
        if (i->first != k->first || std::memcmp(&i->second, &k->second, sizeof(double)) != 0) return false;
    return true;
}

// The evaluation variables: a copy of the state with x and u set. Kept per thread and rebuilt only
// when a state with another stamp comes along, so that steady evaluation allocates nothing; the
// map the expression sees is the same as a fresh copy would be.
struct Variables {
    std::map<char, double> map;
    double* x = nullptr;
    double* u = nullptr;
    std::uint64_t stamp = 0;
    bool valid = false;
};

const std::map<char, double>& variablesFor(const std::map<char, double>& state, std::uint64_t stamp, double x,
                                           double u) {
    thread_local Variables scratch;
    if (!scratch.valid || scratch.stamp != stamp) {
        scratch.valid = false;  // stays so should the copy below fail half-way
        scratch.map = state;
        scratch.x = &scratch.map['x'];  // map nodes keep their address
        scratch.u = &scratch.map['u'];
        scratch.stamp = stamp;
        scratch.valid = true;
    }
    *scratch.x = x;
    *scratch.u = u;
    return scratch.map;
}

// The expression a curve starts with, parsed once; curves made with it share its tree, so a
// parse is paid only where a text is set.
const Expression& identityExpression() {
    static const Expression identity = [] {
        Expression e;
        e.set("id");
        return e;
    }();
    return identity;
}

}  // namespace

static_assert(std::is_nothrow_move_constructible<Expression>::value && std::is_nothrow_move_assignable<Expression>::value,
              "a curve's swap must not allocate");

void CurveParam::swap(CurveParam& other) noexcept {
    using std::swap;
    swap(_min, other._min);
    swap(_max, other._max);
    swap(_cvs, other._cvs);
    swap(_start, other._start);
    swap(_end, other._end);
    swap(_limit, other._limit);
    swap(_expression, other._expression);
    swap(_state, other._state);
    swap(_stateStamp, other._stateStamp);
}

CurveParam::CurveParam() {
    _start = vertexOn(0.0, 0.0, INTERPOLATION_LINEAR, 0);
    _end = vertexOn(1.0, 0.0, INTERPOLATION_LINEAR, 1);
    _expression = identityExpression();
    makeTangents();
}

CurveParam::CurveParam(double min, double max, double startY, double midY, double endY,
                       Interpolation interpolation)
    : _min(min), _max(max) {
    _start = vertexOn(0.0, startY, INTERPOLATION_LINEAR, 0);
    _end = vertexOn(1.0, endY, INTERPOLATION_LINEAR, 1);
    _cvs.push_back(vertexOn(0.5, midY, interpolation, 2));
    _expression = identityExpression();
    makeTangents();
}

CurveParam::CurveParam(double min, double max, double startY, double endY, const std::string& expression)
    : _min(min), _max(max) {
    _start = vertexOn(0.0, startY, INTERPOLATION_LINEAR, 0);
    _end = vertexOn(1.0, endY, INTERPOLATION_LINEAR, 1);
    if (expression == "id") {
        _expression = identityExpression();
    } else if (!_expression.set(expression)) {
        sy::msg.warning("CurveParam initialized with invalid Expression (" + expression + ")!");
        _expression = identityExpression();
    }
    makeTangents();
}

CurveParam::CurveParam(double min, double max, const std::map<double, double>& points, bool linear,
                       const std::string& expression)
    : _min(min), _max(max) {
    if (points.empty()) {
        const double mid = (min + max) / 2.0;
        _start = vertexOn(0.0, mid, INTERPOLATION_LINEAR, 0);
        _end = vertexOn(1.0, mid, INTERPOLATION_LINEAR, 1);
    } else {
        const Interpolation ends = linear ? INTERPOLATION_LINEAR : INTERPOLATION_SMOOTH;
        _start = vertexOn(0.0, points.begin()->second, ends, 0);
        _end = vertexOn(1.0, points.rbegin()->second, ends, 1);
        // Only keys strictly inside the curve and apart from each other become vertices, as
        // setCv would demand; others would put two vertices on one x.
        std::uint32_t id = 2;
        for (const auto& point : points) {
            if (!(point.first > KEY_EPS && point.first < 1.0 - KEY_EPS)) continue;
            if (!_cvs.empty() && point.first - _cvs.back().x < KEY_EPS) continue;
            _cvs.push_back(vertexOn(point.first, point.second, INTERPOLATION_SMOOTH, id++));
        }
    }
    // No fallback here: a bad text leaves no expression.
    if (expression == "id")
        _expression = identityExpression();
    else
        _expression.set(expression);
    makeTangents();
}

double CurveParam::evaluate(double u) const {
    const double c = evaluateCurve(u);
    if (!_expression) return c;
    return _expression.evaluate(variablesFor(_state, _stateStamp, c, u));
}

double CurveParam::evaluateCurve(double u) const {
    const double t = u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u);
    const std::size_t n = _cvs.size();

    const CVert* a;
    const CVert* b;
    if (n == 0) {
        a = &_start;
        b = &_end;
    } else if (t < _cvs[0].x) {
        a = &_start;
        b = &_cvs[0];
    } else {
        a = &_cvs[n - 1];
        b = &_end;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (_cvs[i].x <= t && t <= _cvs[i + 1].x) {
                a = &_cvs[i];
                b = &_cvs[i + 1];
                break;
            }
        }
    }

    const double width = b->x - a->x;
    const bool straight =
        (a->interpolation == INTERPOLATION_LINEAR && b->interpolation == INTERPOLATION_LINEAR) ||
        (n == 0 && !freeHandles(_start.interpolation) && !freeHandles(_end.interpolation));
    if (straight) return a->y + (t - a->x) / width * (b->y - a->y);

    const double s = (t - a->x) / width;
    if (s < KEY_EPS) return a->y;
    if (s > NEAR_ONE) return b->y;

    const double ha = (a->rightX - a->x) / width;
    const double hb = (b->leftX - a->x) / width;
    const double c3 = 1.0 + 3.0 * ha - 3.0 * hb;
    const double c2 = 3.0 * hb - 6.0 * ha;
    const double c1 = 3.0 * ha;

    double tau = s;  // exact when the handles make x linear in the curve parameter
    if (std::fabs(c3) > 1e-8) {
        double roots[3];
        const int count = cubicRoots(c3, c2, c1, s, roots);
        bool found = false;
        for (int k = count - 1; k >= 0; --k) {
            if (roots[k] > 0.0 && roots[k] < 1.0) {
                tau = roots[k];
                found = true;
                break;
            }
        }
        if (!found) {
            std::ostringstream text;
            text << "Curve Evaluation Problem: [" << roots[0] << " " << roots[1] << " " << roots[2] << "] [" << c3
                 << " " << c2 << " " << c1 << " " << -s << "]\n";
            sy::msg.error(text.str());
        }
    }

    const double v = 1.0 - tau;
    return v * v * v * a->y + 3.0 * tau * v * v * a->rightY + 3.0 * tau * tau * v * b->leftY +
           tau * tau * tau * b->y;
}

bool CurveParam::hasExpression() const { return static_cast<const void*>(_expression) != nullptr; }

std::string CurveParam::getExpression() const { return _expression.get(); }

bool CurveParam::setExpression(const std::string& text) {
    const Expression kept = _expression;
    const std::string keptText = _expression.get();
    if (_expression.set(text)) return true;
    // Set the kept text again; a text whose printed constants took the exponent form would not
    // parse back, and then the kept expression itself is restored rather than lost.
    if (!_expression.set(keptText)) _expression = kept;
    return false;
}

void CurveParam::getExprUsedVariables(std::set<char>& letters) const { letters = _expression.variablesUsed(); }

void CurveParam::setState(const std::map<char, double>& variables, unsigned long /*seed*/) {
    // The same contents keep their stamp, so the evaluation scratch built for them stays valid.
    if (variables.empty()) {
        _state.clear();
        _stateStamp = 0;
        return;
    }
    if (_stateStamp != 0 && sameBits(variables, _state)) return;
    _state = variables;
    _stateStamp = nextStateStamp.fetch_add(1, std::memory_order_relaxed);
}

const CurveParam::CVert* CurveParam::getCv(unsigned int index) const {
    if (index == 0) return &_start;
    if (index <= _cvs.size()) return &_cvs[index - 1];
    if (index == _cvs.size() + 1) return &_end;
    return nullptr;
}

CurveParam::CVert& CurveParam::vertexAt(unsigned int index) {
    if (index == 0) return _start;
    if (index <= _cvs.size()) return _cvs[index - 1];
    return _end;
}

CurveParam::CVert* CurveParam::findById(std::uint32_t id) {
    if (id == 0) return &_start;
    if (id == 1) return &_end;
    for (CVert& v : _cvs)
        if (v.id == id) return &v;
    return nullptr;
}

const CurveParam::CVert* CurveParam::getCvById(std::uint32_t id) const {
    return const_cast<CurveParam*>(this)->findById(id);
}

Interpolation CurveParam::getCvInterpolationById(std::uint32_t id) const {
    const CVert* v = getCvById(id);
    return v ? v->interpolation : INTERPOLATION_LINEAR;
}

bool CurveParam::isNotZero(double eps) const {
    for (const CVert& v : _cvs)
        if (std::fabs(v.y) > eps) return true;
    return false;
}

// The placement checks of setCv against the handles' order and every other vertex.
bool CurveParam::acceptable(const CVert& nv) const {
    if (!inUnit(nv.x) || !inUnit(nv.leftX) || !inUnit(nv.rightX)) return false;
    const bool newFree = freeHandles(nv.interpolation);
    if (newFree && !(nv.leftX <= nv.x && nv.x <= nv.rightX)) return false;
    for (unsigned int k = 0; k < getCvCount(); ++k) {
        const CVert& other = *getCv(k);
        if (other.id == nv.id) continue;
        const bool otherFree = freeHandles(other.interpolation);
        // The other's handle span always takes in the vertex itself: setInterpolation may give a
        // free code to a vertex whose handles were never checked (a stored record's), and its
        // inverted span must not let a vertex onto the same x.
        const double low = std::min(other.leftX, other.x), high = std::max(other.rightX, other.x);
        if (computedHandles(nv.interpolation)) {
            if (computedHandles(other.interpolation) && !(std::fabs(nv.x - other.x) >= KEY_EPS)) return false;
            if (otherFree && within(nv.x, low, high)) return false;
        } else if (newFree) {
            if (within(other.x, nv.leftX, nv.rightX)) return false;
            if (within(nv.x, low, high)) return false;
        }
    }
    return true;
}

bool CurveParam::setCv(const CVert& vertex, bool add) {
    if (!acceptable(vertex)) return false;
    if (vertex.id == 0 || vertex.id == 1) {
        const double target = vertex.id == 0 ? 0.0 : 1.0;
        if (!(std::fabs(vertex.x - target) <= KEY_EPS)) return false;
        CVert placed = vertex;
        const double dx = target - vertex.x;
        placed.x = target;
        placed.leftX += dx;
        placed.rightX += dx;
        (vertex.id == 0 ? _start : _end) = placed;
    } else if (CVert* existing = findById(vertex.id)) {
        *existing = vertex;
    } else if (add) {
        _cvs.push_back(vertex);
    } else {
        return false;
    }
    std::stable_sort(_cvs.begin(), _cvs.end());
    makeTangents();
    return true;
}

bool CurveParam::setCvXById(std::uint32_t id, double x) {
    if (id == 0 || id == 1) return false;
    const CVert* found = findById(id);
    if (!found) return false;
    CVert moved = *found;
    const double dx = x - moved.x;
    moved.x = x;
    moved.leftX += dx;
    moved.rightX += dx;
    setCv(moved, false);
    return true;
}

bool CurveParam::setCvYById(std::uint32_t id, double y) {
    CVert* found = findById(id);
    if (!found) return false;
    CVert moved = *found;
    const double dy = y - moved.y;
    moved.y = y;
    moved.leftY += dy;
    moved.rightY += dy;
    if (id == 0 || id == 1)
        *found = moved;
    else
        setCv(moved, false);
    makeTangents();
    return true;
}

std::uint32_t CurveParam::addCv(double x, double y, Interpolation interpolation) {
    if (x < KEY_EPS) {
        setCvYById(0, y);
        return 0;
    }
    if (x > NEAR_ONE) {
        setCvYById(1, y);
        return 1;
    }
    std::uint32_t largest = 2;
    for (const CVert& v : _cvs) largest = std::max(largest, v.id);
    std::uint32_t id = largest + 1;
    if (largest == std::numeric_limits<std::uint32_t>::max()) {
        // A stored curve may carry the largest id; wrapping round would name the start vertex,
        // so take the smallest id that is free instead.
        for (id = 2; findById(id); ++id) {
        }
    }
    setCv(vertexOn(x, y, interpolation, id), true);
    return id;
}

bool CurveParam::removeCvById(std::uint32_t id) {
    if (id == 0 || id == 1) return false;
    for (auto it = _cvs.begin(); it != _cvs.end(); ++it) {
        if (it->id == id) {
            _cvs.erase(it);
            makeTangents();
            return true;
        }
    }
    return false;
}

bool CurveParam::clearCvs() {
    _cvs.clear();
    makeTangents();
    return true;
}

bool CurveParam::setInterpolation(Interpolation code) {
    _start.interpolation = _end.interpolation = code;
    for (CVert& v : _cvs) v.interpolation = code;
    makeTangents();
    return true;
}

bool CurveParam::setCvInterpolationById(std::uint32_t id, Interpolation code) {
    CVert* found = findById(id);
    if (!found) return false;
    if ((id == 0 || id == 1) && code == INTERPOLATION_MIRRORED) return false;
    found->interpolation = code;
    makeTangents();
    return true;
}

bool CurveParam::makeTangents() {
    const unsigned int last = getCvCount() - 1;
    for (unsigned int i = 0; i < last; ++i) {
        CVert& a = vertexAt(i);
        CVert& b = vertexAt(i + 1);
        const double width = b.x - a.x;

        if (a.interpolation == INTERPOLATION_LINEAR) {
            a.rightX = a.x;
            a.rightY = a.y;
        } else if (a.interpolation == INTERPOLATION_SMOOTH) {
            a.rightX = a.x + width * (1.0 / 3.0);
            if (i > 0) {
                const CVert& p = vertexAt(i - 1);
                a.rightY = a.y + ((b.y - a.y) + (a.y - p.y) / (a.x - p.x) * width) * (1.0 / 6.0);
            } else {
                a.rightY = a.y + (b.y - a.y) * (1.0 / 3.0);
            }
        }

        if (b.interpolation == INTERPOLATION_LINEAR) {
            b.leftX = b.x;
            b.leftY = b.y;
        } else if (b.interpolation == INTERPOLATION_SMOOTH) {
            b.leftX = b.x + width * (-1.0 / 3.0);
            if (i + 1 < last) {
                const CVert& nx = vertexAt(i + 2);
                b.leftY = b.y + ((b.y - a.y) + (nx.y - b.y) / (nx.x - b.x) * width) * (-1.0 / 6.0);
            } else {
                b.leftY = b.y + (b.y - a.y) * (-1.0 / 3.0);
            }
        }
    }
    return true;
}

template <class Positions>
bool CurveParam::bake(const Positions& positions, Interpolation interpolation) {
    if (!_expression) return true;
    for (char letter : _expression.variablesUsed())
        if (letter != 'x' && letter != 'u') return false;

    // Every value is taken from the curve as it was, samples first, then the ends.
    std::vector<CVert> sampled;
    double lo = 1e38, hi = -1e38;
    positions([&](std::size_t k, double p) {
        if (!(p > KEY_EPS && p < NEAR_ONE)) return;
        const double v = evaluate(p);
        sampled.push_back(vertexOn(p, v, interpolation, static_cast<std::uint32_t>(k + 2)));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    });
    const double y0 = evaluate(0.0);
    const double y1 = evaluate(1.0);

    _start = vertexOn(0.0, y0, INTERPOLATION_LINEAR, 0);
    _end = vertexOn(1.0, y1, INTERPOLATION_LINEAR, 1);
    _min = std::min({lo, y0, y1}) - 0.1;
    _max = std::max({hi, y0, y1}) + 0.1;
    _cvs = std::move(sampled);
    setExpression("id");
    makeTangents();
    return true;
}

bool CurveParam::bakeExpression(const std::set<double>& positions, Interpolation interpolation) {
    return bake(
        [&](auto visit) {
            std::size_t k = 0;
            for (double p : positions) visit(k++, p);
        },
        interpolation);
}

bool CurveParam::bakeExpression(int count, Interpolation interpolation) {
    if (count < 2) return false;
    return bake(
        [&](auto visit) {
            for (int k = 1; k <= count - 2; ++k)
                visit(static_cast<std::size_t>(k - 1), static_cast<double>(k) / static_cast<double>(count - 1));
        },
        interpolation);
}

void CurveParam::multiplyValues(double factor) {
    _min *= factor;
    _max *= factor;
    for (unsigned int k = 0; k < getCvCount(); ++k) {
        CVert v = *getCv(k);
        v.y *= factor;
        setCv(v, false);
    }
}

void CurveParam::scale(double factor) {
    if (!_expression) {
        multiplyValues(factor);
        return;
    }
    // An infinite or NaN factor has no constant to write: the expression stays.
    const std::string text = factorText(factor);
    if (!text.empty()) setExpression(text + "*(" + getExpression() + ")");
}

void CurveParam::scaleVertex(double factor) { multiplyValues(factor); }

void CurveParam::bakeAndScale(double factor, const std::set<double>& positions) {
    if (_expression) bakeExpression(positions, INTERPOLATION_LINEAR);
    scale(factor);
}

void CurveParam::limitsBestFit() {
    double hiY = _start.y, loY = _start.y;
    for (unsigned int k = 1; k < getCvCount(); ++k) {
        hiY = std::max(hiY, getCv(k)->y);
        loY = std::min(loY, getCv(k)->y);
    }
    const double s = hiY - loY;
    if (!(std::fabs(s) >= 1e-8)) return;
    if (std::fabs(s) < 0.01) {
        const double mid = (hiY + loY) / 2.0;
        hiY = mid + 0.005;
        loY = mid - 0.005;
    }
    if (!hasMinLimit() && !within(_min, loY - 0.1 * s, loY)) _min = loY - 0.1 * s;
    if (!hasMaxLimit() && !within(_max, hiY, hiY + 0.1 * s)) _max = hiY + 0.1 * s;
}

void CurveParam::limitsEnlarge() {
    double hiY = _start.y, loY = _start.y;
    for (unsigned int k = 1; k < getCvCount(); ++k) {
        hiY = std::max(hiY, getCv(k)->y);
        loY = std::min(loY, getCv(k)->y);
    }
    const double s = hiY - loY;
    if (!hasMinLimit() && loY < _min) _min = loY - 0.1 * s;
    if (!hasMaxLimit() && hiY > _max) _max = hiY + 0.1 * s;
}

std::ostream& operator<<(std::ostream& os, const CurveParam::CVert& vertex) {
    return os << "(" << vertex.x << ", " << vertex.y << ")";
}

}  // namespace sy
