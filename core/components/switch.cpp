/*
 * Reports success without appending link flags or segments; evaluate for an OGeomStream stays the
 * inherited one.
 */
#include "core/components/switch.h"

namespace sy {

std::string Switch::type() const { return "Switch"; }

bool Switch::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>&, unsigned int) const { return true; }

int Switch::evaluate(const ParameterSet&, OMesh&, int, std::vector<LinkSegment>&, double) { return 0; }

}  // namespace sy
