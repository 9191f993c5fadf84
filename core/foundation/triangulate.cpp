#include "core/foundation/triangulate.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/foundation/message.h"

namespace {

struct P2 {
    double s, t;
};

// (s, t) with the given axis dropped; any axis other than 0 or 1 keeps x and y.
P2 project(const mt::Point& p, int axis) {
    if (axis == 0) return {p.y, p.z};
    if (axis == 1) return {p.x, p.z};
    return {p.x, p.y};
}

// Drops the axis along which the polygon is narrowest; x unless y or z is strictly the narrowest.
int dropAxis(const std::vector<mt::Point>& points) {
    mt::Point lo = points[0], hi = points[0];
    for (const mt::Point& p : points) {
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
    const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    if (dy < dx && dy < dz) return 1;
    if (dz < dx && dz < dy) return 2;
    return 0;
}

// Doubled signed area of (a, b, c): positive when counter-clockwise.
double cross2(const P2& a, const P2& b, const P2& c) { return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s); }

// Whether (u, v, w) of the remaining vertices is an ear: counter-clockwise by at least 1e-10 and
// no other remaining vertex inside or on it.
bool isEar(const std::vector<P2>& q, const std::vector<int>& V, int nv, int u, int v, int w) {
    const P2 A = q[V[u]], B = q[V[v]], C = q[V[w]];
    if (!(cross2(A, B, C) >= 1e-10)) return false;  // also refuses NaN
    for (int p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        const P2 P = q[V[p]];
        const double bc = (C.s - B.s) * (P.t - B.t) - (C.t - B.t) * (P.s - B.s);
        const double ca = (A.s - C.s) * (P.t - C.t) - (A.t - C.t) * (P.s - C.s);
        const double ab = (B.s - A.s) * (P.t - A.t) - (B.t - A.t) * (P.s - A.s);
        if (bc >= 0.0 && ca >= 0.0 && ab >= 0.0) return false;
    }
    return true;
}

// Four times the squared circumradius of a counter-clockwise triangle; -1 when it is not one.
double measure(const P2& a, const P2& b, const P2& c) {
    double d = cross2(a, b, c);
    if (!(d > 0.0)) return -1.0;
    if (d < 1e-10) d = 1e-10;
    const double ab = (b.s - a.s) * (b.s - a.s) + (b.t - a.t) * (b.t - a.t);
    const double bc = (c.s - b.s) * (c.s - b.s) + (c.t - b.t) * (c.t - b.t);
    const double ca = (a.s - c.s) * (a.s - c.s) + (a.t - c.t) * (a.t - c.t);
    return ab * bc * ca / (d * d);
}

// The measure of triangle (i, j, k) of the projected points, always computed from its lowest index
// on: the value then belongs to the triangle, not to the order its corners are named in, and a chain
// of flips among cocircular points, each only better by rounding, cannot come round in a circle.
double measureOf(const std::vector<P2>& q, int i, int j, int k) {
    if (j < i && j < k) return measure(q[j], q[k], q[i]);
    if (k < i && k < j) return measure(q[k], q[i], q[j]);
    return measure(q[i], q[j], q[k]);
}

void complain(const char* text) { std::fputs(text, stderr); }

// The edges of one triangulation, kept only for one call of Optimize. Entries are found by their
// index pair through an open-addressing hash index, and the first suspect one in table order through
// a two-level bit set, so each step costs about the same whatever the size; all memory is taken once.
class EdgeTable {
public:
    struct Edge {
        int lo, hi, first, second, suspect;
    };

