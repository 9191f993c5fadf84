#include "cinemaPlugin/distributeObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/hierarchyWalk.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/foundation/random.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/neighbor.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/console.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/uvwTag.h"
#include "host/values/baseContainer.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    GRID = 40,               // samples per row and column of the tile
    MARKER_OFFSET = 10,      // a marker stands this far along the normal
    SAMPLE_SEED = 1234,      // every polygon object draws the same samples
};

const Real TILE_UNITS = 800.0f;    // object units one tile covers at density 1
const Real MIN_EXTENT = 1e-08f;    // a texture extent at most this is none
const Real MIN_DENSITY = 0.001f;

// The 4 x 4 ordered-dither matrix; an entry over 16 is a sample's threshold.
const int DITHER[4][4] = {{1, 9, 3, 11}, {13, 5, 15, 7}, {4, 12, 2, 10}, {16, 8, 14, 6}};

String pair(Real a, Real b) { return String("[") + RealToString(a) + String(" ") + RealToString(b) + String("]"); }

// The sample tile in texture space, each sample inside the central window of width jitter of
// its cell, and the threshold each sample must pass.
struct SampleGrid {
    Vector sample[GRID][GRID];  // [row i][column j]: (x, 0, z), x from j, z from i
    Real threshold[GRID][GRID];
    // The range of x over each column and of z over each row, so that a polygon skips the
    // columns and rows its texture box cannot hold.
    Real columnLow[GRID], columnHigh[GRID], rowLow[GRID], rowHigh[GRID];
};

void fillSampleGrid(SampleGrid& grid, Real jitter) {
    mt::Random random(SAMPLE_SEED);
    const auto draw = [&random] { return random.next() / 4294967296.0; };  // [0, 1)
    const double d = (1.0f - jitter) / 2.0f;
    for (int i = 0; i < GRID; ++i)
        for (int j = 0; j < GRID; ++j) {
            const double r1 = draw();
            const double r2 = draw();
            grid.sample[i][j] = Vector(static_cast<Real>((j + d + r2 * jitter) * 0.025), 0.0f,
                                       static_cast<Real>((i + d + r1 * jitter) * 0.025));
            grid.threshold[i][j] = DITHER[i % 4][j % 4] / 16.0f;
        }
    for (int k = 0; k < GRID; ++k) {
        grid.columnLow[k] = grid.columnHigh[k] = grid.sample[0][k].x;
        grid.rowLow[k] = grid.rowHigh[k] = grid.sample[k][0].z;
        for (int m = 1; m < GRID; ++m) {
            grid.columnLow[k] = std::min(grid.columnLow[k], grid.sample[m][k].x);
            grid.columnHigh[k] = std::max(grid.columnHigh[k], grid.sample[m][k].x);
            grid.rowLow[k] = std::min(grid.rowLow[k], grid.sample[k][m].z);
            grid.rowHigh[k] = std::max(grid.rowHigh[k], grid.sample[k][m].z);
        }
    }
}

// One polygon as the sampling sees it.
struct Quad {
    const CPolygon* polygon;
    UVWStruct uvw;
    bool triangle() const { return polygon->c == polygon->d; }
    LONG point(int k) const {
        switch (k) {
            case 0: return polygon->a;
            case 1: return polygon->b;
            case 2: return polygon->c;
            default: return polygon->d;
        }
    }
    Vector texture(int k) const {
        switch (k) {
            case 0: return uvw.a;
            case 1: return uvw.b;
            case 2: return uvw.c;
            default: return uvw.d;
        }
    }
    // A triangle has no side 2.
    bool hasSide(int k) const { return k != 2 || !triangle(); }
};

// A side's length in object space, split by its extents in u and v.
struct SideMeasure {
    Real du, dv, lu, lv;
};

SideMeasure measureSide(const Quad& q, const Vector* points, int k) {
    const int e = (k + 1) % 4;
    const Real l = Len(points[q.point(e)] - points[q.point(k)]);
    SideMeasure m;
    m.du = std::fabs(q.texture(e).x - q.texture(k).x);
    m.dv = std::fabs(q.texture(e).y - q.texture(k).y);
    // A side without texture extent has no texture length (rather than 0 / 0).
    const Real sum = m.du + m.dv;
    m.lu = sum > 0.0f ? l * m.du / sum : 0.0f;
    m.lv = sum > 0.0f ? l * m.dv / sum : 0.0f;
    return m;
}

