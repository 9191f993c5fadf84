#pragma once
// Failure injection: a test makes the next N host allocations of one kind fail, optionally
// after letting some succeed first. The host calls that a plug-in checks for failure ask
// standin::allocationFails before they allocate. Calls are counted from any thread.

namespace standin {

enum class AllocKind {
    OBJECT,    // BaseObject::Alloc, PolygonObject::Alloc, object clones
    TAG,       // MakeTag, MakeVariableTag, tag clones
    RESIZE,    // PolygonObject::ResizeObject
    DOCUMENT,  // BaseDocument::Alloc
    ALIAS,     // AliasTrans::Alloc, AliasTrans::Init
    COLLIDER,  // GeRayCollider::Alloc, GeRayCollider::Init
    COMMAND,   // SendModelingCommand
    MEMORY,    // HostNew: the plug-in's own objects
    GUIDES,    // HairGuides::Alloc
    BITMAP,    // BaseBitmap::Alloc
    NEIGHBOR,  // Neighbor::Init
    STRING,    // a String made from text; its failure throws std::bad_alloc, as its storage would
    COUNT
};

// The next `count` calls of this kind fail, after `skip` calls that still succeed.
void failNext(AllocKind kind, int count = 1, int skip = 0);
// Likewise, but those calls throw std::bad_alloc, as an allocation by the standard library or a
// constructor inside them would, instead of answering the failure.
void throwNext(AllocKind kind, int count = 1, int skip = 0);
// Counts one call of this kind and answers whether it is to fail.
bool allocationFails(AllocKind kind);
// Calls of this kind since the last reset, failed ones included.
long allocationCalls(AllocKind kind);

}  // namespace standin