    bool allocate(std::size_t capacity) {
        std::size_t slots = 8;
        while (slots < 2 * capacity) slots *= 2;
        const std::size_t words = capacity / 64 + 1;
        try {
            _edges.reserve(capacity);
            _slots.assign(slots, -1);
            _bits.assign(words, 0);
            _summary.assign(words / 64 + 1, 0);
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
        _mask = slots - 1;
        _capacity = capacity;
        return true;
    }

    // Records that triangle t runs from a to b: t becomes the first triangle of edge (a, b) when a is
    // the lower index, else its second. Appends the edge when it is new; marks it suspect.
    void update(int a, int b, int t) {
        const int lo = a < b ? a : b, hi = a < b ? b : a;
        int k = find(lo, hi);
        if (k < 0) {
            if (_edges.size() >= _capacity) {
                complain("Too many Edges!\n");
                return;
            }
            k = static_cast<int>(_edges.size());
            _edges.push_back({lo, hi, -1, -1, 0});
            insert(k);
        }
        if (a < b)
            _edges[k].first = t;
        else
            _edges[k].second = t;
        mark(k, true);
    }

    // The last entry takes the place of the deleted one.
    void remove(int lo, int hi) {
        const int k = find(lo, hi);
        if (k < 0) {
            complain("DeleteEdge: WARNING - attempt to Delete unknown edge\n");
            return;
        }
        mark(k, false);
        erase(k);
        const int last = static_cast<int>(_edges.size()) - 1;
        if (k != last) {
            const bool lastSuspect = _edges[last].suspect != 0;
            mark(last, false);
            _slots[slotOf(last)] = k;
            _edges[k] = _edges[last];
            mark(k, lastSuspect);
        }
        _edges.pop_back();
    }

    void clearSuspect(int a, int b) {
        const int k = find(a < b ? a : b, a < b ? b : a);
        if (k < 0) {
            complain("DeleteEdge: WARNING - attempt to MarkSuspect unknown edge\n");
            return;
        }
        mark(k, false);
    }

    // The first suspect edge in table order, its mark cleared; false when there is none.
    bool takeSuspect(Edge& edge) {
        for (std::size_t s = 0; s < _summary.size(); ++s) {
            if (_summary[s] == 0) continue;
            const std::size_t w = s * 64 + lowestBit(_summary[s]);
            const int k = static_cast<int>(w * 64 + lowestBit(_bits[w]));
            mark(k, false);
            edge = _edges[k];
            return true;
        }
        return false;
    }

private:
    static int lowestBit(std::uint64_t word) {
        int b = 0;
        while ((word & 1u) == 0) word >>= 1, ++b;
        return b;
    }
    std::size_t home(int lo, int hi) const {
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lo)) << 32) |
                                  static_cast<std::uint32_t>(hi);
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & _mask;
    }
    int find(int lo, int hi) const {
        for (std::size_t i = home(lo, hi);; i = (i + 1) & _mask) {
            const int k = _slots[i];
            if (k < 0) return -1;
            if (_edges[k].lo == lo && _edges[k].hi == hi) return k;
        }
    }
    // The slot that holds entry k, which must be in the index.
    std::size_t slotOf(int k) const {
        std::size_t i = home(_edges[k].lo, _edges[k].hi);
        while (_slots[i] != k) i = (i + 1) & _mask;
        return i;
    }
    void insert(int k) {
        std::size_t i = home(_edges[k].lo, _edges[k].hi);
        while (_slots[i] >= 0) i = (i + 1) & _mask;
        _slots[i] = k;
    }
    // Removes entry k from the index, moving later entries of its probe run back into the gap.
    void erase(int k) {
        std::size_t gap = slotOf(k);
        for (std::size_t i = (gap + 1) & _mask; _slots[i] >= 0; i = (i + 1) & _mask) {
            const std::size_t h = home(_edges[_slots[i]].lo, _edges[_slots[i]].hi);
            // The entry may fill the gap when its home does not lie cyclically in (gap, i].
            const bool homeInRun = gap < i ? (h > gap && h <= i) : (h > gap || h <= i);
            if (homeInRun) continue;
            _slots[gap] = _slots[i];
            gap = i;
        }
        _slots[gap] = -1;
    }
    void mark(int k, bool suspect) {
        _edges[k].suspect = suspect ? 1 : 0;
        const std::size_t w = static_cast<std::size_t>(k) / 64;
        const std::uint64_t bit = std::uint64_t(1) << (k % 64);
        if (suspect)
            _bits[w] |= bit;
        else
            _bits[w] &= ~bit;
        const std::uint64_t summaryBit = std::uint64_t(1) << (w % 64);
        if (_bits[w] != 0)
            _summary[w / 64] |= summaryBit;
        else
            _summary[w / 64] &= ~summaryBit;
    }

    std::vector<Edge> _edges;
    std::vector<int> _slots;  // entry indices, -1 for an empty slot; at most half full
    std::vector<std::uint64_t> _bits, _summary;
    std::size_t _mask = 0, _capacity = 0;
};

