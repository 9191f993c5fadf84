/*
 * A component without output: evaluation leaves the stream and the segment list untouched and
 * answers only LINK_STANDARD.
 */
#include "core/components/attractorPrim.h"

namespace sy {

bool AttractorPrim::init(ParameterSet& params, double unit) { return Simple::init(params, unit); }

std::string AttractorPrim::type() const { return "AttractorPrim"; }

int AttractorPrim::evaluate(const ParameterSet&, OGeomStream&, int, std::vector<LinkSegment>&, double) {
    return LINK_STANDARD;
}

}  // namespace sy
