/*
 * Gives the shared Sylvo object a node preset, starting children and its own rules for greying
 * parameters. Init sets the preset number, and a menu creation message adds a circle, a path and a
 * phong tag. SetDParameter keeps the number and the four node parameters in step: choosing 1 to 6
 * writes all four, and editing one of the four sets the number to 0. In both cases the base class
 * then receives the change as well.
 */
#include "cinemaPlugin/branchObject.h"

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/files/description.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/phongTag.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    BRANCH_TITLE = 10000,
    BRANCH_INFO = OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,

    SPLINE_LINEAR = 1,  // the kind of spline given to SplineObject::Alloc
};

// The presets' values, as single-precision constants.
constexpr float PRESET_PI = 3.1415927f;
constexpr float PRESET_HALF_PI = HOST_HALF_PI;
constexpr float PRESET_TWO_PI = 6.2831855f;
constexpr float PRESET_SCREW = 3.8832216f;

struct NodePreset {
    float flap;
    float screw;
    bool opposite;
};

// Presets 1 to 6.
constexpr NodePreset NODE_PRESETS[6] = {
    {PRESET_PI, PRESET_SCREW, false},      {PRESET_HALF_PI, PRESET_SCREW, false},
    {PRESET_PI, PRESET_PI, false},         {PRESET_HALF_PI, PRESET_PI, false},
    {PRESET_PI, PRESET_PI, true},          {PRESET_HALF_PI, PRESET_PI, true},
};

void setCurve(BaseContainer* bc, long id, float min, float max, float y) {
    // The one y fills both value arguments, so a preset brings no spread between them; min and max
    // only set the range it lies in.
    bc->SetData(id, GeData(ID_CURVEDATATYPE, CurveDataType(min, max, y, y, String("id"))));
}

void applyPreset(BaseContainer* bc, LONG v, LONG& flags) {
    // The caller must have checked that v is 1 to 6, as nothing here guards the index. Preset 2,
    // for example, reads entry 1: a flap of half pi, a screw of 3.8832216 and no opposite
    // arrangement.
    const NodePreset& p = NODE_PRESETS[v - 1];
    // Preset 4 alone stores its own number here and reports the change as handled through flags at
    // the end.
    if (v == 4) bc->SetLong(BRANCH_OBJECT_NODE_PRESET, 4);
    // These values go straight into the container. Sent through SetDParameter, each of them would
    // set the preset number back to 0.
    setCurve(bc, sy::BRANCH_NODE_FLAP, -PRESET_PI, PRESET_TWO_PI, p.flap);
    setCurve(bc, sy::BRANCH_NODE_SCREW, 0.0f, PRESET_TWO_PI, p.screw);
    bc->SetLong(sy::BRANCH_WHORL_SIZE, 1);
    bc->SetBool(sy::BRANCH_NODE_ARRANGEMENT, p.opposite);
    if (v == 4) flags |= DESCFLAGS_HANDLED;
}

// The circle, the path and the phong tag of a new Branch; false when an allocation fails,
// keeping what was inserted before.
bool addDefaultChildren(BaseObject* op) {
    BaseObject* circle = BaseObject::Alloc(OBJECT_CIRCLE);
    if (!circle) return false;
    BaseContainer* bc = circle->GetDataInstance();
    bc->SetLong(PRIM_CIRCLE_PLANE, 0);
    bc->SetReal(PRIM_CIRCLE_RADIUS, 20.0f);
    bc->SetLong(PRIM_SPLINE_INTERMEDIATE, PRIM_SPLINE_ADAPTIVE);
    // The angle is in radians, 20 degrees here; the phong limit further down is 80 degrees.
    bc->SetReal(PRIM_SPLINE_ANGLE, 0.34906584f);
    // The circle is inserted before the path, so it comes first among the children; code that
    // tells them apart by position depends on this order.
    circle->InsertUnderLast(op);

    SplineObject* path = SplineObject::Alloc(3, SPLINE_LINEAR);
    if (!path) return false;
    Vector* points = path->GetPointW();
    points[0] = Vector(0.0f, 0.0f, 0.0f);
    points[1] = Vector(0.0f, 200.0f, 0.0f);
    points[2] = Vector(0.0f, 400.0f, 0.0f);
    // A spline object takes its intermediate points under the spline primitives' ids.
    bc = path->GetDataInstance();
    bc->SetLong(PRIM_SPLINE_INTERMEDIATE, 2);
    bc->SetLong(PRIM_SPLINE_COUNT, 9);
    // The points were written directly through the pointer, so the spline has to be told that they
    // changed.
    path->Message(MSG_UPDATE);
    path->InsertUnderLast(op);

    BaseTag* phong = op->MakeTag(TAG_PHONG);
    if (!phong) return false;
    bc = phong->GetDataInstance();
    bc->SetBool(PHONGTAG_PHONG_ANGLELIMIT, true);
    bc->SetReal(PHONGTAG_PHONG_ANGLE, 1.3962634f);
    bc->SetBool(PHONGTAG_PHONG_USEEDGES, true);
    return true;
}

}  // namespace