// The corner of triangle tri that is neither p nor q; -1 when tri does not hold both.
int thirdCorner(const int tri[3], int p, int q) {
    int found = 0, other = -1;
    for (int k = 0; k < 3; ++k) {
        if (tri[k] == p || tri[k] == q)
            ++found;
        else
            other = tri[k];
    }
    return found == 2 ? other : -1;
}

}  // namespace

bool Triangulate(const std::vector<mt::Point>& points, int (*triangles)[3], bool optimize) {
    const std::size_t count = points.size();
    if (count < 3) return false;
    if (triangles == nullptr) return false;
    // Indices are ints and the edge table holds 2n - 2 of them.
    if (count > static_cast<std::size_t>(INT_MAX / 2)) {
        sy::msg.error("Triangulation: Memory Allocation Error!");
        return false;
    }
    const int n = static_cast<int>(count);
    const int axis = dropAxis(points);

    std::vector<int> V;
    std::vector<P2> q;
    try {
        V.resize(count);
        q.resize(count);
    } catch (const std::bad_alloc&) {
        sy::msg.error("Triangulation: Memory Allocation Error!");
        return false;
    }
    for (int i = 0; i < n; ++i) q[i] = project(points[i], axis);

    double area = 0.0;
    for (int p = n - 1, k = 0; k < n; p = k++) area += q[p].s * q[k].t - q[k].s * q[p].t;
    area *= 0.5;
    const bool reversed = !(area > 0.0);
    for (int i = 0; i < n; ++i) V[i] = reversed ? n - 1 - i : i;

    int nv = n, m = 0;
    // Each ear resets the budget to 2 nv attempts; a polygon without an ear runs it down and fails.
    int budget = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (budget-- <= 0) {
            sy::msg.error("Triangulation: Probable Bad Polygon! " + std::to_string(m));
            return false;
        }
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (isEar(q, V, nv, u, v, w)) {
            triangles[m][0] = V[u];
            triangles[m][1] = V[v];
            triangles[m][2] = V[w];
            ++m;
            for (int s = v, t = v + 1; t < nv; ++s, ++t) V[s] = V[t];
            --nv;
            budget = 2 * nv;
        }
    }

    if (optimize) Optimize(points, triangles, axis);

    if (reversed)
        for (int t = 0; t < n - 2; ++t) {
            const int a = triangles[t][0];
            triangles[t][0] = triangles[t][2];
            triangles[t][2] = a;
        }
    return true;
}

int Optimize(const std::vector<mt::Point>& points, int (*triangles)[3], int axis) {
    const std::size_t count = points.size();
    if (count < 3) return 1;  // no triangles, nothing to improve
    if (count > static_cast<std::size_t>(INT_MAX / 2) || triangles == nullptr || axis < 0 || axis > 2) return 0;
    const int n = static_cast<int>(count);
    const int triangleCount = n - 2;
    // Indices from the caller are checked once, so nothing below reads outside the points.
    for (int t = 0; t < triangleCount; ++t)
        for (int k = 0; k < 3; ++k)
            if (triangles[t][k] < 0 || triangles[t][k] >= n) return 0;

    std::vector<P2> q;
    EdgeTable edges;
    bool room = true;
    try {
        q.resize(count);
    } catch (const std::bad_alloc&) {
        room = false;
    }
    if (!room || !edges.allocate(2 * count - 2)) {
        complain("AllocateEdges: no room!\n");
        return 0;
    }
    for (int i = 0; i < n; ++i) q[i] = project(points[i], axis);

    for (int t = 0; t < triangleCount; ++t) {
        const int* tri = triangles[t];
        edges.update(tri[0], tri[1], t);
        edges.update(tri[1], tri[2], t);
        edges.update(tri[2], tri[0], t);
    }

    // Every flip lowers the ascending list of all the triangles' measures in dictionary order, so no
    // triangulation comes back and flipping ends; the budget is a last guard all the same.
    long long flipBudget = 4LL * n * n + 1000;
    EdgeTable::Edge e{};
    while (edges.takeSuspect(e)) {
        if (e.first < 0 || e.second < 0) continue;
        const int P = e.lo, Q = e.hi;
        int* t1 = triangles[e.first];
        int* t2 = triangles[e.second];
        const int L = thirdCorner(t1, P, Q);
        const int R = thirdCorner(t2, P, Q);
        if (L < 0 || R < 0) {
            complain("ERROR: can't find quad\n");
            return 0;
        }
        const double old1 = measureOf(q, P, Q, L);
        const double old2 = measureOf(q, Q, P, R);
        if (old1 < 0.0 || old2 < 0.0) {
            complain("ERROR: original triangles backwards!\n");
            return 0;
        }
        const double new1 = measureOf(q, R, Q, L);
        const double new2 = measureOf(q, R, L, P);
        if (new1 < 0.0 || new2 < 0.0) continue;  // not convex: the diagonal cannot move
        const double oldMin = old1 < old2 ? old1 : old2;
        const double newMin = new1 < new2 ? new1 : new2;
        if (!(newMin < oldMin)) continue;
        if (flipBudget-- <= 0) return 0;

        edges.remove(P, Q);
        t1[0] = R, t1[1] = Q, t1[2] = L;
        t2[0] = R, t2[1] = L, t2[2] = P;
        edges.update(R, Q, e.first);
        edges.update(Q, L, e.first);
        edges.update(L, P, e.second);
        edges.update(P, R, e.second);
        edges.update(L, R, e.first);
        edges.update(R, L, e.second);
        edges.clearSuspect(L, R);
    }
    return 1;
}

