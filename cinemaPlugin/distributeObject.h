#pragma once
// DistributeObject: the "Distribute" generator, which scatters small marker cones over the
// polygon surfaces of a linked object. Samples lie on a jittered 40 x 40 grid in texture
// space; each is mapped onto every quadrangle whose texture coordinates hold it and kept by
// an ordered-dither test against the local ratio of texture to object space, so that the
// markers spread evenly over the surface. Its intermediate values go to the console: per
// polygon object one line, per polygon one line per side and per sample inside a polygon two
// lines (up to 3,200 per polygon object when no two polygons share texture space, 3,200 per
// polygon where all of them cover the whole sample tile). Registered only by
// RegisterDistributeObject, which start-up does not call.

#include "host/nodes/nodeData.h"
#include "host/values/hostString.h"
#include "host/values/vector.h"

class BaseContainer;

// Parameter ids of the Distribute object.
enum : long {
    DISTRIBUTE_LINK = 1001,         // link: the object whose polygons receive the markers
    DISTRIBUTE_DENSITY = 1002,      // real: the tile covers 800 / value units (0.001 for <= 0)
    DISTRIBUTE_JITTER = 1003,       // real: the window a sample moves in, a fraction of its cell
    DISTRIBUTE_ORIENTATION = 1004,  // long: 1 stands markers upright, else along the normal
};

class DistributeObject : public ObjectData {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // No link, density 1.0, jitter 0.6, orientation 0.
    Bool Init(GeListNode* node) override;
    // True for every message; nothing else.
    Bool Message(GeListNode* node, LONG type, void* data) override;
    // A null holding the markers over the linked object's polygons, handed to the host; the
    // host's cache while neither the linked object nor this object's parameters changed. Null without a link, for a link
    // to the object itself, to an object above it or to one whose conversion is running
    // (the conversion would never end), without a clone, or when a marker cannot be made or
    // the evaluation is stopped.
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;

    // Puts markers under target for every polygon object in source's hierarchy (lent), with
    // the Distribute object's container bc. False when a marker cannot be made, the neighbour
    // table of a polygon object cannot be built, or thread (may be null) asked to stop.
    static bool Recurse(HierarchyHelp* hh, BaseThread* thread, BaseObject* target, BaseObject* source,
                        const BaseContainer* bc);

private:
    // GetVirtualObjects' work, which may throw; GetVirtualObjects lets nothing through.
    BaseObject* rebuild(BaseObject* op, HierarchyHelp* hh);
};

// "[x y z]", each component as RealToString writes it.
String VectorToString(const Vector& v);

// Registers the object as "Distribute" (id 1010357); the host's answer.
bool RegisterDistributeObject();
