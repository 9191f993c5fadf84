/*
 * Gives each node a serial number and a place in a table of live nodes, ties a plug-in instance's
 * life to its node, and counts changes. The destructor drops the instance before it removes the
 * serial, so the node can still be found by number while the instance's Free runs.
 */
#include "host/nodes/baseList2D.h"

#include "host/nodes/nodeData.h"
#include "host/nodes/serialTable.h"

namespace {

// Incremented before use, so the first node gets 1 and 0 stays free to mean no node.
unsigned long long lastSerial = 0;

// Function-local, so nodes made during static initialisation find it built.
SerialTable& liveTable() {
    static SerialTable table;
    return table;
}

}  // namespace

BaseList2D::BaseList2D(LONG type, StandinKind kind) : GeListNode(kind), _type(type), _serial(++lastSerial) { liveTable().add(_serial, this); }

BaseList2D::~BaseList2D() {
    standinDropNodeData();
    liveTable().remove(_serial);
}

void BaseList2D::standinAttach(NodeData* instance, LONG info) {
    standinDropNodeData();
    _nodeData = instance;
    _info = info;
}

void BaseList2D::standinDropNodeData() {
    NodeData* instance = _nodeData;
    if (!instance) return;
    // Cleared before Free is called, so a nested or later call finds no instance and nothing is
    // deleted twice.
    _nodeData = nullptr;
    instance->Free(this);
    delete instance;
}

BaseList2D* BaseList2D::standinFind(unsigned long long serial) {
    return liveTable().find(serial);
}

Bool BaseList2D::Message(LONG type, void* data) {
    // Counted before the instance sees the message, so the change registers whatever the instance
    // answers.
    if (type == MSG_UPDATE) SetDirty(DIRTY_DATA);
    return _nodeData ? _nodeData->Message(this, type, data) : true;
}

void BaseList2D::SetDirty(LONG flags) {
    if (flags & DIRTY_MATRIX) ++_dirtyMatrix;
    if (flags & DIRTY_DATA) ++_dirtyData;
}

// With 2 matrix and 3 data changes counted, both flags together give 5 and DIRTY_DATA alone gives
// 3.
ULONG BaseList2D::GetDirty(LONG flags) const {
    ULONG sum = 0;
    if (flags & DIRTY_MATRIX) sum += _dirtyMatrix;
    if (flags & DIRTY_DATA) sum += _dirtyData;
    return sum;
}
