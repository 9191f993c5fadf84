#include "core/components/attractorPrim.h"

namespace sy {

bool AttractorPrim::init(ParameterSet& params, double unit) { return Simple::init(params, unit); }

std::string AttractorPrim::type() const { return "AttractorPrim"; }

bool AttractorPrim::makesMesh(const ParameterSet&) const { return true; }

bool AttractorPrim::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>&, unsigned int) const {
    return true;
}

int AttractorPrim::evaluate(const ParameterSet&, OGeomStream&, int, std::vector<LinkSegment>&, double) {
    return LINK_STANDARD;
}

}  // namespace sy
