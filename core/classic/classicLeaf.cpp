/*
 * Sweeps a profile into a closed blade along a path that is first built, then bent, then turned
 * and scaled. evaluate does all of this on one frame list, which both the sweep and the tip link
 * read, so every change to the frames must come before the sweep. Links gather in a local list and
 * reach the caller only at the end.
 */
#include "core/classic/classicLeaf.h"

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/classic/frameTropisms.h"
#include "core/classic/linkedProfileSweep.h"
#include "core/classic/scaleConjugation.h"
#include "core/classic/tropismCorrection.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool ClassicLeaf::init(ParameterSet& params, double unit) {
    // The horn's parameters are set up first because evaluate reads its count, z factor and curves
    // as well as the two added here.
    if (!ClassicHorn::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setCurve(CLASSIC_LEAF_UP, CurveParam(0.0, 1.0, 0.0, 0.0, "id"));
        params.setCurve(CLASSIC_LEAF_DOWN, CurveParam(0.0, 1.0, 0.0, 0.0, "id"));
        return true;
    });
}

std::string ClassicLeaf::type() const { return "ClassicLeaf"; }

bool ClassicLeaf::makesMesh(const ParameterSet&) const { return true; }

bool ClassicLeaf::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                   unsigned int children) const {
    // Three children get 1, 8 and 16; a single child gets just the 1.
    return appendChildFlags(flags, children, {LINK_OBJECT, LINK_TIP});
}

int ClassicLeaf::evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                          double) {
    return unlessOutOfMemory(0, [&] {
        const double b = params.getFloat(CLASSIC_SCALE);
        const double strength = params.getFloat(CLASSIC_TROPISM_STRENGTH);
        const double count = params.getFloat(CLASSIC_HORN_COUNT);
        const double zFactor = params.getFloat(CLASSIC_HORN_Z_FACTOR);
        const int axis = params.getInt(CLASSIC_TROPISM_AXIS);
        const int mode = params.getInt(CLASSIC_TROPISM_MODE);
        const HornCurves c(params);
        // sharedPresent leaves out bendZ, hence the separate test. makePathFrames takes its curves
        // by reference, so a null one must be caught before the call.
        if (!c.sharedPresent() || !c.bendZ) return 0;
        FrameList frames =
            makePathFrames(*c.bendX, *c.bendY, *c.bendZ, *c.moveX, *c.moveY, *c.moveZ, count, 1.0, zFactor);

        const CurveParam* up = params.getCurve(CLASSIC_LEAF_UP);
        const CurveParam* down = params.getCurve(CLASSIC_LEAF_DOWN);
        if (!up || !down) return 0;
        const mt::Matrix world = params.getMatrix(CONTEXT_WORLD_PLACEMENT);
        const mt::Matrix parent = params.getMatrix(CONTEXT_PARENT_PLACEMENT);
        // This bends the frames in place and must precede the simple tropism, which is applied
        // below to the bent path.
        applyClassicTropisms(*up, *down, frames, world.inverted(), 1.0, 5.0);
        // The leaf turns the parent-to-world matrix itself and uses the correction unconjugated.
        const mt::Matrix toParent = world * parent.inverted();
        // The inverse of world * parent^-1 is parent * world^-1, which is the identity when both
        // placements are equal.
        const mt::Matrix turn = applySimpleTropism(toParent.inverted(), static_cast<unsigned short>(axis), strength,
                                                   static_cast<unsigned short>(mode));
        // With turn on the right it acts after the frame's own placement, so one turn in the
        // model's axes applies to the whole path instead of a separate one about each frame.
        for (auto& frame : frames) frame.second = scaleConjugated(frame.second * turn, b);

        // The profile takes the child's placement alone, without the model scale.
        if (!sweepLinkedProfile(params, 1.0, stream, frames, *c.thickness, 1.0, 1.0, true, *c.profileScale)) return 0;
        std::vector<LinkSegment> produced;
        int result = 0;
        // The bit is set only if a segment was really appended, so an empty path leaves 8 out of
        // the answer.
        if ((mask & LINK_TIP) && appendTipSegment(params, frames, produced)) result |= LINK_TIP;
        if (mask & LINK_STANDARD) {
            // This link carries the turn instead of the identity, so the children at the origin
            // lean with the blade.
            appendSegment(produced, LINK_STANDARD, false, {standardLink(turn)});
            result |= LINK_STANDARD;
        }
        commitSegments(segments, produced);
        return result;
    });
}

}  // namespace sy
