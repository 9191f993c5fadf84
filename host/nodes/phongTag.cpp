/*
 * Switches an object's phong smoothing by adding, updating or removing its TAG_PHONG tag.
 */
#include "host/nodes/phongTag.h"

#include "host/nodes/baseObject.h"

Bool BaseObject::SetPhong(Bool on, Bool anglelimit, Real angle) {
    if (!on) {
        KillTag(TAG_PHONG);
        return true;
    }
    BaseTag* tag = GetTag(TAG_PHONG);
    // An existing tag is reused, so its other settings, such as the edge breaks, survive.
    if (!tag) tag = MakeTag(TAG_PHONG);
    if (!tag) return false;
    BaseContainer* bc = tag->GetDataInstance();
    bc->SetBool(PHONGTAG_PHONG_ANGLELIMIT, anglelimit);
    bc->SetReal(PHONGTAG_PHONG_ANGLE, angle);
    return true;
}
