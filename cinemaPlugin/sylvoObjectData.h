#pragma once
// SylvoObjectData: the base of every object plug-in. A plug-in class derives from it and from
// its core component; both share sy::Simple virtually, so the component's operations
// override the defaults here and the host object is the component. The base turns the
// host's calls into component calls: defaults at Init, the rebuild of a generator in
// GetVirtualObjects (with the placement of its children at the component's link frames),
// the deformation of a spline in ModifyObject.

#include <vector>

#include "core/components/link.h"
#include "core/components/simple.h"
#include "host/nodes/nodeData.h"

class BaseDocument;
class BaseObject;
class BaseThread;
class C4dParameterSet;
class HierarchyHelp;

// Container ids of every generator.
enum : long {
    SYLVO_MULTIPLY_COPIES = 1115,  // bool: separate copies (true) or one merged mesh (false)
    SYLVO_COLLISION_LINK = 1120,   // link: the collision or pruning object
};

class SylvoObjectData : public ObjectData, public virtual sy::Simple {
public:
    SylvoObjectData() = default;
    ~SylvoObjectData() override = default;

    // Sets 1115 to false and lets the component write its defaults (unit length 100).
    Bool Init(GeListNode* node) override;
    Bool GetDDescription(GeListNode* node, Description* description, LONG& flags) override;
    Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, LONG& flags) override;
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& flags) override;

    // The rebuild: the host's cache when nothing changed, else the component's mesh with
    // the children placed on it (or a null holding them), handed to the host. Null when
    // there is nothing to show.
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
    // Bends a line object in the deformer's scope through the component's spline deform;
    // anything else passes untouched. Always true.
    Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg, const Matrix& modMg,
                      Real lod, LONG flags, BaseThread* thread) override;
    // No contour; the curvature spline supplies its own.
    SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* thread) override;

    // Inserts a named copy of templateObject under result at every non-degenerate link of
    // the segments of that type; takes templateObject (inserted as the first copy or freed).
    // Answers the number of copies.
    int MultiplyObjectsAlongLinks(BaseObject* op, HierarchyHelp* hh, const std::vector<sy::LinkSegment>& segments,
                                  int type, BaseObject* templateObject, const Matrix& templateMl, BaseObject* result,
                                  BaseThread* thread, float scale) const;
    // Moves templateObject to every such link, converts it to polygons and merges them into
    // result; takes templateObject and frees it. Answers the number of copies merged, or -1
    // when a copy could not be converted or given its data tag: result then holds only part of
    // the merge and is to be discarded.
    int MergeObjectsAlongLinks(BaseObject* op, HierarchyHelp* hh, BaseObject* result,
                               const std::vector<sy::LinkSegment>& segments, int type, BaseObject* templateObject,
                               const Matrix& templateMl, const Matrix& opMg, BaseThread* thread, float scale) const;

    // Whether the generator's converted form depends on the link it is placed at only through
    // the children its link behaviour chooses, each placed as it is: its own component makes
    // and reads nothing else of the link.
    virtual bool placesChosenChildAsItIs() const { return false; }
    // Whether the generator reads nothing of the link it is placed at but the link value, and
    // that only to hand it on as the link value of the copies it places; its curves may still
    // read the link's index and count through their expressions.
    virtual bool handsOnLinkValueOnly() const { return false; }

private:
    // GetVirtualObjects' work, which may throw; GetVirtualObjects lets nothing through.
    BaseObject* rebuild(BaseObject* op, HierarchyHelp* hh);
    // ModifyObject's work, likewise.
    Bool bendLine(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg, Real lod, BaseThread* thread);
    // Hands the object linked under 1120 to the component; true when it changed since the last
    // rebuild.
    bool bindCollisionLink(BaseObject* op, BaseDocument* doc, C4dParameterSet& params);

    // The dirty count of the object linked under 1120 as the last rebuild saw it.
    int _lastLinkDirty = -1;
};
