#pragma once
// BaseDocument: a document holding a hierarchy of objects. Objects inserted into it are owned
// by it; freeing the document frees them.

#include "host/nodes/baseMaterial.h"
#include "host/nodes/baseObject.h"
#include "host/values/baseTime.h"

class BaseDocument {
public:
    BaseDocument(const BaseDocument&) = delete;
    BaseDocument& operator=(const BaseDocument&) = delete;
    ~BaseDocument() = default;

    // Null when the allocation fails.
    static BaseDocument* Alloc();
    static void Free(BaseDocument*& doc);

    // Inserts op after pred, or as the first object under parent (at the top level without
    // one). op is taken out of where it was first. A pred from another document (without a
    // parent here) or a parent from another document leaves op where it was.
    void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);
    BaseObject* GetFirstObject() const;
    // Inserts mat after pred, or first without one (mat taken out of where it was first).
    void InsertMaterial(BaseMaterial* mat, BaseMaterial* pred = nullptr);
    BaseMaterial* GetFirstMaterial() const;

    // The current time, 0 / 1 in a new document, and the frame rate, 30 in a new document.
    BaseTime GetTime() const { return _time; }
    void SetTime(const BaseTime& time) { _time = time; }
    LONG GetFps() const { return _fps; }
    void SetFps(LONG fps) { _fps = fps; }
    // The document's time range, 0 / 1 to 0 / 1 in a new document; only kept.
    BaseTime GetMinTime() const { return _minTime; }
    void SetMinTime(const BaseTime& time) { _minTime = time; }
    BaseTime GetMaxTime() const { return _maxTime; }
    void SetMaxTime(const BaseTime& time) { _maxTime = time; }

    // The selected object: null when none is set, or when it was freed or left the document.
    BaseObject* GetActiveObject() const;
    // Selects op (null: nothing); an object outside the document selects nothing.
    void SetActiveObject(BaseObject* op);

private:
    BaseDocument() : _materials(nullptr, this), _objects(nullptr, this) {}
    // Members go in reverse order: the objects (and their plug-ins' Free) before the
    // materials they may name.
    GeListHead _materials;
    GeListHead _objects;
    BaseTime _time;
    BaseTime _minTime;
    BaseTime _maxTime;
    LONG _fps = 30;
    unsigned long long _activeObject = 0;  // serial of the selected object, 0 for none
};
