#include "host/nodes/baseList2D.h"

#include <unordered_map>

#include "host/nodes/nodeData.h"

namespace {

unsigned long long lastSerial = 0;

// Function-local, so nodes made during static initialisation find it built.
std::unordered_map<unsigned long long, BaseList2D*>& liveTable() {
    static std::unordered_map<unsigned long long, BaseList2D*> table;
    return table;
}

}  // namespace

BaseList2D::BaseList2D(LONG type, StandinKind kind) : GeListNode(kind), _type(type), _serial(++lastSerial) { liveTable()[_serial] = this; }

BaseList2D::~BaseList2D() {
    standinDropNodeData();
    liveTable().erase(_serial);
}

void BaseList2D::standinAttach(NodeData* instance, LONG info) {
    standinDropNodeData();
    _nodeData = instance;
    _info = info;
}

void BaseList2D::standinDropNodeData() {
    NodeData* instance = _nodeData;
    if (!instance) return;
    _nodeData = nullptr;
    instance->Free(this);
    delete instance;
}

BaseList2D* BaseList2D::standinFind(unsigned long long serial) {
    if (serial == 0) return nullptr;
    auto it = liveTable().find(serial);
    return it == liveTable().end() ? nullptr : it->second;
}

Bool BaseList2D::Message(LONG type, void* data) {
    if (type == MSG_UPDATE) SetDirty(DIRTY_DATA);
    return _nodeData ? _nodeData->Message(this, type, data) : true;
}

void BaseList2D::SetDirty(LONG flags) {
    if (flags & DIRTY_MATRIX) ++_dirtyMatrix;
    if (flags & DIRTY_DATA) ++_dirtyData;
}

ULONG BaseList2D::GetDirty(LONG flags) const {
    ULONG sum = 0;
    if (flags & DIRTY_MATRIX) sum += _dirtyMatrix;
    if (flags & DIRTY_DATA) sum += _dirtyData;
    return sum;
}
