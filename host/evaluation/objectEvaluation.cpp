// What generators ask of the evaluation: dirty tests, the cache check, dependence lists,
// hierarchy clones and the line objects of spline children.

#include <algorithm>
#include <utility>
#include <vector>

#include "host/evaluation/hierarchyHelp.h"
#include "host/nodes/aliasTrans.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/splineForms.h"

namespace {

// FNV-1a over 64-bit words.
class Checksum {
public:
    void add(unsigned long long v) {
        for (int i = 0; i < 8; ++i) {
            _h ^= (v >> (8 * i)) & 0xffu;
            _h *= 1099511628211ull;
        }
    }
    unsigned long long value() const { return _h; }

private:
    unsigned long long _h = 1469598103934665603ull;
};

enum : unsigned long long { MARK_DOWN = 0xd0d0d0d0ull, MARK_UP = 0x0b0b0b0bull };

void addNode(Checksum& sum, const BaseObject* op) {
    sum.add(op->standinSerial());
    sum.add(op->GetDirty(DIRTY_MATRIX));
    sum.add(op->GetDirty(DIRTY_DATA));
    for (const BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) {
        sum.add(t->standinSerial());
        sum.add(t->GetDirty(DIRTY_MATRIX | DIRTY_DATA));
    }
    // A rebuilt cache is a new object; what is inside a cache is the cache's business.
    const BaseObject* cache = op->GetCache();
    sum.add(cache ? cache->standinSerial() : 0);
}

// op and everything below it, each child between the marks of its parent's level. Depth first
// with the levels on an explicit stack, so a hierarchy of any depth takes no stack of its own.
void addTree(Checksum& sum, const BaseObject* op) {
    addNode(sum, op);
    sum.add(MARK_DOWN);
    std::vector<const BaseObject*> next;  // the next child at each level
    next.reserve(16);
    next.push_back(op->GetDown());
    while (!next.empty()) {
        const BaseObject* c = next.back();
        if (!c) {
            next.pop_back();
            sum.add(MARK_UP);
            continue;
        }
        next.back() = c->GetNext();
        addNode(sum, c);
        sum.add(MARK_DOWN);
        next.push_back(c->GetDown());
    }
}

BaseObject* findObject(unsigned long long serial) { return dynamic_cast<BaseObject*>(BaseList2D::standinFind(serial)); }

BaseObject* cloneFor(BaseObject* child, LONG flags, HierarchyHelp* hh, AliasTrans* trans) {
    if (flags & HIERARCHYCLONE_POLYGONS) return standin::convertedClone(child, hh ? hh->GetDocument() : nullptr);
    return child->GetClone(0, trans);
}

// Whether op's checksum differs from the one recorded in list (or none is recorded).
bool checksumDiffers(const std::vector<standin::Dependence>& list, const BaseObject* op, unsigned long long checksum) {
    for (const standin::Dependence& d : list)
        if (d.serial == op->standinSerial()) return d.checksum != checksum;
    return true;
}

}  // namespace

namespace standin {

unsigned long long hierarchyChecksum(const BaseObject* op) {
    Checksum sum;
    if (op) addTree(sum, op);
    return sum.value();
}

bool recordChecksum(std::vector<Dependence>& list, const BaseObject* op, unsigned long long checksum) {
    const unsigned long long serial = op->standinSerial();
    for (Dependence& d : list)
        if (d.serial == serial) {
            const bool changed = d.checksum != checksum;
            d.checksum = checksum;
            return changed;
        }
    // Objects that are gone are forgotten, so the records stay as many as the live inputs.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Dependence& d) { return BaseList2D::standinFind(d.serial) == nullptr; }),
               list.end());
    list.push_back(Dependence{serial, checksum});
    return true;
}

EvaluationState::~EvaluationState() { BaseObject::Free(line); }

}  // namespace standin

