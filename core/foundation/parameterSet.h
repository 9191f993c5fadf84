#pragma once
// sy::ParameterSet: a component's numbered parameters of eight kinds, addressed by the host's
// container ids. Getters answer a neutral value when an id is missing and say so through `found`.

#include <string>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class BaseNode;
class CurveParam;
class IMesh;
class Spline;

// Ids whose values the evaluating caller provides rather than the component's own parameters.
enum ContextId : long {
    CONTEXT_WORLD_PLACEMENT = 1004,   // matrix: the component's placement in the world
    CONTEXT_PARENT_PLACEMENT = 1005,  // matrix: the placement relative to the parent
    CONTEXT_OBJECT_LINK = 1006,       // node: the child handed over as object link (a profile)
    CONTEXT_PATH_LINK = 1007,         // node: the child handed over as path link (a path)
    CONTEXT_COLLISION = 1120,         // node: the collision or pruning object
    CONTEXT_LINK_VALUE = 6000,        // double: first value of the link the component sits at
    CONTEXT_LINK_INDEX = 6001,        // int: index of that link
    CONTEXT_LINK_COUNT = 6002,        // int: number of links in that segment
    CONTEXT_LINK_VALUE2 = 6003,       // double: second value of the link
    CONTEXT_LINK_VALUE3 = 6004,       // double: third value of the link
    // Answered by the host adapter alone, describing the enclosing branch.
    CONTEXT_GROWTH = 1010,               // double: growth of the enclosing branch or sweep
    CONTEXT_PARENT_NODE_COUNT = 8301,    // double: node count of the branch two levels up
    CONTEXT_PARENT_DISTRIBUTION = 8306,  // curve: its node distribution
    CONTEXT_PARENT_SCREW = 8309,         // curve: its screw
};

// The five values a link hands to the component placed at it, named after their ids, so that
// a link is handed to a parameter set whole.
struct LinkContext {
    double linkValue = 1.0;   // CONTEXT_LINK_VALUE
    int linkIndex = 0;        // CONTEXT_LINK_INDEX
    int linkCount = 1;        // CONTEXT_LINK_COUNT
    double linkValue2 = 1.0;  // CONTEXT_LINK_VALUE2
    double linkValue3 = 1.0;  // CONTEXT_LINK_VALUE3
};

class ParameterSet {
public:
    virtual ~ParameterSet() = default;

    virtual bool setString(long id, const std::string& value) = 0;
    virtual bool setFloat(long id, double value) = 0;
    virtual bool setInt(long id, int value) = 0;
    virtual bool setVector(long id, const mt::Vector& value) = 0;
    virtual bool setMatrix(long id, const mt::Matrix& value) = 0;
    virtual bool setCurve(long id, const CurveParam& value) = 0;
    virtual bool setBool(long id, bool value) = 0;
    // Lent: the set does not own the node.
    virtual bool setObject(long id, const BaseNode* value) = 0;

    virtual std::string getString(long id, bool* found = nullptr) const = 0;
    virtual double getFloat(long id, bool* found = nullptr) const = 0;
    virtual int getInt(long id, bool* found = nullptr) const = 0;
    virtual mt::Vector getVector(long id, bool* found = nullptr) const = 0;
    virtual mt::Matrix getMatrix(long id, bool* found = nullptr) const = 0;
    // Lent: the set keeps the curve; valid until that id changes or the set is cleared.
    virtual const CurveParam* getCurve(long id, bool* found = nullptr) const = 0;
    virtual bool getBool(long id, bool* found = nullptr) const = 0;
    virtual const BaseNode* getObject(long id, bool* found = nullptr) const = 0;

    // The spline or mesh of the node under id; found says whether there was one.
    virtual const Spline* getSpline(long id, bool* found = nullptr) const;
    virtual const IMesh* getMesh(long id, bool* found = nullptr) const;
};

}  // namespace sy
