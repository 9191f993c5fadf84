/*
 * Keeps the parent, sibling and head links of nodes, for child lists and top-level lists alike. A
 * move is unlink, which closes the gap, then link, which joins the new neighbours and passes the
 * new list head down the subtree. Both notify the parent whose children changed.
 */
#include "host/nodes/geListNode.h"

namespace {
long live = 0;
}  // namespace

namespace standin {
long liveNodes() { return live; }
}  // namespace standin

GeListNode::GeListNode() { ++live; }

GeListNode::~GeListNode() {
    // The derived part is already destroyed here, so the children's removal below reaches only
    // this class's empty childrenChanged.
    Remove();
    while (_down) delete _down;  // each child takes itself out
    --live;
}

GeListNode* GeListNode::GetDownLast() const {
    GeListNode* n = _down;
    while (n && n->_next) n = n->_next;
    return n;
}

void GeListNode::setList(GeListHead* list) {
    if (_list == list) return;
    // Every node below carries the head this one does: when it is the same, nothing changes.
    GeListNode* n = this;
    // Walks the subtree in preorder over the links alone, so depth costs no stack: for A with
    // children B and D, and C under B, it visits A, B, C, D. Stopping at this keeps the node's own
    // siblings out.
    while (n) {
        n->_list = list;
        if (n->_down) {
            n = n->_down;
            continue;
        }
        while (n != this && !n->_next) n = n->_up;
        n = n == this ? nullptr : n->_next;
    }
}

bool GeListNode::isAncestorOrSelf(const GeListNode* other) const {
    // A node without children is nobody's ancestor: inserting one stays free of the walk up
    // other's parents, which a deep hierarchy would make long.
    if (!_down) return other == this;
    for (const GeListNode* n = other; n; n = n->_up)
        if (n == this) return true;
    return false;
}

void GeListNode::Remove() {
    unlink();
    setList(nullptr);
}

void GeListNode::unlink() {
    GeListNode* parent = _up;
    if (_pred)
        _pred->_next = _next;
    else if (_up)
        _up->_down = _next;
    else if (_head)
        _head->_first = _next;
    if (_next) {
        _next->_pred = _pred;
        // The new first node of a top-level list carries the head.
        if (!_pred && !_up) _next->_head = _head;
    }
    // The children and _list stay with the node, so landing in the same list again lets setList
    // return at once.
    _up = _pred = _next = nullptr;
    _head = nullptr;
    if (parent) parent->childrenChanged();
}

void GeListNode::link(GeListNode* up, GeListHead* head, GeListNode* pred, GeListNode* next) {
    _up = up;
    _pred = pred;
    _next = next;
    _head = nullptr;
    if (pred) {
        pred->_next = this;
    } else if (up) {
        up->_down = this;
    } else if (head) {
        head->_first = this;
        _head = head;
        if (next) next->_head = nullptr;
    }
    if (next) next->_pred = this;
    setList(up ? up->_list : pred ? pred->_list : next ? next->_list : head);
    if (up) up->childrenChanged();
}

void GeListNode::InsertUnder(GeListNode* parent) {
    if (!parent || isAncestorOrSelf(parent)) return;
    unlink();
    link(parent, nullptr, nullptr, parent->_down);
}

void GeListNode::InsertUnderLast(GeListNode* parent) {
    if (!parent || isAncestorOrSelf(parent)) return;
    unlink();
    link(parent, nullptr, parent->GetDownLast(), nullptr);
}

void GeListNode::InsertBefore(GeListNode* next) {
    if (!next || isAncestorOrSelf(next)) return;
    unlink();
    // Read only after unlink: when A moves before B in the top-level list A, B, unlinking A first
    // makes B the head's first node, and link needs that head.
    GeListHead* head = next->_pred || next->_up ? nullptr : next->_head;
    link(next->_up, head, next->_pred, next);
}

void GeListNode::InsertAfter(GeListNode* pred) {
    if (!pred || isAncestorOrSelf(pred)) return;
    unlink();
    link(pred->_up, nullptr, pred, pred->_next);
}

GeListNode* GeListHead::GetLast() const {
    GeListNode* n = _first;
    while (n && n->_next) n = n->_next;
    return n;
}

void GeListHead::Insert(GeListNode* node) {
    if (!node) return;
    node->unlink();
    node->link(nullptr, this, nullptr, _first);
}

void GeListHead::InsertLast(GeListNode* node) {
    if (!node) return;
    GeListNode* last = GetLast();
    if (!last) return Insert(node);
    // Already last; linking the node after itself would make a loop.
    if (last == node) return;
    node->unlink();
    last = GetLast();
    node->link(nullptr, nullptr, last, nullptr);
}

// Each deleted node unlinks itself and so advances _first, which ends the loop.
void GeListHead::FlushAll() {
    while (_first) delete _first;
}
