#pragma once
// What a test of a hierarchy compares: the names and the types of an object's children, in order,
// and the names of a whole tree.

#include <string>
#include <vector>

#include "host/nodes/baseObject.h"
#include "host/standin/hostString.h"
#include "host/values/hostString.h"

inline std::vector<std::string> childNames(const BaseObject* op) {
    std::vector<std::string> out;
    for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(standin::text(c->GetName()));
    return out;
}

inline std::vector<LONG> childTypes(const BaseObject* op) {
    std::vector<LONG> out;
    for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(c->GetType());
    return out;
}

// The names from op and its followers down, children in brackets: "A[B,C],D".
inline std::string treeOfNames(const BaseObject* op) {
    std::string out;
    for (; op; op = op->GetNext()) {
        if (!out.empty()) out += ",";
        out += standin::text(op->GetName());
        if (op->GetDown()) out += "[" + treeOfNames(op->GetDown()) + "]";
    }
    return out;
}
