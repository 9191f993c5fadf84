#pragma once
// sy::Switch: a component that uses none of its children and writes nothing.

#include "core/components/simple.h"

namespace sy {

class OMesh;

class Switch : public Simple {
public:
    std::string type() const override;
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    using Simple::evaluate;
    // Does nothing and answers 0.
    virtual int evaluate(const ParameterSet& params, OMesh& mesh, int mask, std::vector<LinkSegment>& segments,
                          double detail);
};

}  // namespace sy
