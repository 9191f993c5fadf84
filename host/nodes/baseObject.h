#pragma once
// BaseObject: a host object in a hierarchy, with a local matrix and an ordered list of tags.
// An object owns its children and its tags; freeing it frees them.

#include "host/nodes/baseList2D.h"
#include "host/nodes/baseTag.h"
#include "host/standin/evaluationState.h"
#include "host/values/matrix.h"

class HierarchyHelp;
class LineObject;
class SplineObject;
class VariableTag;

class BaseObject : public BaseList2D {
public:
    ~BaseObject() override;

    // A new object of a built-in type the stand-in knows (OBJECT_NULL, OBJECT_POLYGON with
    // no points, OBJECT_SWEEP as a plain object) or of a registered object plug-in (its
    // allocator, then Init); null for other types or when the allocation fails.
    static BaseObject* Alloc(LONG type);
    // An object of any type with nothing but its container: the node the factory gives a
    // plug-in instance, and for tests a stand-in for an unregistered plug-in object. No
    // failure injection.
    static BaseObject* standinAllocPlain(LONG type);
    // Takes the object out of where it sits and destroys it with its tags and children;
    // null does nothing.
    static void Free(BaseObject*& op);

    BaseObject* GetUp() const;
    BaseObject* GetDown() const;
    BaseObject* GetDownLast() const;
    BaseObject* GetNext() const;
    BaseObject* GetPred() const;
    void InsertUnder(BaseObject* parent) { GeListNode::InsertUnder(parent); }
    void InsertUnderLast(BaseObject* parent) { GeListNode::InsertUnderLast(parent); }
    void InsertBefore(BaseObject* next) { GeListNode::InsertBefore(next); }
    void InsertAfter(BaseObject* pred) { GeListNode::InsertAfter(pred); }
    // The document of the hierarchy the object sits in, or null.
    BaseDocument* GetDocument() const;

    // Local matrix (object to parent).
    Matrix GetMl() const { return _ml; }
    void SetMl(const Matrix& m);
    // Global matrix (object to world): the local matrices up the hierarchy, the object's own
    // applied first.
    Matrix GetMg() const;
    // Sets the local matrix so that the global matrix becomes m.
    void SetMg(const Matrix& m);
    // The parent's global matrix; the identity at the top.
    Matrix GetUpMg() const;
    // Position and scale read from the local matrix (its offset, the lengths of its axes);
    // SetPos moves the local matrix. The rotation is a stored vector of its own: SetRot
    // does not turn the matrix.
    Vector GetPos() const { return _ml.off; }
    void SetPos(const Vector& pos);
    Vector GetScale() const;
    Vector GetRot() const { return _rot; }
    void SetRot(const Vector& rot) { _rot = rot; }

    // The cache: the object a generator made, owned by the generator. Only a cache root (a
    // top-level object of a cache) has a cache parent, the generator that holds it.
    BaseObject* GetCache(HierarchyHelp* hh = nullptr) const;
    BaseObject* GetCacheParent() const;
    // For tests and the stand-in's evaluation: takes cache out of where it sits and makes it
    // this object's cache, freeing the previous one. Refused (false, nothing changes) when
    // cache is this object or holds it through parents and cache parents.
    Bool standinSetCache(BaseObject* cache);