void Tri2Quad(int n, double (*points)[2], int (*triangles)[3], int* quadCount, int (*quads)[4]) {
    if (quadCount != nullptr) *quadCount = 0;
    if (n < 3 || points == nullptr || triangles == nullptr || quadCount == nullptr || quads == nullptr) return;
    const int triangleCount = n - 2;
    for (int t = 0; t < triangleCount; ++t)
        for (int k = 0; k < 3; ++k)
            if (triangles[t][k] < 0 || triangles[t][k] >= n) return;

    std::vector<double> quality;
    std::vector<char> remaining;
    try {
        quality.resize(static_cast<std::size_t>(triangleCount));
        remaining.assign(static_cast<std::size_t>(triangleCount), 1);
    } catch (const std::bad_alloc&) {
        complain("Tri2Quad: no room for T!\n");
        return;
    }
    for (int t = 0; t < triangleCount; ++t) {
        const int* tri = triangles[t];
        const P2 a{points[tri[0]][0], points[tri[0]][1]};
        const P2 b{points[tri[1]][0], points[tri[1]][1]};
        const P2 c{points[tri[2]][0], points[tri[2]][1]};
        const double m = measure(a, b, c);
        // A clockwise or flat triangle has no circumcircle measure; it ranks below every proper one.
        quality[t] = m > 0.0 ? cross2(a, b, c) / std::sqrt(m) : -1.0;
    }

    for (int left = triangleCount; left > 0;) {
        int worst = -1;
        for (int t = 0; t < triangleCount; ++t)
            if (remaining[t] && (worst < 0 || quality[t] < quality[worst])) worst = t;
        if (worst < 0) break;
        const int* tri = triangles[worst];
        remaining[worst] = 0;
        --left;
        int* quad = quads[*quadCount];
        quad[0] = tri[0], quad[1] = tri[1], quad[2] = tri[2], quad[3] = -1;
        // The first edge, in corner order, that a remaining triangle shares; its far corner goes
        // between the edge's ends, so the quadrilateral keeps the triangle's direction.
        bool joined = false;
        for (int k = 0; k < 3 && !joined; ++k) {
            const int a = tri[k], b = tri[(k + 1) % 3], c = tri[(k + 2) % 3];
            for (int s = 0; s < triangleCount; ++s) {
                if (!remaining[s]) continue;
                const int x = thirdCorner(triangles[s], a, b);
                if (x < 0 || x == c) continue;
                quad[0] = a, quad[1] = x, quad[2] = b, quad[3] = c;
                remaining[s] = 0;
                --left;
                joined = true;
                break;
            }
        }
        ++*quadCount;
    }
}
