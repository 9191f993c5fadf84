/*
 * Grows a classic tree's trunk, sweeps its surface and places links for branches, tip and standard
 * children. evaluate copies the parameters into TreeInputs, settles the arrangement and growth,
 * and builds stations and frames that share one index. The frames are then bent, scaled and pruned
 * in place, so the sweep and the links that follow all see the same finished trunk. Links are
 * gathered in a local list and handed to the caller only at the end. The member functions after
 * evaluate forward to the free functions that do the spline and tropism work.
 */
#include "core/classic/classicTree.h"

#include <algorithm>
#include <cmath>

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/classic/classicTreeNodes.h"
#include "core/classic/frameTropisms.h"
#include "core/classic/linkedProfileSweep.h"
#include "core/classic/scaleConjugation.h"
#include "core/classic/tropismCorrection.h"
#include "core/components/componentNode.h"
#include "core/components/solid.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/saturate.h"

namespace sy {

namespace {

constexpr double PI = 3.141592653589793;

CurveParam defaultCurve(double min, double max, double start, double middle, double end) {
    return CurveParam(min, max, start, middle, end, INTERPOLATION_SMOOTH);
}

// Everything one evaluation reads from its parameters.
struct TreeInputs {
    // The curve pointers below refer to curves held elsewhere, so the parameter set they came from
    // must stay alive and unchanged while this struct is in use.
    double sampleTotal, straightLength, growthFactor, nodeCount, samplesPerNode;
    bool closeTip;
    const CurveParam *thickness, *bend, *offset, *density, *spin, *branchAngle, *branchValue3, *branchValue,
        *branchScale, *up, *down, *profileScale;
    int arrangement, nodeMode;
    int tropismAxis, tropismMode;
    double tropismStrength, modelScale;
    double linkValue, linkValue2, linkValue3;
};

// Fails when any curve is missing, so later steps can dereference the pointers without testing
// them. The numbers are passed on unchecked; evaluate tests the growth and branchLinks limits the
// count.
bool readInputs(const ParameterSet& params, TreeInputs& in) {
    in.sampleTotal = params.getFloat(CLASSIC_TREE_SAMPLES);
    in.straightLength = params.getFloat(CLASSIC_TREE_LENGTH);
    in.growthFactor = params.getFloat(CLASSIC_TREE_GROWTH);
    in.closeTip = params.getBool(CLASSIC_TREE_CLOSE_TIP);
    in.nodeCount = params.getFloat(CLASSIC_TREE_NODE_COUNT);
    in.thickness = params.getCurve(CLASSIC_TREE_THICKNESS);
    in.bend = params.getCurve(CLASSIC_TREE_BEND);
    in.samplesPerNode = params.getFloat(CLASSIC_TREE_NODE_SAMPLES);
    in.offset = params.getCurve(CLASSIC_TREE_OFFSET);
    in.density = params.getCurve(CLASSIC_TREE_DENSITY);
    in.spin = params.getCurve(CLASSIC_TREE_SPIN);
    in.branchAngle = params.getCurve(CLASSIC_TREE_BRANCH_ANGLE);
    in.branchValue3 = params.getCurve(CLASSIC_TREE_BRANCH_VALUE3);
    in.branchValue = params.getCurve(CLASSIC_TREE_BRANCH_VALUE);
    in.branchScale = params.getCurve(CLASSIC_TREE_BRANCH_SCALE);
    in.arrangement = params.getInt(CLASSIC_TREE_ARRANGEMENT);
    in.up = params.getCurve(CLASSIC_TREE_UP_TROPISM);
    in.down = params.getCurve(CLASSIC_TREE_DOWN_TROPISM);
    in.nodeMode = params.getInt(CLASSIC_TREE_NODE_MODE);
    for (const CurveParam* c : {in.thickness, in.bend, in.offset, in.density, in.spin, in.branchAngle,
                                in.branchValue3, in.branchValue, in.branchScale, in.up, in.down})
        if (!c) return false;
    in.tropismAxis = params.getInt(CLASSIC_TROPISM_AXIS);
    in.tropismMode = params.getInt(CLASSIC_TROPISM_MODE);
    in.tropismStrength = params.getFloat(CLASSIC_TROPISM_STRENGTH);
    in.modelScale = params.getFloat(CLASSIC_SCALE);
    in.profileScale = params.getCurve(CLASSIC_PROFILE_SCALE);
    if (!in.profileScale) return false;
    in.linkValue = params.getFloat(CONTEXT_LINK_VALUE);
    in.linkValue2 = params.getFloat(CONTEXT_LINK_VALUE2);
    in.linkValue3 = params.getFloat(CONTEXT_LINK_VALUE3);
    return true;
}

// The branches' start angle and spin: arrangements 2 to 5 turn every node by exactly pi against
// the previous one; the node mode then shifts the start angle.
struct Arrangement {
    double startAngle;
    CurveParam spin;
};

// Selectors outside 1 to 5 count as 0. Odd ones start at -pi/2 and even ones at pi: arrangement 3
// with node mode 4 gives -pi/2 - pi = -3pi/2, while node mode 2 discards the arrangement's angle
// and starts at 0.
Arrangement arrange(const TreeInputs& in) {
    const int a = in.arrangement >= 1 && in.arrangement <= 5 ? in.arrangement : 0;
    Arrangement out{a % 2 == 1 ? -PI / 2 : PI, *in.spin};
    if (a >= 2) out.spin = CurveParam(0.0, 2 * PI, PI, PI, "id");
    if (in.nodeMode == 2)
        out.startAngle = 0.0;
    else if (in.nodeMode >= 3 && in.nodeMode <= 5)
        out.startAngle -= PI;
    return out;
}

// Entry k of both lists describes the same place on the trunk. Pruning shortens only the frames,
// so stations may be the longer list and code that indexes both must check each size.
struct Trunk {
    TreeStations stations;
    FrameList frames;
};

unsigned short modeBits(int mode) { return static_cast<unsigned short>(mode); }

// The three steps must keep this order: node positions feed the spline, and building the spline
// fills the stations and length that the frame evaluation reads. The spin comes from the
// arrangement, which may have replaced the curve in the inputs.
Trunk buildTrunk(const TreeInputs& in, const ClassicSpline& shape, const CurveParam& spin) {
    Trunk trunk;
    const unsigned short mode = modeBits(in.nodeMode);
    const std::vector<double> nodes = treeNodePositions(*in.density, in.nodeCount, mode, in.linkValue3);
    double length = 0.0;
    const ClassicSpline spline = createTreeSpline(nodes, in.sampleTotal, in.straightLength, mode, in.samplesPerNode,
                                                  *in.offset, *in.bend, shape, spin, trunk.stations, length,
                                                  in.linkValue3);
    trunk.frames = evaluateTreeSpline(in.straightLength, in.growthFactor, mode, spline, trunk.stations, length, shape,
                                      in.linkValue3);
    return trunk;
}

// Bends the frames in world space and carries them into the model's scale.
void placeInWorld(const ParameterSet& params, const TreeInputs& in, double growth, FrameList& frames) {
    if (in.nodeMode <= 5)
        for (auto& entry : frames)  // a half turn about the tree's z axis, after the frame
            for (int row = 0; row < 4; ++row) {
                entry.second.at(row, 0) = -entry.second.at(row, 0);
                entry.second.at(row, 1) = -entry.second.at(row, 1);
            }
    const mt::Matrix parent = params.getMatrix(CONTEXT_PARENT_PLACEMENT);
    const mt::Matrix world = params.getMatrix(CONTEXT_WORLD_PLACEMENT);
    // This bend takes the whole list at once and comes before the simple tropism, which then works
    // frame by frame on the result.
    applyClassicTropisms(*in.up, *in.down, frames, world.inverted(), growth, 1.0);
    const mt::Matrix parentInverse = parent.inverted();
    // Inverting the product reverses it, so this equals parent times the inverse of world: a
    // row-vector point passes through the parent first.
    const mt::Matrix parentToWorld = (world * parentInverse).inverted();
    for (auto& entry : frames) {
        const mt::Matrix d = applyDeformationTropism(parentToWorld, entry.second, modeBits(in.tropismAxis),
                                                     in.tropismStrength, modeBits(in.tropismMode), entry.first);
        // The correction is wrapped in the parent's inverse and the parent, so it acts in the
        // parent's axes; an identity correction leaves the frame as it was.
        entry.second = entry.second * (parentInverse * d * parent);
        // Scaling comes last, so both tropisms work on frames without the model scale, whereas
        // pruning later tests the scaled positions.
        entry.second = scaleConjugated(entry.second, in.modelScale);
    }
}

// The match is on the exact type name, so a solid that reports another name does not bound the
// trunk.
bool isPruningSolidType(const std::string& type) {
    return type == "Sphere" || type == "Cylinder" || type == "Cone" || type == "Box";
}

// Cuts the trunk after the first frame (from the second on) whose origin lies outside the first
// solid among the pruning node's children; the prune node's own placement is not applied.
void pruneTrunk(const ParameterSet& params, FrameList& frames) {
    // Without a pruning node the cast gives null and the trunk keeps its full length.
    const ComponentNode* pruning = dynamic_cast<const ComponentNode*>(params.getObject(CONTEXT_COLLISION));
    if (!pruning) return;
    for (unsigned int c = 0; c < pruning->getChildCount(); ++c) {
        const ComponentNode* child = pruning->getChild(c);
        const Simple* component = child ? child->getComponent() : nullptr;
        if (!component || !isPruningSolidType(component->type())) continue;
        const Solid* solid = dynamic_cast<const Solid*>(component);
        if (!solid) continue;
        const mt::Matrix worldInverse = params.getMatrix(CONTEXT_WORLD_PLACEMENT).inverted();
        const mt::Matrix toSolid = child->getParentToObject();
        for (std::size_t k = 1; k < frames.size(); ++k) {
            // Points are row vectors, so the product reads left to right: out through the inverse
            // world placement, then into the solid's own space, where isInside tests them.
            const mt::Point p = (mt::origin(frames[k].second) * worldInverse) * toSolid;
            if (!solid->isInside(child->getParameters(), p)) {
                // The first outside frame is kept, so the trunk ends just beyond the solid. If
                // frame 3 is the first one outside, frames 0 to 3 remain.
                frames.resize(k + 1);
                break;
            }
        }
        // Only the first usable solid counts, even when it cuts nothing.
        return;
    }
}

double clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// The link values of a branch or tip at u (t the unscaled position, read in modes above 4).
struct BranchValues {
    double value, value2, value3;
};

BranchValues branchValues(const TreeInputs& in, double growth, double u, double t) {
    BranchValues v;
    v.value = clamp(in.branchValue->evaluate(u), 0.0, 1.0) * growth;
    v.value2 = clamp(in.thickness->evaluate(u) * in.linkValue2, 0.0, 1.0);
    if (in.nodeMode < 4)
        v.value3 = in.linkValue3 * clamp(in.branchValue3->evaluate(u), 0.05, 1.0);
    else if (in.nodeMode == 4)
        v.value3 = clamp(in.branchValue3->evaluate(u), 0.05, 1.0);
    else
        v.value3 = clamp(in.branchValue3->evaluate(t), 0.05, 1.0);
    return v;
}

Link branchLink(const mt::Matrix& frame, double position, int index, int count, const BranchValues& v) {
    Link link = placedLink(frame, position, index, count);
    link.linkValue = v.value;
    link.linkValue2 = v.value2;
    link.linkValue3 = v.value3;
    return link;
}

// A link at every node station below the growth, turned by the accumulated spin, the branch
// angle and the start angle; arrangements above 3 add a second link with the opposite angle.
std::vector<Link> branchLinks(const TreeInputs& in, const Trunk& trunk, const Arrangement& arrangement,
                              double growth) {
    std::vector<Link> links;
    // Each link reports this count, which comes from the parameter and not from the links made;
    // pruning or a short growth does not lower it.
    const int count = saturatedCount(in.nodeCount, CLASSIC_TREE_MAX_NODES, "ClassicTree nodes");
    double spinSum = PI;
    int index = 0;
    const std::size_t n = trunk.frames.size();
    // The first and last frames get no branches. Writing the test as k + 1 < n also copes with an
    // empty list, where n - 1 would wrap round.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        // Skipped stations add no spin, since the sum grows only at nodes that receive a link.
        if (k >= trunk.stations.size() || !trunk.stations[k].second) continue;
        const double t = trunk.frames[k].first;
        // Stopping here relies on ascending positions. A node exactly at the growth gets no
        // branch.
        if (!(growth > t)) break;
        // Stretches the grown part over the whole curve range: t = 0.3 at growth 0.6 reads the
        // curves at 0.5. The branch angle below is read at the unstretched t instead.
        const double u = t * (1.0 / growth);
        const double scale = in.branchScale->evaluate(u);
        // The scale stands on the left, so it resizes the child about its own origin without
        // moving the attachment point.
        mt::Matrix r = mt::scaling(scale, scale, scale) * trunk.frames[k].second;
        spinSum += arrangement.spin.evaluate(u);
        // The sum starts at pi, so a constant spin of pi gives -2pi, -3pi and so on in mode 6,
        // putting successive nodes on opposite sides. Up to mode 5 the extra pi cancels the half
        // turn from placeInWorld for a frame that is only lifted along z.
        r = mt::rotationZ(in.nodeMode <= 5 ? PI - spinSum : -spinSum) * r;
        // Copied after the spin but before the tilt, so a paired branch shares the node's turn and
        // differs only in the sign of its angle.
        mt::Matrix second = r;
        const double angle = in.branchAngle->evaluate(t);
        // Read from the left, the child is turned by the start angle, tilted about x, spun, scaled
        // and finally carried to the trunk frame.
        r = mt::rotationZ(arrangement.startAngle) * (mt::rotationX(-angle) * r);
        const BranchValues values = branchValues(in, growth, u, t);
        links.push_back(branchLink(r, t, index++, count, values));
        if (in.arrangement > 3) {
            second = mt::rotationZ(arrangement.startAngle) * (mt::rotationX(angle) * second);
            links.push_back(branchLink(second, t, index++, count, values));
        }
    }
    return links;
}

// The tip: the last frame, or with a growth below 1 the frame blended where the growth ends.
Link tipLink(const TreeInputs& in, const Trunk& trunk, double growth) {
    const FrameList& frames = trunk.frames;
    // Requires at least one frame, since the subtraction would wrap on an empty list; evaluate
    // checks this before calling.
    const std::size_t last = frames.size() - 1;
    double tEnd = frames[last].first;
    mt::Matrix r = frames[last].second;
    std::size_t j0 = last;
    if (growth < 1.0 && last >= 1) {
        std::size_t j = 1;
        while (j < last && growth > frames[j].first) ++j;
        // An exact hit takes the frame as it stands and needs no blending.
        if (frames[j].first == growth) {
            r = frames[j].second;
        } else {
            const double t0 = frames[j - 1].first, t1 = frames[j].first;
            // Growth 0.5 between frames at 0.4 and 0.6 gives s = 0.5, the plain average of the
            // matrix entries. When pruning has removed the frames up to the growth, the clamp
            // holds s at 1 and the tip stays on the last remaining frame.
            const double s = clamp((growth - t0) / (t1 - t0), 0.0, 1.0);
            for (int e = 0; e < 16; ++e) r.m[e] = (1 - s) * frames[j - 1].second.m[e] + s * frames[j].second.m[e];
        }
        // With the end set to the growth, tEnd / growth is 1 and the curves are read at their end.
        tEnd = growth;
        j0 = j;
    }
    double tNode = tEnd;
    // Looks for the first node station at or after the tip; if there is none, tNode keeps the end
    // position. Only node modes above 4 use it, for the third link value.
    for (std::size_t i = j0; i <= last && i < trunk.stations.size(); ++i)
        if (trunk.stations[i].second) {
            tNode = trunk.stations[i].first;
            break;
        }
    const BranchValues values = branchValues(in, growth, tEnd / growth, tNode);
    // The link's position is that of the frame at or after the tip, which may lie beyond the
    // growth where the matrix was blended.
    return branchLink(r, frames[j0].first, 0, 1, values);
}

}  // namespace