    BaseTag* GetFirstTag() const;
    // The nr-th tag of that type (from 0), or null.
    BaseTag* GetTag(LONG type, LONG nr = 0) const;
    // A new tag of a built-in kind, inserted after pred or, without one, first; null on
    // failure. Variable kinds get one entry per point (TAG_POINT) or polygon (TAG_POLYGON,
    // TAG_UVW) of the object.
    BaseTag* MakeTag(LONG type, BaseTag* pred = nullptr);
    // A new variable tag of count zeroed entries, inserted like MakeTag; null on failure.
    VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);
    // Takes tag off where it sits and inserts it after pred (first without one).
    void InsertTag(BaseTag* tag, BaseTag* pred = nullptr);
    // Frees the nr-th tag of that type; nothing when there is none.
    void KillTag(LONG type, LONG nr = 0);
    // Smoothing: on makes or updates the first phong tag (angle limit, angle in radians), off
    // frees it. False when the tag cannot be made.
    Bool SetPhong(Bool on, Bool anglelimit, Real angle);

    // A copy with its tags and, unless flags has COPY_NO_HIERARCHY, its children; owned by
    // the caller, in no document. A plug-in object's copy gets a fresh instance from the
    // registered allocator (Init, then CopyTo). Null when the allocation fails.
    BaseObject* GetClone(LONG flags, AliasTrans* trans) const override;
    // For the stand-in's conversion of a hierarchy it frees afterwards: a copy without
    // children, as GetClone(COPY_NO_HIERARCHY) makes it, that takes this object's tags over
    // instead of copying them (this object keeps none). Null, with nothing taken, where
    // GetClone would fail.
    BaseObject* standinTakeOne();

    // Copies the tags that are neither hidden nor variable data (points, polygons, UVW,
    // selections, segments, line data) after dest's last tag; variable != 0 copies the
    // variable ones too. False when a copy cannot be made (the tags copied so far stay).
    Bool CopyTagsTo(BaseObject* dest, LONG visible, LONG variable, LONG hierarchical, AliasTrans* trans) const;

    // Display modes, MODE_UNDEF for a new object; clones keep them.
    LONG GetEditorMode() const { return _editorMode; }
    void SetEditorMode(LONG mode) { _editorMode = mode; }
    LONG GetRenderMode() const { return _renderMode; }
    void SetRenderMode(LONG mode) { _renderMode = mode; }

    // The document evaluation (standin::EvaluateDocument) and what generators ask of it.
    // With DIRTY_DATA / DIRTY_MATRIX: whether those counters changed since the object's
    // cache was last built (for an object that builds none: since the last evaluation).
    Bool IsDirty(LONG flags) const;
    // False when the cache can be used as it is; true when there is none, or the object's
    // data or matrix changed since it was built, or the level of detail differs.
    Bool CheckCache(HierarchyHelp* hh) const;
    // Marks an input as consumed by its generator in this evaluation.
    void Touch();
    Bool standinIsTouched() const { return _evaluation.touched; }
    // The dependence list of this generator: objects with their state when added.
    void NewDependenceList();
    void AddDependence(HierarchyHelp* hh, BaseObject* op);
    // True when the list just built equals the one the last build completed.
    Bool CompareDependenceList();
    void TouchDependenceList();
    // A clone of child's hierarchy, owned by the caller, and child touched. flags
    // HIERARCHYCLONE_ASIS copies it as it is; HIERARCHYCLONE_POLYGONS converts it to
    // polygon objects. With dirty: *dirty becomes true and a clone is answered only when the
    // hierarchy changed since this generator last asked for it; otherwise null.
    BaseObject* GetHierarchyClone(HierarchyHelp* hh, BaseObject* child, LONG flags, Bool* dirty, AliasTrans* trans);
    // Sets *dirty as GetHierarchyClone; unchanged, answers this object's cache (the host's),
    // changed, a new converted hierarchy owned by the caller (with allChildren, the siblings
    // after child under one null object with it).
    BaseObject* GetAndCheckHierarchyClone(HierarchyHelp* hh, BaseObject* child, LONG flags, Bool* dirty,
                                          AliasTrans* trans, Bool allChildren);
    // child's line object with the modifiers under child applied, owned by the host (kept on
    // child until child or its modifiers change); null when child has no spline form.
    // *mres receives mloc; *dirty becomes true when child or its modifiers changed since
    // this generator last asked. child is touched.
    LineObject* GetVirtualLineObject(BaseObject* child, HierarchyHelp* hh, const Matrix& mloc, Bool keepSpline,
                                     Bool recurse, Matrix* mres, Bool* dirty);
    // The object's spline: itself for a spline object, a spline generator's current contour
    // (owned by it); null for any other object.
    SplineObject* GetRealSpline();
    // For the evaluation.
    standin::EvaluationState& standinEvaluation() { return _evaluation; }
    const standin::EvaluationState& standinEvaluation() const { return _evaluation; }

protected:
    // A child inserted or taken out is a change of the object's data, as the host counts it.
    void childrenChanged() override;

    explicit BaseObject(LONG type) : BaseList2D(type, StandinKind::OBJECT), _tags(this), _cache(this) {}
    // A new, empty object of the same kind with the kind's own fields; null on failure.
    virtual BaseObject* cloneSelf() const;
    // Element counts for MakeTag's variable kinds.
    virtual LONG standinPointCount() const { return 0; }
    virtual LONG standinPolygonCount() const { return 0; }

private:
    BaseObject* cloneTree(LONG flags, AliasTrans* trans) const;
    // The object with its tags, without children.
    BaseObject* cloneOne(LONG flags, AliasTrans* trans) const;
    // The object without children or tags; null on failure.
    BaseObject* cloneBare(LONG flags, AliasTrans* trans) const;
    void insertTagAfter(BaseTag* tag, BaseTag* pred);

    Matrix _ml;
    Vector _rot;
    LONG _editorMode = MODE_UNDEF;
    LONG _renderMode = MODE_UNDEF;
    standin::EvaluationState _evaluation;
    GeListHead _tags;
    GeListHead _cache;  // destroyed before the tags, so a cache goes while its owner is whole
};
