#pragma once
// Test plug-ins of the host: registering a plug-in class in one line, and the generators more
// than one suite needs.

#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/nodeData.h"
#include "host/values/hostIds.h"

// The allocator the registry calls for Data.
template <class Data>
NodeData* allocTestData() {
    return new Data();
}

// Registers Data as the object plug-in id, without description or icon; false when refused.
template <class Data>
bool registerTestObject(LONG id, const char* name, LONG info) {
    return RegisterObjectPlugin(id, String(name), info, allocTestData<Data>, String(), String(), 0);
}

// Registers Data as the tag plug-in id, without description or icon; false when refused.
template <class Data>
bool registerTestTag(LONG id, const char* name, LONG info) {
    return RegisterTagPlugin(id, String(name), info, allocTestData<Data>, String(), String(), 0);
}

// A new object of type named name, the last child of parent when there is one.
inline BaseObject* makeNamed(LONG type, const char* name, BaseObject* parent) {
    BaseObject* op = BaseObject::Alloc(type);
    op->SetName(String(name));
    if (parent) op->InsertUnderLast(parent);
    return op;
}

// A generator answering a copy of itself, so that its cache holds a generator like it; counts
// its builds.
class SelfCopyGenerator : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* /*hh*/) override {
        ++calls;
        return op->GetClone(COPY_NO_HIERARCHY, nullptr);
    }
    inline static int calls = 0;
};
