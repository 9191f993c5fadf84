/*
 * Marks a node's last child for the standard link and its other children for none, leaving the
 * link itself to the inherited evaluate.
 */
#include "core/classic/classicPrune.h"

#include "core/classic/allocationGuard.h"

namespace sy {

bool ClassicPrune::init(ParameterSet& params, double unit) { return ClassicSimple::init(params, unit); }

std::string ClassicPrune::type() const { return "ClassicPrune"; }

bool ClassicPrune::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                    unsigned int children) const {
    // Zero must leave here, because the unsigned children - 1 below would wrap round.
    if (children == 0) return true;
    return unlessOutOfMemory(false, [&] {
        flags.reserve(flags.size() + children);
        flags.insert(flags.end(), children - 1, LINK_NONE);
        flags.push_back(LINK_STANDARD);
        return true;
    });
}

}  // namespace sy
