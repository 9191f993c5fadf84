#pragma once
// The plug-in data classes: a plug-in object or tag is a host node carrying the NodeData
// instance its registered allocator made. The host calls the instance's Init once after
// making a node, forwards the node's messages to it and asks it for the node's output.
// Every virtual has the host's default behaviour; plug-ins override what they supply.

#include "host/files/description.h"
#include "host/values/geData.h"
#include "host/values/matrix.h"

class AliasTrans;
class BaseContainer;
class BaseDocument;
class BaseDraw;
class BaseDrawHelp;
class BaseObject;
class BaseTag;
class BaseThread;
class GeListNode;
class HierarchyHelp;
class HyperFile;
class SplineObject;

class NodeData {
public:
    virtual ~NodeData() = default;
    // Called once for a new node (and for a clone, before CopyTo); false makes the host
    // drop the node. Default: true.
    virtual Bool Init(GeListNode* node);
    // Called before the node goes. Default: nothing.
    virtual void Free(GeListNode* node);
    virtual Bool Read(GeListNode* node, HyperFile* hf, LONG level);
    virtual Bool Write(GeListNode* node, HyperFile* hf);
    // Every message of the node (BaseList2D::Message) reaches the instance. Default: true.
    virtual Bool Message(GeListNode* node, LONG type, void* data);
    // Called on a clone after its container was copied; dest is the clone's own fresh
    // instance. Default: copies no plug-in fields and answers true.
    virtual Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, LONG flags, AliasTrans* trans);
    // Default: true, nothing added.
    virtual Bool GetDDescription(GeListNode* node, Description* description, LONG& flags);
    // Default: true, nothing read.
    virtual Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, LONG& flags);
    // Default: enabled (true).
    virtual Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags, const BaseContainer* itemdesc);
    // Default: stores data in the node's container under id[0] and answers true.
    virtual Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& flags);

    // For the stand-in: whether the instance is an ObjectData, known without a dynamic_cast
    // (which compares type names across the shared libraries).
    bool standinIsObjectData() const { return _isObjectData; }

private:
    friend class ObjectData;
    bool _isObjectData = false;
};

// Object plug-ins. The info flags given at registration decide what the host asks for:
// OBJECT_INFO_GENERATOR objects are asked for GetVirtualObjects, OBJECT_INFO_MODIFIER
// objects for ModifyObject, spline objects without the generator flag for GetContour.
class ObjectData : public NodeData {
public:
    ObjectData() { _isObjectData = true; }
    // Default: true, nothing drawn.
    virtual Bool Draw(BaseObject* op, LONG drawpass, BaseDraw* bd, BaseDrawHelp* bh);
    // The generator's output, handed over to the host, which keeps it as op's cache.
    // Answering op's current cache means "unchanged". Default: null.
    virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
    // Deforms op (lent) in place; mod is the modifier in the hierarchy. Default: true.
    virtual Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& opMg,
                              const Matrix& modMg, Real lod, LONG flags, BaseThread* thread);
    // Called for every modifier before anything is evaluated. Default: nothing.
    virtual void CheckDirty(BaseObject* op, BaseDocument* doc);
    // A spline generator's new spline, handed over to the host. Default: null.
    virtual SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* thread);
    // Default: no handles.
    virtual LONG GetHandleCount(BaseObject* op);
    virtual Vector GetHandle(BaseObject* op, LONG i);
    virtual void SetHandle(BaseObject* op, LONG i, Vector p);
};

namespace standin {
// The instance as object data; null for none or another kind.
inline ObjectData* asObjectData(NodeData* instance) {
    return instance && instance->standinIsObjectData() ? static_cast<ObjectData*>(instance) : nullptr;
}
}  // namespace standin

// Tag plug-ins.
class TagData : public NodeData {
public:
    // 0 when the execution went well. Default: 0, nothing done.
    virtual LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* thread, LONG priority,
                         LONG flags);
};
