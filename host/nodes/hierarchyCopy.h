#pragma once
// Copying a hierarchy level by level: the children of a source object, and theirs, copied below
// its copy in the order a depth-first recursion would copy them, with the levels on an explicit
// stack so that a hierarchy of any depth takes no stack of its own. Each copy goes after the one
// made before it, so no list of children is searched.

#include <vector>

#include "host/nodes/baseObject.h"

// copyOne(source, ok) answers the copy of one object without its children: null with ok true
// leaves the object and its children out, null with ok false fails the whole copy.
// descend(source) says whether source's children are copied too. False on a failure, and then
// what was copied stays below copy for the caller to free. Source is BaseObject, or const
// BaseObject for copies that leave the source as it is.
template <class Source, class CopyOne, class Descend>
bool copyChildren(Source& source, BaseObject* copy, CopyOne&& copyOne, Descend&& descend) {
    struct Level {
        Source* next;  // the next child to copy
        BaseObject* copy;        // whose copy the children go under
        BaseObject* last;        // the copy inserted last there
    };
    std::vector<Level> levels;
    levels.reserve(16);
    levels.push_back({source.GetDown(), copy, nullptr});
    while (!levels.empty()) {
        Level& level = levels.back();
        Source* child = level.next;
        if (!child) {
            levels.pop_back();
            continue;
        }
        level.next = child->GetNext();
        bool ok = true;
        BaseObject* made = copyOne(*child, ok);
        if (!ok) return false;
        if (!made) continue;
        if (level.last)
            made->InsertAfter(level.last);
        else
            made->InsertUnder(level.copy);
        level.last = made;
        if (child->GetDown() && descend(*child)) levels.push_back({child->GetDown(), made, nullptr});
    }
    return true;
}
