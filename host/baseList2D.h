#pragma once
// BaseList2D: a named, typed host node with its parameter container and change counters.

#include "host/baseContainer.h"
#include "host/geListNode.h"
#include "host/hostIds.h"

class AliasTrans;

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

    // MSG_UPDATE counts as a data change; every message answers true.
    virtual Bool Message(LONG type, void* data = nullptr);
    // Bumps the counters named by the flags (DIRTY_MATRIX, DIRTY_DATA).
    void SetDirty(LONG flags);
    // The sum of the counters named by the flags.
    ULONG GetDirty(LONG flags) const;

    // A new node of the same kind, owned by the caller; null on failure.
    virtual BaseList2D* GetClone(LONG flags, AliasTrans* trans) const = 0;

    // Links name a node by a number unique for the life of the process (0 names none), so a
    // link to a freed node reads as null even when its memory is reused.
    unsigned long long standinSerial() const { return _serial; }
    // The live node with that number, or null.
    static BaseList2D* standinFind(unsigned long long serial);

protected:
    explicit BaseList2D(LONG type);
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
    ULONG _dirtyMatrix = 0;
    ULONG _dirtyData = 0;
};
