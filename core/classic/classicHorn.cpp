/*
 * Builds a horn: a path of frames, a profile swept along it, and links where children can be
 * placed. evaluate takes the path from the spine when that has control points, otherwise from the
 * bend and move curves, and then applies the tropism correction and the scale to each frame. The
 * twist goes onto a copy of the path, because later steps need both forms. Segments gather in a
 * local list that is handed over at the very end.
 */
#include "core/classic/classicHorn.h"

#include <cmath>

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/classic/linkedProfileSweep.h"
#include "core/classic/scaleConjugation.h"
#include "core/classic/tropismCorrection.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"

namespace sy {

namespace {

const double MINUS_HALF_PI = -1.5707963267948966;

struct HornSettings {
    double b, strength, count, length, zFactor;
    int axis, mode;
    bool closeTip;
};

HornSettings readSettings(const ParameterSet& params) {
    HornSettings s;
    s.b = params.getFloat(CLASSIC_SCALE);
    s.axis = params.getInt(CLASSIC_TROPISM_AXIS);
    s.mode = params.getInt(CLASSIC_TROPISM_MODE);
    s.strength = params.getFloat(CLASSIC_TROPISM_STRENGTH);
    s.closeTip = params.getBool(CLASSIC_HORN_CLOSE_TIP);
    s.count = params.getFloat(CLASSIC_HORN_COUNT);
    s.length = params.getFloat(CLASSIC_HORN_LENGTH);
    // Without the whole-length flag the stored length is that of one segment: 2 with a count of 50
    // becomes 100. makePathFrames divides the total by the count again.
    if (!params.getBool(CLASSIC_HORN_WHOLE_LENGTH)) s.length *= s.count;
    s.zFactor = params.getFloat(CLASSIC_HORN_Z_FACTOR);
    return s;
}

// The spine at i / count for every whole i below count (capped); nothing for count <= 0.
FrameList spineFrames(const ClassicSpline& spine, double count) {
    FrameList frames;
    // Written as a negation so that NaN is turned away too.
    if (!(count > 0.0)) return frames;
    const int whole = saturatedCount(count, ClassicHorn::MAX_FRAMES, "ClassicHorn spine samples");
    // Lowering an oversized count to the cap spreads the capped samples over the whole spine; with
    // the old count they would crowd at its start.
    if (count >= ClassicHorn::MAX_FRAMES + 1.0) count = ClassicHorn::MAX_FRAMES;
    // A fractional count gets one more sample: for 2.5 with whole at 2, i runs from 0 to 2 and t
    // is 0, 0.4 and 0.8. The end of the spine, t = 1, is not sampled.
    const int samples = (whole < count && whole < ClassicHorn::MAX_FRAMES) ? whole + 1 : whole;
    frames.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const double t = i * (1.0 / count);
        const mt::Point p = spine.evaluate(t);
        frames.push_back({t, mt::translation({p.x, p.y, p.z})});
    }
    return frames;
}

// The node links: every spacing-th frame counted from frame 0, which never gets one, up to the
// last but one; turned down about x, about z and scaled.
std::vector<Link> nodeLinks(const ParameterSet& params, const HornCurves& c, const FrameList& twisted) {
    std::vector<Link> links;
    const int n = static_cast<int>(twisted.size());
    int k = 0;
    for (int i = 0; i + 2 <= n; ++i) {
        const double t = twisted[i].first;
        ++k;
        // With a constant spacing of 3, frames 0, 1 and 2 bring k to 3, so the first link sits at
        // frame 2 and the next at frame 5. A spacing of 1 is already met at frame 0, where k
        // restarts but no link is made. A NaN spacing gives no link.
        if (!(k >= c.spacing->evaluate(t))) continue;
        // Points are row vectors, so a factor put on the left acts before those already there: a
        // child is scaled, turned about z, turned about x and only then set into the frame.
        mt::Matrix b = mt::rotationX(MINUS_HALF_PI) * twisted[i].second;
        b = mt::rotationZ(-c.nodeTurn->evaluate(t)) * b;
        const double s = c.nodeScale->evaluate(t);
        b = mt::scaling(s, s, s) * b;
        // The numbers passed follow the frame, not the links made so far: with 11 frames, i from 1
        // to 9 is passed as 0 to 8, along with 9.
        if (i > 0) links.push_back(contextLink(params, b, t, i - 1, n - 2));
        k = 0;
    }
    return links;
}

}  // namespace

HornCurves::HornCurves(const ParameterSet& params)
    : profileScale(params.getCurve(CLASSIC_PROFILE_SCALE)),
      thickness(params.getCurve(CLASSIC_HORN_THICKNESS)),
      bendX(params.getCurve(CLASSIC_HORN_BEND_X)),
      bendY(params.getCurve(CLASSIC_HORN_BEND_Y)),
      bendZ(params.getCurve(CLASSIC_HORN_BEND_Z)),
      moveX(params.getCurve(CLASSIC_HORN_MOVE_X)),
      moveY(params.getCurve(CLASSIC_HORN_MOVE_Y)),
      moveZ(params.getCurve(CLASSIC_HORN_MOVE_Z)),
      nodeScale(params.getCurve(CLASSIC_HORN_NODE_SCALE)),
      twist(params.getCurve(CLASSIC_HORN_TWIST)),
      nodeTurn(params.getCurve(CLASSIC_HORN_NODE_TURN)),
      spacing(params.getCurve(CLASSIC_HORN_NODE_SPACING)) {}