// What one polygon object is sampled with.
struct Surface {
    const Vector* points;
    const CPolygon* polygons;
    LONG polygonCount;
    const UVWTag* uvw;
    Quad quad(LONG p) const { return Quad{&polygons[p], uvw->Get(p)}; }
};

// The largest ratio of object to texture length over every side, counting a shared side once.
void globalFactors(const Surface& s, Neighbor& neighbor, Real& su, Real& sv) {
    su = 0.0f;
    sv = 0.0f;
    for (LONG p = 0; p < s.polygonCount; ++p) {
        const Quad q = s.quad(p);
        const PolyInfo* info = neighbor.GetPolyInfo(p);
        for (int k = 0; k < 4; ++k) {
            if (!q.hasSide(k) || info->mark[k]) continue;
            const SideMeasure m = measureSide(q, s.points, k);
            if (m.du > MIN_EXTENT) su = std::max(su, m.lu / m.du);
            if (m.dv > MIN_EXTENT) sv = std::max(sv, m.lv / m.dv);
        }
    }
}

// The polygon's own ratios per side, each printed as "<Lu>, <du>".
struct SideFactors {
    Real fu[4] = {2.0f, 2.0f, 2.0f, 2.0f};
    Real fv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

SideFactors sideFactors(const Quad& q, const Vector* points) {
    SideFactors f;
    for (int k = 0; k < 4; ++k) {
        if (!q.hasSide(k)) continue;
        const SideMeasure m = measureSide(q, points, k);
        GePrint(RealToString(m.lu) + String(", ") + RealToString(m.du));
        f.fu[k] = m.du > MIN_EXTENT ? m.lu / m.du : 0.0f;
        f.fv[k] = m.dv > MIN_EXTENT ? m.lv / m.dv : 0.0f;
    }
    return f;
}

Vector unitOrZero(const Vector& v) {
    const Real l = Len(v);
    return l == 0.0f ? Vector() : v / l;
}

// Where the markers go: under target, each after the one before (finding target's last child
// anew for every marker would make placing them quadratic).
struct Markers {
    BaseObject* target;
    BaseObject* last;
    void add(BaseObject* marker) {
        if (last)
            marker->InsertAfter(last);
        else
            marker->InsertUnderLast(target);
        last = marker;
    }
};

// A marker cone at p standing along n, its x axis e; false when it or its phong tag cannot
// be made.
bool addMarker(Markers& markers, const Vector& p, const Vector& n, const Vector& e) {
    BaseObject* cone = BaseObject::Alloc(OBJECT_CONE);
    if (!cone) return false;
    if (!cone->MakeTag(TAG_PHONG)) {
        BaseObject::Free(cone);
        return false;
    }
    const Vector w = unitOrZero(Cross(e, n));
    cone->SetMl(Matrix(p + n * Real(MARKER_OFFSET), e, n, w));
    BaseContainer* bc = cone->GetDataInstance();
    bc->SetReal(PRIM_CONE_TOP_RADIUS, 0.0f);
    bc->SetReal(PRIM_CONE_BOTTOM_RADIUS, 10.0f);
    bc->SetReal(PRIM_CONE_HEIGHT, 20.0f);
    bc->SetLong(PRIM_CONE_ROTATION_SEGMENTS, 8);
    bc->SetLong(PRIM_CONE_HEIGHT_SEGMENTS, 1);
    markers.add(cone);
    return true;
}

struct Sampling {
    const SampleGrid& grid;
    Real su, sv;   // the global factors
    Real density;
    bool upright;
};

// Tests every sample against one quadrangle and puts a marker at each kept one, column by
// column. False when a marker cannot be made.
bool sampleQuad(const Sampling& in, const Quad& q, const SideFactors& f, const Vector* points, Markers& markers) {
    Real umin = 9e18f, umax = -9e18f, vmin = 9e18f, vmax = -9e18f;
    for (int k = 0; k < 4; ++k) {
        umin = std::min(umin, q.texture(k).x);
        umax = std::max(umax, q.texture(k).x);
        vmin = std::min(vmin, q.texture(k).y);
        vmax = std::max(vmax, q.texture(k).y);
    }
    // Without any texture extent no sample maps anywhere (the division would be by zero).
    if (q.triangle() || !(in.su > 0.0f) || !(in.sv > 0.0f)) return true;
    const auto flat = [](const Vector& t) { return Vector(t.x, 0.0f, t.y); };
    const Vector a = flat(q.texture(0)), b = flat(q.texture(1)), c = flat(q.texture(2)), d = flat(q.texture(3));
    const Real whole = area(a, b, c, d);
    const Vector pa = points[q.point(0)], pb = points[q.point(1)], pc = points[q.point(2)], pd = points[q.point(3)];
    // Texture coordinates grow with x and z (the factors are positive, and rounding keeps the
    // order), so a column or row whose range maps outside the box holds no sample inside it.
    const auto toU = [&in](Real x) { return x / in.su * TILE_UNITS / in.density; };
    const auto toV = [&in](Real z) { return z / in.sv * TILE_UNITS / in.density; };
    for (int j = 0; j < GRID; ++j) {
        if (toU(in.grid.columnHigh[j]) < umin || toU(in.grid.columnLow[j]) > umax) continue;
        for (int i = 0; i < GRID; ++i) {
            if (toV(in.grid.rowHigh[i]) < vmin || toV(in.grid.rowLow[i]) > vmax) continue;
            const Vector& sample = in.grid.sample[i][j];
            const Real u = toU(sample.x);
            const Real v = toV(sample.z);
            if (!(umin <= u && u <= umax && vmin <= v && v <= vmax)) continue;
            const Vector st(u, 0.0f, v);
            const Real a1 = area(a, b, st), a2 = area(d, c, st), a3 = area(a, d, st), a4 = area(b, c, st);
            const Real half = whole / 2.0f;
            if (a1 > half || a2 > half || a3 > half || a4 > half) continue;
            // A sample on a collapsed quadrangle has no place in it.
            if (!(a1 + a2 > 0.0f) || !(a3 + a4 > 0.0f)) continue;
            const Real s = 1.0f - a1 / (a1 + a2);  // 1 on side a-b, 0 on side c-d
            const Real t = 1.0f - a3 / (a3 + a4);  // 1 on side d-a, 0 on side b-c
            GePrint(String("Scale: ") + pair(in.su, in.sv));
            const Real ku = (t * f.fu[3] + (1.0f - t) * f.fu[1]) / in.su;
            const Real kv = (s * f.fv[0] + (1.0f - s) * f.fv[2]) / in.sv;
            GePrint(String("Korrekturfaktor: ") + pair(ku, kv));
            if (!(ku * kv >= in.grid.threshold[i][j])) continue;

            const Vector p = s * ((1.0f - t) * pb + t * pa) + (1.0f - s) * ((1.0f - t) * pc + t * pd);
            Vector n, e;
            if (in.upright) {
                n = Vector(0.0f, 1.0f, 0.0f);
                const Vector side = pb - pa;
                e = unitOrZero(Vector(side.x, 0.0f, side.z));
            } else {
                n = unitOrZero(Cross(pb - pa, pd - pa));
                e = unitOrZero(pb - pa);
            }
            if (!addMarker(markers, p, n, e)) return false;
        }
    }
    return true;
}

// Markers for one polygon object. False when its neighbour table or a marker cannot be made,
// or the thread asked to stop.
bool distributeOver(PolygonObject& poly, BaseThread* thread, Markers& markers, const BaseContainer* bc) {
    SampleGrid grid;
    fillSampleGrid(grid, bc->GetReal(DISTRIBUTE_JITTER, 0.0f));
    const UVWTag* uvw = static_cast<const UVWTag*>(poly.GetTag(TAG_UVW));
    if (!uvw) return true;  // no texture space: no markers, and no failure

    const Surface surface{poly.GetPointR(), poly.GetPolygonR(), poly.GetPolygonCount(), uvw};
    Neighbor neighbor;
    if (!neighbor.Init(poly.GetPointCount(), surface.polygons, surface.polygonCount)) return false;
    Real su = 0.0f, sv = 0.0f;
    globalFactors(surface, neighbor, su, sv);
    GePrint(String("Texture to Object Space: ") + pair(su, sv));

    Real density = bc->GetReal(DISTRIBUTE_DENSITY, 0.0f);
    if (!(density > 0.0f)) density = MIN_DENSITY;
    const Sampling sampling{grid, su, sv, density, bc->GetLong(DISTRIBUTE_ORIENTATION, 0) == 1};
    for (LONG p = 0; p < surface.polygonCount; ++p) {
        if (thread && thread->TestBreak()) return !thread->TestBreak();
        const Quad q = surface.quad(p);
        const SideFactors f = sideFactors(q, surface.points);
        if (!sampleQuad(sampling, q, f, surface.points, markers)) return false;
    }
    return true;
}

// Whether link is op or holds it, through parents and the generators whose caches hold them.
bool linksItselfOrAbove(BaseObject* op, BaseObject* link) {
    for (BaseObject* o = op; o; o = o->GetUp() ? o->GetUp() : o->GetCacheParent())
        if (o == link) return true;
    return false;
}

// The linked objects whose conversion is running on this thread: a Distribute inside that
// conversion linking one of them again would start it anew without end.
thread_local std::vector<const BaseObject*> converting;

class Converting {
public:
    explicit Converting(const BaseObject* link) { converting.push_back(link); }
    ~Converting() { converting.pop_back(); }
    Converting(const Converting&) = delete;
    Converting& operator=(const Converting&) = delete;
    static bool running(const BaseObject* link) {
        return std::find(converting.begin(), converting.end(), link) != converting.end();
    }
};

}  // namespace