NodeData* BranchObject::Alloc() { return HostNew<BranchObject>(); }

Bool BranchObject::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        if (!SylvoObjectData::Init(node)) return false;
        if (BaseObject* op = dynamic_cast<BaseObject*>(node)) {
            BaseContainer* bc = op->GetDataInstance();
            // Only the number is written; the node parameters stay as the base class
            // initialisation left them, which is why that has to run first.
            bc->SetLong(BRANCH_OBJECT_NODE_PRESET, 1);
            bc->SetLong(BRANCH_OBJECT_VERSION, 5);
        }
        return true;
    });
}

Bool BranchObject::Message(GeListNode* node, LONG type, void* data) {
    return withoutExceptions("a message", Bool(false), [&]() -> Bool {
        if (type == MSG_MENUPREPARE) {
            BaseObject* op = dynamic_cast<BaseObject*>(node);
            // A failed allocation ends the message here, before the base class sees it.
            if (op && !addDefaultChildren(op)) return false;
        }
        return SylvoObjectData::Message(node, type, data);
    });
}

Bool BranchObject::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                const BaseContainer* itemdesc) {
    BaseObject* op = dynamic_cast<BaseObject*>(node);
    if (op) {
        const BaseContainer* bc = op->GetDataInstance();
        switch (id[0].id) {
            case sy::BRANCH_WHORL_SIZE:
                // An opposite arrangement fixes the whorl, so the size is greyed; presets 5 and 6
                // lead to this state.
                return !bc->GetBool(sy::BRANCH_NODE_ARRANGEMENT, false);
            case sy::BRANCH_NODE_DENSITY:
                return bc->GetBool(sy::BRANCH_NODE_DENSITY_FROM_CURVE, false);
            case sy::PARAM_GROWTH:
                return bc->GetBool(sy::PARAM_USE_GROWTH, false);
            default:
                break;
        }
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

Bool BranchObject::SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& flags) {
    return withoutExceptions("a parameter", Bool(false), [&]() -> Bool {
        if (BaseObject* op = dynamic_cast<BaseObject*>(node)) {
            BaseContainer* bc = op->GetDataInstance();
            switch (id[0].id) {
                case sy::BRANCH_NODE_FLAP:
                case sy::BRANCH_WHORL_SIZE:
                case sy::BRANCH_NODE_SCREW:
                case sy::BRANCH_NODE_ARRANGEMENT:
                    // A value edited by hand no longer belongs to a preset, and 0 stands for none.
                    bc->SetLong(BRANCH_OBJECT_NODE_PRESET, 0);
                    break;
                case BRANCH_OBJECT_NODE_PRESET: {
                    const LONG v = data.GetLong();
                    // Choosing 0 or a number outside the table leaves the four node parameters as
                    // they are.
                    if (v >= 1 && v <= 6) applyPreset(bc, v, flags);
                    break;
                }
                default:
                    break;
            }
        }
        return SylvoObjectData::SetDParameter(node, id, data, flags);
    });
}

bool RegisterBranchObject() {
    return RegisterSylvoObject(SYLVO_ID_BRANCH, BRANCH_TITLE, "#$09", BRANCH_INFO, BranchObject::Alloc,
                               "Obranch", "branch.tif");
}
