#pragma once
// GeListNode: a node in the host's lists and hierarchies. A node sits either under a parent
// (a child, owned by the parent) or in a GeListHead (a document's top level or an object's
// tags, owned by the head's owner), or nowhere (owned by whoever made it). Destroying a
// node takes it out of its list and destroys its children.

#include "host/values/hostTypes.h"

class BaseDocument;
class GeListHead;

class GeListNode {
public:
    GeListNode(const GeListNode&) = delete;
    GeListNode& operator=(const GeListNode&) = delete;
    virtual ~GeListNode();

    GeListNode* GetUp() const { return _up; }
    GeListNode* GetDown() const { return _down; }
    GeListNode* GetDownLast() const;
    GeListNode* GetNext() const { return _next; }
    GeListNode* GetPred() const { return _pred; }
    // The head of the list the node (or, for a child, its topmost ancestor) sits in; null when none.
    GeListHead* GetListHead() const { return _list; }

    // For the stand-in: what kind of node this is, so that walking objects and tags needs no
    // dynamic_cast (which compares type names across shared libraries).
    enum class StandinKind : unsigned char { OTHER, OBJECT, TAG };
    StandinKind standinKind() const { return _kind; }

    // Each insertion first takes the node out of where it was. Inserting a node under
    // itself or under one of its descendants, or next to itself, does nothing.
    void InsertUnder(GeListNode* parent);      // as the first child
    void InsertUnderLast(GeListNode* parent);  // as the last child
    void InsertBefore(GeListNode* next);
    void InsertAfter(GeListNode* pred);
    // Out of its parent or list; the node is then owned by the caller.
    void Remove();

protected:
    GeListNode();
    explicit GeListNode(StandinKind kind) : GeListNode() { _kind = kind; }
    // Called on a parent whose children changed (one inserted under it or taken out), so that
    // an object can tell its generator's children changed.
    virtual void childrenChanged() {}

private:
    friend class GeListHead;
    bool isAncestorOrSelf(const GeListNode* other) const;  // this is other or above it
    void link(GeListNode* up, GeListHead* head, GeListNode* pred, GeListNode* next);
    // Out of its place, keeping the list head it carries: an insertion sets it right after.
    void unlink();
    // Sets the list head of this node and every node below it.
    void setList(GeListHead* list);

    GeListNode* _up = nullptr;
    GeListNode* _down = nullptr;
    GeListNode* _next = nullptr;
    GeListNode* _pred = nullptr;
    GeListHead* _head = nullptr;  // set only on nodes at the top of a list
    // The head of the list the topmost ancestor sits in, kept on every node so that finding a
    // node's document does not walk up a deep hierarchy.
    GeListHead* _list = nullptr;
    StandinKind _kind = StandinKind::OTHER;
};

// The owner of a top-level list: a document's objects or an object's tags. Destroying it
// destroys the nodes in it.
class GeListHead {
public:
    explicit GeListHead(GeListNode* main = nullptr, BaseDocument* document = nullptr) : _main(main), _document(document) {}
    GeListHead(const GeListHead&) = delete;
    GeListHead& operator=(const GeListHead&) = delete;
    ~GeListHead() { FlushAll(); }

    GeListNode* GetFirst() const { return _first; }
    GeListNode* GetLast() const;
    // The node whose list this is (the object of a tag list), or null.
    GeListNode* GetMain() const { return _main; }
    BaseDocument* GetDocument() const { return _document; }

    void Insert(GeListNode* node);      // first
    void InsertLast(GeListNode* node);  // last
    // Destroys every node in the list.
    void FlushAll();

private:
    friend class GeListNode;
    GeListNode* _first = nullptr;
    GeListNode* _main;
    BaseDocument* _document;
};
