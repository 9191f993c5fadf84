#pragma once
// BaseList2D: a named, typed host node with its parameter container and change counters.

#include "host/nodes/geListNode.h"
#include "host/values/baseContainer.h"
#include "host/values/hostIds.h"

class AliasTrans;
class DescID;
class GeData;
class NodeData;

class BaseList2D : public GeListNode {
public:
    ~BaseList2D() override;

    LONG GetType() const { return _type; }
    Bool IsInstanceOf(LONG type) const { return _type == type; }
    String GetName() const { return _name; }
    void SetName(const String& name) { _name = name; }

    // The live container: writes through it change the node's parameters.
    BaseContainer* GetDataInstance() { return &_data; }
    const BaseContainer* GetDataInstance() const { return &_data; }
    BaseContainer GetData() const { return _data; }
    void SetData(const BaseContainer& bc) { _data = bc; }

    // The plug-in instance behind a plug-in node (owned by the node), or null.
    NodeData* GetNodeData() const { return _nodeData; }
    // A plug-in node's registered info flags; a built-in node's own (OBJECT_INFO_*, TAG_INFO_*).
    LONG GetInfo() const;

    // MSG_UPDATE counts as a data change; a plug-in node answers its instance's Message,
    // every other message answers true.
    virtual Bool Message(LONG type, void* data = nullptr);
    // Bumps the counters named by the flags (DIRTY_MATRIX, DIRTY_DATA).
    void SetDirty(LONG flags);
    // A parameter edit as the attribute editor makes it: through the plug-in instance's
    // SetDParameter (a built-in node stores the value under id[0].id), then a data change.
    // Answers what the store answered.
    Bool SetParameter(const DescID& id, const GeData& data, LONG flags);
    // The sum of the counters named by the flags.
    ULONG GetDirty(LONG flags) const;

    // A new node of the same kind, owned by the caller; null on failure.
    virtual BaseList2D* GetClone(LONG flags, AliasTrans* trans) const = 0;

    // Links name a node by a number unique for the life of the process (0 names none), so a
    // link to a freed node reads as null even when its memory is reused.
    unsigned long long standinSerial() const { return _serial; }
    // The live node with that number, or null.
    static BaseList2D* standinFind(unsigned long long serial);

    // For the node factory: the node takes instance (its Free and deletion come with the
    // node's) and answers info from now on.
    void standinAttach(NodeData* instance, LONG info);
    // Calls the instance's Free and deletes it; the destructors of objects and tags call it
    // first, while the node is whole.
    void standinDropNodeData();

protected:
    explicit BaseList2D(LONG type, StandinKind kind = StandinKind::OTHER);
    // The parts every clone copies: type, name and container (the counters start afresh).
    void copyBaseTo(BaseList2D& dst) const {
        dst._name = _name;
        dst._data = _data;
    }

private:
    LONG _type;
    unsigned long long _serial;
    String _name;
    BaseContainer _data;
    NodeData* _nodeData = nullptr;
    LONG _info = 0;
    ULONG _dirtyMatrix = 0;
    ULONG _dirtyData = 0;
};