Bool BaseObject::IsDirty(LONG flags) const {
    if ((flags & DIRTY_DATA) && GetDirty(DIRTY_DATA) != _evaluation.builtData) return true;
    if ((flags & DIRTY_MATRIX) && GetDirty(DIRTY_MATRIX) != _evaluation.builtMatrix) return true;
    return false;
}

Bool BaseObject::CheckCache(HierarchyHelp* hh) const {
    if (!GetCache() || !_evaluation.built) return true;
    if (IsDirty(DIRTY_DATA | DIRTY_MATRIX)) return true;
    return hh && hh->GetLOD() != _evaluation.builtLod;
}

void BaseObject::Touch() { _evaluation.touched = true; }

void BaseObject::NewDependenceList() { _evaluation.building.clear(); }

void BaseObject::AddDependence(HierarchyHelp* /*hh*/, BaseObject* op) {
    if (op) _evaluation.building.push_back(standin::Dependence{op->standinSerial(), standin::hierarchyChecksum(op)});
}

Bool BaseObject::CompareDependenceList() { return _evaluation.building == _evaluation.completed; }

void BaseObject::TouchDependenceList() {
    for (const standin::Dependence& d : _evaluation.building)
        if (BaseObject* op = findObject(d.serial)) op->Touch();
}

BaseObject* BaseObject::GetHierarchyClone(HierarchyHelp* hh, BaseObject* child, LONG flags, Bool* dirty,
                                          AliasTrans* trans) {
    if (!child) return nullptr;
    const unsigned long long checksum = standin::hierarchyChecksum(child);
    const bool changed = checksumDiffers(_evaluation.asked, child, checksum);
    child->Touch();
    if (dirty) {
        if (!changed) return nullptr;
        *dirty = true;
    }
    // Recorded only once the clone is made, so that a failed one is asked for again.
    BaseObject* copy = cloneFor(child, flags, hh, trans);
    if (copy) standin::recordChecksum(_evaluation.asked, child, checksum);
    return copy;
}

BaseObject* BaseObject::GetAndCheckHierarchyClone(HierarchyHelp* hh, BaseObject* child, LONG flags, Bool* dirty,
                                                  AliasTrans* trans, Bool allChildren) {
    if (!child) return nullptr;
    bool changed = false;
    std::vector<std::pair<BaseObject*, unsigned long long>> seen;
    for (BaseObject* c = child; c; c = allChildren ? c->GetNext() : nullptr) {
        seen.emplace_back(c, standin::hierarchyChecksum(c));
        if (checksumDiffers(_evaluation.asked, c, seen.back().second)) changed = true;
        c->Touch();
    }
    if (dirty) *dirty = changed;
    if (!changed) return GetCache(hh);
    BaseObject* copy = nullptr;
    if (seen.size() == 1) {
        copy = cloneFor(child, flags, hh, trans);
    } else if ((copy = BaseObject::Alloc(OBJECT_NULL))) {
        for (const auto& s : seen) {
            BaseObject* one = cloneFor(s.first, flags, hh, trans);
            if (!one) {
                BaseObject::Free(copy);
                break;
            }
            one->InsertUnderLast(copy);
        }
    }
    // As above: a failed clone leaves the records as they were.
    if (copy)
        for (const auto& s : seen) standin::recordChecksum(_evaluation.asked, s.first, s.second);
    return copy;
}

LineObject* BaseObject::GetVirtualLineObject(BaseObject* child, HierarchyHelp* hh, const Matrix& mloc,
                                             Bool /*keepSpline*/, Bool /*recurse*/, Matrix* mres, Bool* dirty) {
    if (!child) return nullptr;
    if (mres) *mres = mloc;
    BaseObject* line = standin::virtualLine(child, hh);
    if (!line) return nullptr;
    if (standin::recordChecksum(_evaluation.asked, child, standin::hierarchyChecksum(child)) && dirty) *dirty = true;
    child->Touch();
    return standin::asLineObject(line);
}