// The shared defaults are written first, because evaluate also needs the profile scale curve,
// model scale and tropism settings from there.
bool ClassicTree::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_TREE_SAMPLES, 19.0);
        params.setFloat(CLASSIC_TREE_LENGTH, 1.0);
        params.setFloat(CLASSIC_TREE_GROWTH, 1.0);
        params.setBool(CLASSIC_TREE_CLOSE_TIP, true);
        params.setFloat(CLASSIC_TREE_NODE_COUNT, 10.0);
        params.setCurve(CLASSIC_TREE_THICKNESS, defaultCurve(0.0, 1.0, 0.8, 0.6, 0.0));
        params.setCurve(CLASSIC_TREE_BEND, defaultCurve(0.0, 1.0, 0.0, 0.0, 0.0));
        params.setFloat(CLASSIC_TREE_NODE_SAMPLES, 2.0);
        params.setCurve(CLASSIC_TREE_OFFSET, defaultCurve(0.0, 1.0, 0.0, 0.0, 0.0));
        params.setCurve(CLASSIC_TREE_DENSITY, defaultCurve(0.0, 1.0, 0.0, 0.2, 0.1));
        // Above its own range, and stored so.
        params.setCurve(CLASSIC_TREE_SPIN, CurveParam(0.0, PI, 3.8832221, 3.8832221, "id"));
        params.setCurve(CLASSIC_TREE_BRANCH_ANGLE, defaultCurve(0.0, 1.0, 0.4, 0.4, 0.4));
        params.setCurve(CLASSIC_TREE_BRANCH_VALUE3, defaultCurve(0.0, 1.0, 0.5, 0.5, 0.1));
        params.setCurve(CLASSIC_TREE_BRANCH_VALUE, defaultCurve(0.0, 1.0, 0.8, 0.8, 0.3));
        params.setCurve(CLASSIC_TREE_BRANCH_SCALE, defaultCurve(0.0, 2.0, 1.0, 1.0, 1.0));
        params.setInt(CLASSIC_TREE_ARRANGEMENT, 0);
        params.setCurve(CLASSIC_TREE_UP_TROPISM, defaultCurve(0.0, 1.0, 0.0, 0.0, 0.0));
        params.setCurve(CLASSIC_TREE_DOWN_TROPISM, defaultCurve(0.0, 1.0, 0.0, 0.0, 0.0));
        // Mode 6 lies above the tests for modes up to 5, so by default there is no half turn in
        // placeInWorld and the third link value is read at the unstretched position.
        params.setInt(CLASSIC_TREE_NODE_MODE, 6);
        return true;
    });
}

