/*
 * Deforms polygon objects and draws wire balls with one shared walk over the object tree, which
 * picks out the objects carrying the gizmo tag. ModifyObject runs the walk once for each point and
 * sums the pushes into one offset, while Draw runs it once in the object pass. Distances are
 * measured in each gizmo's own axes, so scaling a gizmo scales its reach, and its ball is drawn
 * through the same matrix and radius to match.
 */
#include "cinemaPlugin/attractorObject.h"

#include <cmath>
#include <vector>

#include "cinemaPlugin/attractorTag.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/foundation/mathTypes.h"
#include "host/files/resource.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/baseDraw.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    ATTRACTOR_TITLE = 10004,
    GIZMO_TAG_INFO = 1,
};

// A gizmo acts on the points within this distance of its origin, in its own units.
constexpr Real GIZMO_RADIUS = 100.0f;
constexpr int BALL_RINGS = 4;

bool isGizmo(const BaseObject* obj) { return obj->GetTag(SYLVO_ID_ATTRACTOR_TAG) != nullptr; }

// Visits obj, then what lies below it: its cache when it has one, else its children, each with
// what lies below it in turn. A work list instead of recursion, so a deep hierarchy costs no
// stack.
template <class Visit>
void walkBelow(BaseObject* obj, Visit visit) {
    std::vector<BaseObject*> pending{obj};
    std::vector<BaseObject*> level;
    while (!pending.empty()) {
        BaseObject* o = pending.back();
        pending.pop_back();
        visit(o);
        BaseObject* cache = o->GetCache();
        level.clear();
        // Sibling links are followed only on the levels below, so the siblings of the starting
        // object stay out of the walk.
        for (BaseObject* next = cache ? cache : o->GetDown(); next; next = next->GetNext()) level.push_back(next);
        // The last entry is taken first, so a level goes on in reverse: siblings A, B are pushed
        // as B, A, and A is visited with everything below it before B.
        pending.insert(pending.end(), level.rbegin(), level.rend());
    }
}

}  // namespace

NodeData* AttractorObjectData::Alloc() { return HostNew<AttractorObjectData>(); }

Bool AttractorObjectData::Draw(BaseObject* op, LONG drawpass, BaseDraw* bd, BaseDrawHelp* bh) {
    return withoutExceptions("a drawing", Bool(false), [&]() -> Bool {
        if (drawpass == DRAWPASS_OBJECT && op && bd) DrawAttractorGizmoRecursive(op, op, bd, bh);
        return true;
    });
}

Bool AttractorObjectData::ModifyObject(BaseObject* mod, BaseDocument*, BaseObject* op, const Matrix&, const Matrix&,
                                       Real, LONG, BaseThread*) {
    return withoutExceptions("a deformation", Bool(false), [&]() -> Bool {
        PolygonObject* poly = op ? ToPoly(op) : nullptr;
        if (!poly || !mod) return true;
        Vector* points = poly->GetPointW();
        const LONG count = poly->GetPointCount();
        for (LONG i = 0; points && i < count; ++i) {
            // The call below only adds to direction, so each point needs its own. The point moves
            // after every gizmo has been measured against its old position, which keeps the order
            // of the gizmos from mattering beyond rounding.
            Vector direction;
            GetDeformDirectionRecursive(op, mod, points[i], direction);
            points[i] += direction;
        }
        return true;
    });
}

void AttractorObjectData::CheckDirty(BaseObject*, BaseDocument*) {}

bool GetDeformDirectionRecursive(BaseObject* root, BaseObject* obj, const Vector& p, Vector& direction) {
    const Matrix rootMg = root->GetMg();
    const Matrix toRoot = !rootMg;
    const Vector world = rootMg * p;
    walkBelow(obj, [&](BaseObject* o) {
        if (!isGizmo(o)) return;
        const Matrix gizmoMg = o->GetMg();
        const Vector q = !gizmoMg * world;
        const Real d = Len(q);
        // At the very origin q has no direction and the division by d would break down, so such a
        // point stays. A point 40 units out gets q * 60 / 40, a push of length 60, and lands at
        // 100; the push fades to nothing towards the rim.
        if (d < GIZMO_RADIUS && d > 1e-8f) {
            // Formed in the gizmo's axes, added in root's.
            const Vector push = q * (GIZMO_RADIUS - d) / d;
            direction += TransformVector(toRoot, TransformVector(gizmoMg, push));
        }
    });
    return true;
}

bool DrawAttractorGizmoRecursive(BaseObject* root, BaseObject* obj, BaseDraw* bd, BaseDrawHelp* bh) {
    walkBelow(obj, [&](BaseObject* o) {
        if (isGizmo(o)) DrawBall(o->GetMg(), bd, BALL_RINGS, bd->GetObjectColor(bh, root), GIZMO_RADIUS);
    });
    return true;
}

void DrawBall(const Matrix& m, BaseDraw* bd, int n, const Vector& colour, float radius) {
    bd->SetPen(colour);
    const Vector axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // The ring's plane is spanned by the two other axes.
        const Vector& along = axes[axis];
        const Vector& first = axes[(axis + 1) % 3];
        const Vector& second = axes[(axis + 2) % 3];
        for (int k = 1; k <= n; ++k) {
            // Dividing by n + 1 leaves out both poles, where a ring would shrink to a point. With
            // n = 4 the angles are 36, 72, 108 and 144 degrees; at radius 100 the first ring lies
            // about 80.9 along the axis and is about 58.8 in radius.
            const Real a = static_cast<Real>(mt::PI) * k / (n + 1);
            const Real across = radius * std::sin(a);
            const Matrix ring(along * (radius * std::cos(a)), first * across, second * across, along * across);
            bd->Circle3D(m * ring);
        }
    }
}

bool RegisterAttractorObjectAndTag() {
    const String title = GeLoadString(ATTRACTOR_TITLE);
    if (!title.Content()) return true;
    RegisterObjectPlugin(SYLVO_ID_ATTRACTOR, title, OBJECT_INFO_MODIFIER, AttractorObjectData::Alloc,
                         String("Oattractor"), String("ketterby.tif"), 0);
    RegisterTagPlugin(SYLVO_ID_ATTRACTOR_TAG, title + String(" Gizmo"), GIZMO_TAG_INFO, AttractorTagData::Alloc,
                      String("Tattractor"), String("ketterby_small.tif"), 0);
    return true;
}