// Leaves out bendZ and spacing, which evaluate tests itself, bendZ only when the path comes from
// the curves.
bool HornCurves::sharedPresent() const {
    return profileScale && thickness && bendX && bendY && moveX && moveY && moveZ && nodeScale && twist && nodeTurn;
}

bool ClassicHorn::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setBool(CLASSIC_HORN_WHOLE_LENGTH, true);
        params.setCurve(CLASSIC_HORN_NODE_SPACING, CurveParam(1.0, 200.0, 1.0, 1.0, "id"));
        return true;
    });
}

std::string ClassicHorn::type() const { return "ClassicHorn"; }

bool ClassicHorn::makesMesh(const ParameterSet&) const { return true; }

bool ClassicHorn::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                   unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_OBJECT, LINK_NODES, LINK_TIP});
}

FrameList ClassicHorn::makePathFrames(const CurveParam& bendX, const CurveParam& bendY, const CurveParam& bendZ,
                                      const CurveParam& moveX, const CurveParam& moveY, const CurveParam& moveZ,
                                      double count, double length, double zFactor) {
    FrameList frames;
    if (!(count >= 0.0)) return frames;  // negative or NaN: no path
    const int n = saturatedCount(count, MAX_FRAMES, "ClassicHorn path segments");
    if (count >= MAX_FRAMES + 1.0) count = MAX_FRAMES;
    // When n is 0 the loop makes a single pass, i = 0, which does not use step, so a division by a
    // zero count never reaches a frame.
    const double step = length / count;
    frames.reserve(static_cast<std::size_t>(n) + 1);
    mt::Matrix m;
    double tPrevious = 0.0;
    for (int i = 0; i <= n; ++i) {
        // A path of no whole segment is its single frame at 0, not at 0 * (1 / 0).
        const double t = n == 0 ? 0.0 : i * (1.0 / n);
        if (i > 0) {
            // The curves are read at the previous frame's t, so the values at a segment's start
            // shape it and those at t = 1 shape none. Each factor goes on the left and so acts in
            // the axes reached so far: the three bends come first, and the move then follows the
            // bent axes.
            m = mt::rotationX(-step * bendX.evaluate(tPrevious)) * m;
            m = mt::rotationY(step * bendY.evaluate(tPrevious)) * m;
            m = mt::rotationZ(-step * bendZ.evaluate(tPrevious)) * m;
            m = mt::translation({step * moveX.evaluate(tPrevious), step * moveY.evaluate(tPrevious),
                                 step * zFactor * moveZ.evaluate(tPrevious)}) *
                m;
        }
        frames.push_back({t, m});
        tPrevious = t;
    }
    return frames;
}

int ClassicHorn::evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                          double) {
    // The answer holds the bits of the link kinds produced; it is 0 when a needed curve is absent,
    // the sweep fails or memory runs out.
    return unlessOutOfMemory(0, [&] {
        const HornSettings s = readSettings(params);
        const HornCurves c(params);
        const bool fromCurves = spine.controlPoints.empty();
        if (!c.sharedPresent() || !c.spacing || (fromCurves && !c.bendZ)) return 0;

        FrameList path = fromCurves ? makePathFrames(*c.bendX, *c.bendY, *c.bendZ, *c.moveX, *c.moveY, *c.moveZ,
                                                     s.count, s.length, s.zFactor)
                                    : spineFrames(spine, s.count);
        // The node's simple tropism, turned in world axes and carried back into the parent's.
        const mt::Matrix world = params.getMatrix(CONTEXT_WORLD_PLACEMENT);
        const mt::Matrix parent = params.getMatrix(CONTEXT_PARENT_PLACEMENT);
        const mt::Matrix turn =
            applySimpleTropism(world.inverted() * parent, static_cast<unsigned short>(s.axis), s.strength,
                               static_cast<unsigned short>(s.mode));
        const mt::Matrix correction = parent.inverted() * turn * parent;
        for (auto& frame : path) frame.second = scaleConjugated(frame.second * correction, s.b);
        // The sweep and the nodes follow the twisted frames, the tip the untwisted ones.
        FrameList twisted(path);
        // Multiplied on the left, the twist turns a frame about its own z axis and leaves its
        // origin in place.
        for (auto& frame : twisted) frame.second = mt::rotationZ(-c.twist->evaluate(frame.first)) * frame.second;

        if (!sweepLinkedProfile(params, s.b, stream, twisted, *c.thickness, 1.0, 1.0, s.closeTip, *c.profileScale))
            return 0;
        std::vector<LinkSegment> produced;
        appendSegment(produced, LINK_NODES, false, nodeLinks(params, c, twisted));
        // The nodes are reported whatever the mask holds. The tip and the standard link are made
        // only on request, and the tip's bit is set only if its segment was appended.
        int result = LINK_NODES;
        if ((mask & LINK_TIP) && appendTipSegment(params, path, produced)) result |= LINK_TIP;
        if (mask & LINK_STANDARD) {
            appendSegment(produced, LINK_STANDARD, false, {standardLink(correction)});
            result |= LINK_STANDARD;
        }
        // The caller's list is first touched here, so each earlier return, and memory running out
        // before this point, leaves it as it was.
        commitSegments(segments, produced);
        return result;
    });
}

}  // namespace sy