NodeData* DistributeObject::Alloc() { return HostNew<DistributeObject>(); }

Bool DistributeObject::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        BaseList2D* object = dynamic_cast<BaseList2D*>(node);
        if (!object) return true;
        BaseContainer* bc = object->GetDataInstance();
        bc->SetLink(DISTRIBUTE_LINK, nullptr);
        bc->SetReal(DISTRIBUTE_DENSITY, 1.0f);
        bc->SetReal(DISTRIBUTE_JITTER, 0.6f);
        bc->SetLong(DISTRIBUTE_ORIENTATION, 0);
        return true;
    });
}

Bool DistributeObject::Message(GeListNode* /*node*/, LONG /*type*/, void* /*data*/) { return true; }

BaseObject* DistributeObject::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
    return withoutExceptions("a rebuild", static_cast<BaseObject*>(nullptr), [&] { return rebuild(op, hh); });
}

BaseObject* DistributeObject::rebuild(BaseObject* op, HierarchyHelp* hh) {
    const BaseContainer* bc = op->GetDataInstance();
    BaseObject* link = bc->GetObjectLink(DISTRIBUTE_LINK, hh->GetDocument());
    if (!link || linksItselfOrAbove(op, link) || Converting::running(link)) return nullptr;

    Bool dirty = false;
    BaseObject* clone = nullptr;
    {
        const Converting guard(link);
        clone = op->GetAndCheckHierarchyClone(hh, link, HIERARCHYCLONE_POLYGONS, &dirty, nullptr, false);
    }
    if (!dirty) {
        // Unchanged surface: the host's cache, unless this object's own parameters changed.
        if (!op->IsDirty(DIRTY_DATA)) return clone;
        const Converting guard(link);
        clone = op->GetHierarchyClone(hh, link, HIERARCHYCLONE_POLYGONS, nullptr, nullptr);
    }
    if (!clone) return nullptr;
    BaseObject* markers = BaseObject::Alloc(OBJECT_NULL);
    if (!markers || !Recurse(hh, hh->GetThread(), markers, clone, bc)) {
        BaseObject::Free(clone);
        BaseObject::Free(markers);
        return nullptr;
    }
    BaseObject::Free(clone);
    return markers;
}

bool DistributeObject::Recurse(HierarchyHelp* /*hh*/, BaseThread* thread, BaseObject* target, BaseObject* source,
                               const BaseContainer* bc) {
    Markers markers{target, target->GetDownLast()};
    for (BaseObject* op = source; op; op = nextInHierarchy(op, source)) {
        if (PolygonObject* poly = ToPoly(op))
            if (!distributeOver(*poly, thread, markers, bc)) return false;
        if (thread && thread->TestBreak()) return false;
    }
    return true;
}

String VectorToString(const Vector& v) {
    return String("[") + RealToString(v.x) + String(" ") + RealToString(v.y) + String(" ") + RealToString(v.z) +
           String("]");
}

bool RegisterDistributeObject() {
    return RegisterObjectPlugin(SYLVO_ID_DISTRIBUTE, String("Distribute"), OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
                                DistributeObject::Alloc, String("Osydistribution"), String("ketterby.tif"), 0);
}
