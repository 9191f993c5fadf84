/*
 * Supplies the shared defaults of the classic models and a single tropism-turned link for standard
 * children. init stores the tropism's axis, mode and strength in the caller's parameter set, and
 * evaluate and getOrientationTropism read them back from there. Both pass them to
 * applySimpleTropism, but evaluate first builds the frame from the two context placements, whereas
 * getOrientationTropism takes the caller's frame as it is.
 */
#include "core/classic/classicSimple.h"

#include "core/classic/allocationGuard.h"
#include "core/classic/tropismCorrection.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {

// The tropism's selectors travel as unsigned shorts: the low 16 bits of the stored int.
unsigned short selector(const ParameterSet& params, long id) {
    // The conversion wraps modulo 65536, so 65537 selects 1 and -1 selects 65535.
    return static_cast<unsigned short>(params.getInt(id));
}

}  // namespace

bool ClassicSimple::init(ParameterSet& params, double unit) {
    // The base goes first, and its failure leaves the classic parameters unwritten.
    if (!Simple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_RESERVED_20100, 0.0);
        params.setFloat(CLASSIC_RESERVED_20101, 1.0);
        params.setFloat(CLASSIC_SCALE, unit);
        params.setInt(CLASSIC_TROPISM_AXIS, 0);
        params.setInt(CLASSIC_TROPISM_MODE, 0);
        params.setFloat(CLASSIC_TROPISM_STRENGTH, 1.0);
        params.setBool(CLASSIC_RESERVED_20106, true);
        params.setCurve(CLASSIC_PROFILE_SCALE, CurveParam(0.0, 1.0, 0.0, 0.0, "id"));
        return true;
    });
}

std::string ClassicSimple::type() const { return "ClassicSimple"; }

bool ClassicSimple::makesMesh(const ParameterSet&) const { return false; }

bool ClassicSimple::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                     unsigned int children) const {
    return unlessOutOfMemory(false, [&] {
        // Existing flags stay in front; zero children append nothing and still succeed.
        flags.insert(flags.end(), children, LINK_STANDARD);
        return true;
    });
}

int ClassicSimple::evaluate(const ParameterSet& params, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                            double) {
    if (!(mask & LINK_STANDARD)) return 0;
    return unlessOutOfMemory(0, [&] {
        const mt::Matrix parent = params.getMatrix(CONTEXT_PARENT_PLACEMENT);
        const int mode = params.getInt(CLASSIC_TROPISM_MODE);
        const double strength = params.getFloat(CLASSIC_TROPISM_STRENGTH);
        const int axis = params.getInt(CLASSIC_TROPISM_AXIS);
        const mt::Matrix world = params.getMatrix(CONTEXT_WORLD_PLACEMENT);
        // The parent frame in world axes, turned there, and taken back into the parent's axes.
        const mt::Matrix inWorld = world.inverted() * parent;
        const mt::Matrix correction = applySimpleTropism(inWorld, static_cast<unsigned short>(axis), strength,
                                                         static_cast<unsigned short>(mode));
        LinkSegment segment;
        segment.type = LINK_STANDARD;
        segment.links.emplace_back();
        // Conjugating by the parent carries the correction into the parent's axes; an identity
        // correction therefore gives an identity link.
        segment.links.back().matrix = (parent.inverted() * correction) * parent;
        // Appending comes last, so running out of memory while the link is built leaves the
        // caller's list untouched.
        segments.push_back(std::move(segment));
        return static_cast<int>(LINK_STANDARD);
    });
}

// The frame is not converted to world axes here; a caller that wants the turn made there must
// convert it first.
mt::Matrix ClassicSimple::getOrientationTropism(const ParameterSet& params, const mt::Matrix& frame) const {
    return applySimpleTropism(frame, selector(params, CLASSIC_TROPISM_AXIS), params.getFloat(CLASSIC_TROPISM_STRENGTH),
                              selector(params, CLASSIC_TROPISM_MODE));
}

bool ClassicSimple::checkSwitch(unsigned int) const { return true; }

mt::Matrix ClassicSimple::getTransformation(double) const { return mt::Matrix(); }

}  // namespace sy