std::string ClassicTree::type() const { return "ClassicTree"; }

bool ClassicTree::makesMesh(const ParameterSet&) const { return true; }

bool ClassicTree::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                   unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_OBJECT, LINK_NODES, LINK_TIP});
}

// Answers the bits of the link types produced, or 0 when a curve is missing, the growth is too
// small, the sweep fails or memory runs out.
int ClassicTree::evaluate(const ParameterSet& params, OGeomStream& stream, int mask,
                          std::vector<LinkSegment>& segments, double) {
    return unlessOutOfMemory(0, [&] {
        TreeInputs in;
        if (!readInputs(params, in)) return 0;
        if (!checkSwitch(static_cast<unsigned int>(params.getInt(CONTEXT_LINK_INDEX)))) return 0;
        const Arrangement arrangement = arrange(in);
        const double growth = in.linkValue * in.growthFactor;
        // The growth is later a divisor, so values near zero stop here; the negated comparison
        // rejects NaN as well.
        if (!(growth >= 1e-8)) return 0;

        Trunk trunk = buildTrunk(in, shape, arrangement.spin);
        placeInWorld(params, in, growth, trunk.frames);
        // Pruning must follow the placement, which gives the frames their final positions, and
        // precede the sweep, so that surface and links end at the same frame.
        pruneTrunk(params, trunk.frames);
        if (!sweepLinkedProfile(params, in.modelScale, stream, trunk.frames, *in.thickness, growth, in.linkValue2,
                                in.closeTip, *in.profileScale))
            return 0;

        // Collecting the segments here keeps the caller's list unchanged if memory runs out while
        // links are being built.
        std::vector<LinkSegment> produced;
        int result = 0;
        if (mask & LINK_NODES) {
            appendSegment(produced, LINK_NODES, false, branchLinks(in, trunk, arrangement, growth));
            // The bit is set even when no node lies below the growth and the link list is empty.
            result |= LINK_NODES;
        }
        // A trunk without frames has no tip to place anything at.
        if ((mask & LINK_TIP) && !trunk.frames.empty()) {
            appendSegment(produced, LINK_TIP, false, {tipLink(in, trunk, growth)});
            result |= LINK_TIP;
        }
        if (mask & LINK_STANDARD) {
            appendSegment(produced, LINK_STANDARD, false, {standardLink()});
            result |= LINK_STANDARD;
        }
        commitSegments(segments, produced);
        return result;
    });
}

