#pragma once
// Folding converted polygon hierarchies into a generator's result: polygon objects with the
// same tags and display modes share one object; the rest become new objects under the
// target. Nothing here takes ownership of what it is given to read.

#include <memory>
#include <vector>

#include "host/geometry/polygonObject.h"
#include "host/nodes/baseObject.h"
#include "host/values/matrix.h"

class HierarchyHelp;

// Folds object and its descendants into target; m takes object's points into target's space.
// inherited lists the hierarchical tags of object's ancestors (lent, not owned). False when
// object or target is null or an inherited tag cannot be copied.
bool MergeRecurse(HierarchyHelp* hh, Matrix m, BaseObject* object, BaseObject* target,
                  std::vector<BaseTag*> inherited, int editorMode, int renderMode);

struct MergeRoom;

// Folds converted hierarchies into one target one after another, each as MergeRecurse folds
// it (inherited tags from none, the given modes), making room in the target ahead for the
// copies expected after it, so that the target grows once rather than with every copy.
// Nothing is taken; the hierarchies are lent for the call that merges them.
class MergeInto {
public:
    // target is lent for the life of this object.
    MergeInto(HierarchyHelp* hh, BaseObject* target, int editorMode, int renderMode);
    ~MergeInto();
    MergeInto(const MergeInto&) = delete;
    MergeInto& operator=(const MergeInto&) = delete;

    // Merges object's hierarchy through m; stillToCome copies about as large are expected after
    // it. Answers as MergeRecurse.
    bool add(const Matrix& m, BaseObject* object, long long stillToCome);
    // Trims the room no copy took. False when that fails: target then holds zeroed surplus
    // polygons and is to be discarded.
    bool finish();

private:
    HierarchyHelp* _hh;
    BaseObject* _target;
    int _editorMode;
    int _renderMode;
    std::unique_ptr<MergeRoom> _room;
};

// Whether a, with its inherited tags, carries the same tags as b (data tags ignored once
// both have tags).
bool AreTagsIdentical(BaseObject* a, BaseObject* b, const std::vector<BaseTag*>& inherited);

// Appends source's points (through m), polygons, UVW coordinates and polygon selections to
// destination. False when either is null, or when destination cannot grow or a selection
// tag cannot be made on it.
bool Merge(PolygonObject* source, PolygonObject* destination, const Matrix& m);

// Marks object changed and updated, then the curvature-spline and deformer children that
// carry no data tag of their own.
void MakeDirty(BaseObject* object);
