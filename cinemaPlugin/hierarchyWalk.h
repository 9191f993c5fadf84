#pragma once
// Walking an object and everything below it, a parent before its children, without recursion
// and without a stack of its own: a hierarchy as deep as a document can hold cannot exhaust it.

#include "host/nodes/baseObject.h"

// The object after op in top's hierarchy (op being top or below it); null after the last.
inline BaseObject* nextInHierarchy(BaseObject* op, const BaseObject* top) {
    if (BaseObject* down = op->GetDown()) return down;
    for (; op != top; op = op->GetUp())
        if (BaseObject* next = op->GetNext()) return next;
    return nullptr;
}

// f for top and every object below it.
template <class F>
void forHierarchy(BaseObject* top, F&& f) {
    for (BaseObject* o = top; o; o = nextInHierarchy(o, top)) f(o);
}