std::vector<double> ClassicTree::getNodeParameters(const CurveParam& density, double count, unsigned short mode,
                                                   double divisor) {
    return treeNodePositions(density, count, mode, divisor);
}

ClassicSpline ClassicTree::createTreeSpline(const std::vector<double>& nodes, double sampleTotal,
                                            double straightLength, unsigned short mode, double samplesPerNode,
                                            const CurveParam& offset, const CurveParam& bend,
                                            const ClassicSpline& shape, const CurveParam& spin,
                                            TreeStations& stations, double& trunkLength, double divisor) {
    // The sy:: prefix is needed: inside the class the bare name finds this member, which would
    // call itself without end.
    return sy::createTreeSpline(nodes, sampleTotal, straightLength, mode, samplesPerNode, offset, bend, shape, spin,
                                stations, trunkLength, divisor);
}

// buildTrunk calls the free function with the straight length as stepFactor, the growth factor as
// lengthFactor and the third link value as scale.
FrameList ClassicTree::evaluateTreeSpline(double stepFactor, double lengthFactor, unsigned short mode,
                                          const ClassicSpline& trunk, const TreeStations& stations,
                                          double trunkLength, const ClassicSpline& shape, double scale) {
    return sy::evaluateTreeSpline(stepFactor, lengthFactor, mode, trunk, stations, trunkLength, shape, scale);
}

bool ClassicTree::applyClassicTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames,
                                       const mt::Matrix& world, double length, double strength) {
    return sy::applyClassicTropisms(up, down, frames, world, length, strength);
}

// Unlike applyClassicTropisms, this takes no strength; evaluate bends its trunk through the
// classic variant.
bool ClassicTree::applyTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames,
                                const mt::Matrix& world, double length) {
    return sy::applyTropisms(up, down, frames, world, length);
}

}  // namespace sy
