#pragma once
// AttractorObjectData: the attractor deformer object. A polygon object in its scope has its
// points pushed away from every object carrying the gizmo tag (the deformer itself and what
// lies below it), and the deformer draws a wire ball round each of them. It deforms host
// objects itself rather than through the core's sy::Attractor. Start-up does not register it.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/attractor.h"

class BaseDraw;
class BaseDrawHelp;

class AttractorObjectData : public SylvoObjectData, public sy::Attractor {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // In the object pass, a ball round every gizmo at and below op. True in every pass.
    Bool Draw(BaseObject* op, LONG drawpass, BaseDraw* bd, BaseDrawHelp* bh) override;
    // Pushes every point of a polygon object op by the gizmos at and below mod; anything else
    // passes untouched. Always true.
    Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg, const Matrix& modMg,
                      Real lod, LONG flags, BaseThread* thread) override;
    // Marks nothing.
    void CheckDirty(BaseObject* op, BaseDocument* doc) override;
};

// Adds to direction the push at p (in root's own space) of every gizmo at and below obj: a point
// within 100 units of a gizmo's origin, measured in the gizmo's space, moves away from it by 100
// minus its distance, turned into root's axes. True.
bool GetDeformDirectionRecursive(BaseObject* root, BaseObject* obj, const Vector& p, Vector& direction);
// A ball of radius 100 in root's object colour round every gizmo at and below obj. True.
bool DrawAttractorGizmoRecursive(BaseObject* root, BaseObject* obj, BaseDraw* bd, BaseDrawHelp* bh);
// The latitude rings of a sphere of that radius placed by m, n rings about each of its axes,
// in one colour.
void DrawBall(const Matrix& m, BaseDraw* bd, int n, const Vector& colour, float radius);

// Registers the deformer and its gizmo tag under the title of string 10004 (the tag's with
// " Gizmo" after it); nothing, and true, when the title is empty. True whatever the host answers.
bool RegisterAttractorObjectAndTag();
