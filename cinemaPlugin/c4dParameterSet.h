#pragma once
// C4dParameterSet: the core's parameter set over a host object's container (or a bare
// container). Most ids read and write the container; a few are answered from the object
// itself, from the link objects its owner hands over, from the data tag of the placement
// that made the object, or from an enclosing Branch or sweep. Container, object and
// document are lent; the link objects in the slots are owned and deleted with the set.

#include <string>

#include "core/foundation/parameterSet.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/baseObject.h"
#include "host/values/baseContainer.h"

// Ids the adapter answers from elsewhere than the bound container, and the ids it reads
// on other objects.
enum : long {
    C4D_PARAM_NAME = 1000,           // string: the object's name
    C4D_PARAM_POSITION = 1001,       // vector: the object's position
    C4D_PARAM_ROTATION = 1002,       // vector: its rotation
    C4D_PARAM_SCALE = 1003,          // vector: its scale

    C4D_SWEEP_GROWTH = 1002,  // real of a sweep object: its growth
};

class C4dParameterSet : public sy::ParameterSet {
public:
    C4dParameterSet() = default;
    C4dParameterSet(const C4dParameterSet&) = delete;
    C4dParameterSet& operator=(const C4dParameterSet&) = delete;
    // Deletes what the link slots hold.
    ~C4dParameterSet() override;

    bool setString(long id, const std::string& value) override;
    bool setFloat(long id, double value) override;
    bool setInt(long id, int value) override;
    bool setVector(long id, const mt::Vector& value) override;
    bool setMatrix(long id, const mt::Matrix& value) override;
    bool setCurve(long id, const sy::CurveParam& value) override;
    bool setBool(long id, bool value) override;
    bool setObject(long id, const sy::BaseNode* value) override;

    std::string getString(long id, bool* found = nullptr) const override;
    double getFloat(long id, bool* found = nullptr) const override;
    int getInt(long id, bool* found = nullptr) const override;
    mt::Vector getVector(long id, bool* found = nullptr) const override;
    mt::Matrix getMatrix(long id, bool* found = nullptr) const override;
    // Lent: the curve stays in the host container, with the document's frame and time and
    // the copy's index and count written into its state.
    const sy::CurveParam* getCurve(long id, bool* found = nullptr) const override;
    bool getBool(long id, bool* found = nullptr) const override;
    const sy::BaseNode* getObject(long id, bool* found = nullptr) const override;

    // Binds op's container (none for a null op), op and doc; the link slots keep their contents.
    void InitObject(BaseObject* op, BaseDocument* doc);
    // Binds a bare container and doc, without an object.
    void InitContainer(BaseContainer* bc, BaseDocument* doc);
    BaseContainer* GetDataInstance() const { return _container; }
    BaseObject* GetObject() const { return _object; }
    BaseDocument* GetDocument() const { return _document; }

    // Puts a link object into the slot of id (1006, 1007, 7002 or 1120); the set takes it and
    // deletes what the slot held before. Another id deletes node and answers false.
    bool SetLinkObject(long id, sy::BaseNode* node);
    // Deletes what the slot of id holds and empties it.
    void FreeLinkObject(long id);

private:
    // Slot index of a link id, or -1.
    static int linkSlot(long id);

    sy::BaseNode* _links[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};  // the last is never filled
    BaseContainer* _container = nullptr;
    BaseObject* _object = nullptr;
    BaseDocument* _document = nullptr;
};

// The data tag of the placement that made op: on op, else on its parents, else on its cache
// parents (each searched the same way). Null when there is none. depth limits nothing.
BaseTag* FindDataTag(BaseObject* op, int depth);
// The first sweep or Branch object at op, up its parents and along its cache parents, no
// further than depth steps; with depth 2: op, op's parent, op's cache parent.
BaseObject* FindTreeOrSweepParent(BaseObject* op, int depth);
