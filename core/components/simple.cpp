/*
 * Supplies the neutral behaviour that components inherit: no parameters, no mesh, no deformation,
 * and one standard link per child. Derived classes override what they need and call init first
 * from their own, stopping if it fails.
 */
#include "core/components/simple.h"

namespace sy {

bool Simple::init(ParameterSet&, double) { return true; }

std::string Simple::type() const { return "Simple"; }

bool Simple::makesMesh(const ParameterSet&) const { return false; }

bool Simple::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags, unsigned int children) const {
    flags.insert(flags.end(), children, LINK_STANDARD);
    return true;
}

// Without the standard bit in the mask, segments stays untouched; otherwise it gains one segment
// holding a single default Link.
int Simple::evaluate(const ParameterSet&, OGeomStream&, int mask, std::vector<LinkSegment>& segments, double) {
    if (!(mask & LINK_STANDARD)) return 0;
    appendSegment(segments, LINK_STANDARD, false, {Link()});
    return LINK_STANDARD;
}

bool Simple::getObjSpline(const ParameterSet&, Spline&) const { return false; }

int Simple::isDeformer() const { return 0; }

bool Simple::deform(const ParameterSet&, EditableMesh&) const { return false; }

bool Simple::deform(const ParameterSet&, EditableMesh&, std::vector<LinkSegment>&, void*) const { return false; }

bool Simple::deform(const ParameterSet&, Spline&, const mt::Matrix&) const { return false; }

}  // namespace sy
