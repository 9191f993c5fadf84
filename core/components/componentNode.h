#pragma once
// sy::ComponentNode: a node of a component tree as the components handed one see it. Besides the
// BaseNode view it lends the node's own component, the parameters that component keeps, and its
// children. The scene graph's nodes implement it, so that a component below the scene layer (a
// deformer reading its markers, a model reading a pruning node's solids) can walk them. A mesh
// deformer with links receives its node as a ComponentNode* converted to void*.

#include "core/foundation/baseNode.h"

namespace sy {

class ParameterSet;
class Simple;

class ComponentNode : public BaseNode {
public:
    // Lent; null for a node without a component.
    virtual const Simple* getComponent() const = 0;
    // The component's own parameters, lent for the node's lifetime.
    virtual const ParameterSet& getParameters() const = 0;
    virtual unsigned int getChildCount() const = 0;
    // Lent; null past the last child.
    virtual const ComponentNode* getChild(unsigned int i) const = 0;
};

}  // namespace sy
