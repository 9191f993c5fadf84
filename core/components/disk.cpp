/*
 * Sets up segment counts and a radius of half a unit, but evaluate() reads none of them: it leaves
 * the stream and segments untouched and just reports LINK_STANDARD.
 */
#include "core/components/disk.h"

#include "core/components/solidIds.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool Disk::init(ParameterSet& params, double unit) {
    if (!Simple::init(params, unit)) return false;
    params.setInt(SOLID_SEGMENTS_U, 4);
    params.setInt(SOLID_SEGMENTS_V, 4);
    params.setFloat(DISK_RADIUS, 0.5 * unit);
    return true;
}

std::string Disk::type() const { return "Disk"; }

int Disk::evaluate(const ParameterSet&, OGeomStream&, int, std::vector<LinkSegment>&, double) { return LINK_STANDARD; }

}  // namespace sy
