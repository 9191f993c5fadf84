#pragma once
// sy::ClassicPrune: the classic pruning node. Only its last child is placed (at the base's
// tropism-turned standard link); the others are never placed, and the first of them that is a
// primitive solid bounds the classic trees below. The scene graph recognises the node by its type
// "ClassicPrune" and hands it down as context node 1120; a tree reaches the solid through that
// node's sy::ComponentNode view (its children, their components and parameters).

#include "core/classic/classicSimple.h"

namespace sy {

enum ClassicPruneId : long {
    CLASSIC_PRUNE_METHOD = 20800,  // int: the scene file's pruning method, read by no model
};

class ClassicPrune : public ClassicSimple {
public:
    ClassicPrune() = default;
    ~ClassicPrune() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // The last child 16, every other 0.
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
};

}  // namespace sy
