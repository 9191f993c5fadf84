/*
 * Finds which polygons meet at each edge in one pass over the mesh. A hash map keyed by the
 * unordered pair of corner indices remembers the first side seen on an edge, and later sides on
 * that edge link back to it. The result is built in a local table and swapped in at the end, and
 * GetPolyInfo lends entries out of it.
 */
#include "host/geometry/neighbor.h"

#include <cstdint>
#include <new>
#include <unordered_map>

#include "host/standin/failureInjection.h"

namespace {

// The corner indices of a polygon in side order.
LONG corner(const CPolygon& p, int k) {
    switch (k) {
        case 0: return p.a;
        case 1: return p.b;
        case 2: return p.c;
        default: return p.d;
    }
}

bool cornersInside(const CPolygon& p, LONG pcnt) {
    for (int k = 0; k < 4; ++k)
        if (corner(p, k) < 0 || corner(p, k) >= pcnt) return false;
    return true;
}

// An undirected edge as one key: the smaller index in the high word.
std::uint64_t edgeKey(LONG u, LONG v) {
    // Neighbours usually run along a shared edge in opposite directions, so 7 to 3 and 3 to 7 must
    // both give low 3, high 7.
    const std::uint32_t lo = static_cast<std::uint32_t>(u < v ? u : v);
    const std::uint32_t hi = static_cast<std::uint32_t>(u < v ? v : u);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

struct SideRef {
    LONG poly;
    int side;
};

}  // namespace

Bool Neighbor::Init(LONG pcnt, const CPolygon* vadr, LONG vcnt) {
    // Cleared ahead of the checks, so a failed Init leaves no entries from an earlier mesh.
    _info.clear();
    if (pcnt < 0 || vcnt < 0 || (vcnt > 0 && !vadr)) return false;
    for (LONG i = 0; i < vcnt; ++i)
        if (!cornersInside(vadr[i], pcnt)) return false;
    if (standin::allocationFails(standin::AllocKind::NEIGHBOR)) return false;

    std::vector<PolyInfo> info;
    std::unordered_map<std::uint64_t, SideRef> firstOnEdge;
    info.resize(static_cast<size_t>(vcnt));
    firstOnEdge.reserve(static_cast<size_t>(vcnt) * 2);
    for (LONG i = 0; i < vcnt; ++i) {
        PolyInfo& mine = info[static_cast<size_t>(i)];
        for (int k = 0; k < 4; ++k) {
            mine.face[k] = NOTOK;
            mine.mark[k] = false;
            const LONG u = corner(vadr[i], k), v = corner(vadr[i], (k + 1) % 4);
            if (u == v) continue;  // a triangle's side 2, or a collapsed side: no edge
            // emplace leaves an existing entry alone, so the map keeps the first side. With
            // polygons 0, 1 and 2 on one edge, 1 and 2 both get face 0 and a mark, while 0 keeps
            // face 1.
            const auto found = firstOnEdge.emplace(edgeKey(u, v), SideRef{i, k});
            if (found.second) continue;
            const SideRef& first = found.first->second;
            mine.face[k] = first.poly;
            mine.mark[k] = true;
            PolyInfo& theirs = info[static_cast<size_t>(first.poly)];
            if (theirs.face[first.side] == NOTOK) theirs.face[first.side] = i;
        }
    }
    _info.swap(info);
    return true;
}

PolyInfo* Neighbor::GetPolyInfo(LONG poly) {
    if (poly < 0 || static_cast<size_t>(poly) >= _info.size()) return nullptr;
    return &_info[static_cast<size_t>(poly)];
}
