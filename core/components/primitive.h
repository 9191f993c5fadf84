#pragma once
// sy::Primitive: what the primitive solids share on top of their base (sy::Simple or sy::Solid):
// each makes a mesh of its own, and all but the Box use none of their children (they append no
// flag; callers read a missing flag as LINK_NONE). The Box keeps the base's one standard link
// per child.

#include <vector>

#include "core/components/link.h"

namespace sy {

class ParameterSet;

template <class Base, bool usesChildren = false>
class Primitive : public Base {
public:
    bool makesMesh(const ParameterSet&) const override { return true; }
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override {
        return usesChildren ? Base::getLinkBehaviour(params, flags, children) : true;
    }
};

}  // namespace sy
