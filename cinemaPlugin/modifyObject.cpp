// The deformer road of the generator base: a line object in the deformer's scope is bent in
// place by the component's spline deform.

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dLine.h"
#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/tropism.h"
#include "host/geometry/lineObject.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

bool hasLineData(LineObject* line) {
    const VariableTag* tag = static_cast<const VariableTag*>(line->GetTag(TAG_LINE));
    return tag && tag->GetDataAddressR();
}

}  // namespace

Bool SylvoObjectData::ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg,
                                   const Matrix& /*modMg*/, Real lod, LONG /*flags*/, BaseThread* thread) {
    return withoutExceptions("a deformation", Bool(false), [&] { return bendLine(mod, doc, op, opMg, lod, thread); });
}

Bool SylvoObjectData::bendLine(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg, Real lod,
                               BaseThread* thread) {
    LineObject* target = op ? ToLine(op) : nullptr;
    if (!target || !hasLineData(target)) return true;

    C4dLine line(target, Matrix(), 0);
    const mt::Matrix objectMatrix = C4dToSylvo(opMg);
    C4dParameterSet params;
    params.InitObject(mod, doc);

    // The linked object: a spline as its line object, made for this call; anything else as
    // it is.
    LineObject* linkedLine = nullptr;
    BaseObject* linked = mod ? mod->GetDataInstance()->GetObjectLink(sy::DEFORMER_LINK, doc) : nullptr;
    if (linked) {
        if (SplineObject* spline = linked->GetRealSpline()) {
            linkedLine = spline->GetLineObject(doc, lod, thread);
            params.SetLinkObject(sy::DEFORMER_LINK, HostNew<C4dObject>(linkedLine, linked->GetMl()));
        } else {
            params.SetLinkObject(sy::DEFORMER_LINK, HostNew<C4dObject>(linked, doc));
        }
    }

    deform(params, line, objectMatrix);

    // The wrapper goes once, before the line it reads; the set would free it only at its end.
    params.FreeLinkObject(sy::DEFORMER_LINK);
    LineObject::Free(linkedLine);
    return true;
}
