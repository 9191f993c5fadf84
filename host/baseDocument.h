#pragma once
// BaseDocument: a document holding a hierarchy of objects. Objects inserted into it are owned
// by it; freeing the document frees them.

#include "host/baseObject.h"

class BaseDocument {
public:
    BaseDocument(const BaseDocument&) = delete;
    BaseDocument& operator=(const BaseDocument&) = delete;
    ~BaseDocument() = default;

    // Null when the allocation fails.
    static BaseDocument* Alloc();
    static void Free(BaseDocument*& doc);

    // Inserts op after pred, or as the first object under parent (at the top level without
    // one). op is taken out of where it was first.
    void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);
    BaseObject* GetFirstObject() const;

private:
    BaseDocument() : _objects(nullptr, this) {}
    GeListHead _objects;
};
