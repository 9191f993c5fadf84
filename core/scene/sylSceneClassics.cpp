// The scene builder's hooks for the classic component models: one node each, named, hidden and
// placed from the object's record, with the model's defaults overwritten by the hook's values.
// Tree, leaf, horn and revo take their profile as first child.
#include <cmath>
#include <memory>
#include <new>
#include <sstream>

#include "core/classic/classicHorn.h"
#include "core/classic/classicHydra.h"
#include "core/classic/classicHyperpatch.h"
#include "core/classic/classicLeaf.h"
#include "core/classic/classicPhiball.h"
#include "core/classic/classicPrune.h"
#include "core/classic/classicRevo.h"
#include "core/classic/classicSimple.h"
#include "core/classic/classicTree.h"
#include "core/classic/classicWreath.h"
#include "core/components/attractor.h"
#include "core/components/solidIds.h"
#include "core/foundation/message.h"
#include "core/foundation/saturate.h"
#include "core/scene/sceneValues.h"
#include "core/scene/sylSceneLoader.h"

namespace sy {

namespace {

const char* const SUFFIX_UNDEFINED = "_Undefined";

// A count the classic models take as a double: within [0, SCENE_COUNT_LIMIT], NaN and negative
// values 0, fractions kept (some models use them whole).
double classicCount(double count, const char* what) {
    // Written as a negated test because every comparison with NaN is false: count < 0.0 would let
    // NaN through to the model.
    if (!(count >= 0.0)) return 0.0;
    // The test is strict, so 100000 itself passes unchanged, as does 2.5, while 250000 or infinity
    // goes to saturatedCount together with the label of the count.
    if (count > SCENE_COUNT_LIMIT)
        return saturatedCount(count, static_cast<int>(SCENE_COUNT_LIMIT), what);
    return count;
}

// The leaf's segment length and closed tip are fixed.
constexpr double LEAF_LENGTH = 0.05;

// Text for debug messages only. The stream's default precision keeps six significant digits, so 12
// reads "12" and 1234567 reads "1.23457e+06".
std::string formatted(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Writes the curves to consecutive ids, the first curve to first, the next to first + 1 and so on.
// The order in the braces is therefore the whole mapping: it must match the order of the model's
// ids, and a curve put in the middle shifts all that follow it. The pointers are used only during
// the call.
void writeCurves(ParameterSetData& params, long first, std::initializer_list<const CurveParam*> curves) {
    long id = first;
    for (const CurveParam* curve : curves) params.setCurve(id++, *curve);
}

}  // namespace

// The common start of the classic hooks: a node with the record's name, matrix, visibility and
// photo settings, carrying the given component. It takes over the component from the caller,
// whether it succeeds or not, and returns null when no node could be made or equipped. The node is
// not registered yet; each hook first writes its own values and then calls registerNode.
Node* SylSceneLoader::makeClassicNode(const ComponentParams& params, Simple* component) {
    Node* node = makeNode(params.name, params.matrix);
    if (!node) {
        // Without a node nothing else holds the component, so it is freed here; deleting a null
        // pointer does no harm.
        delete component;
        return nullptr;
    }
    node->setHide(params.hide);
    // From this call on the component is no longer deleted here, so its cleanup after a failure
    // rests with equip. Hooks that kept their own pointer to the component write through it once
    // they get a node, so equip has to answer false for a null component.
    if (!equip(node, component)) return nullptr;
    // The signed 16-bit values are stored as their unsigned patterns: 1 stays 1, but -1 is stored
    // as 65535. Code that reads these two parameters meets the unsigned number.
    node->params.setInt(CLASSIC_TROPISM_AXIS, static_cast<std::uint16_t>(params.photoAxis));
    node->params.setInt(CLASSIC_TROPISM_MODE, static_cast<std::uint16_t>(params.photoMode));
    node->params.setFloat(CLASSIC_TROPISM_STRENGTH, params.photoStrength);
    return node;
}

// Copies the record's attractor settings into the same three parameters that
// createClassicSimpleAttractor fills from its arguments. The centre goes to ATTRACTOR_VALUE and
// the strength to ATTRACTOR_VALUE2; both are doubles, so exchanging them would still compile.
void SylSceneLoader::writeAttractor(Node& node, const ComponentParams& params) {
    node.params.setFloat(ATTRACTOR_VALUE, params.attractorCenter);
    node.params.setFloat(ATTRACTOR_VALUE2, params.attractorStrength);
    node.params.setInt(ATTRACTOR_KIND, params.attractorMode);
}

// Gives a model its profile child, or a plain classic object in its place when profile is empty,
// so that the child is there either way. Call it after registerNode, because the link is made by
// names, and before anything else is linked below the object, because the profile is to be the
// first child. The registered name must not be empty: insertUnder takes an empty parent as the top
// level of the scene.
void SylSceneLoader::attachProfile(const ComponentParams& params, const std::string& registered,
                                   const std::string& profile) {
    if (!profile.empty()) {
        insertUnder(profile, registered);
        return;
    }
    // Named from the requested name, not the registered one.
    const std::string placeholder = createClassicSimple(systemParams(params.name + SUFFIX_UNDEFINED));
    // The link uses the name createClassicSimple answered, not the one asked for. An object
    // requested as "Stem" asks for "Stem_Undefined", and two objects requested under one name ask
    // for the same placeholder name.
    insertUnder(placeholder, registered);
}

// Adds nothing to what makeClassicNode sets. Besides serving as a hook, it makes the placeholders
// of attachProfile, which pass a record from systemParams. As in the other hooks, an empty answer
// means that no node was made.
std::string SylSceneLoader::createClassicSimple(const ComponentParams& params) {
    msg.debug("createClassicSimple(" + params.name + ")");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicSimple);
    return node ? registerNode(params.name, node) : std::string();
}

// The method is not used.
std::string SylSceneLoader::createClassicPruning(const ComponentParams& params, int) {
    msg.debug("createClassicPruning(" + params.name + ")");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicPrune);
    return node ? registerNode(params.name, node) : std::string();
}

// Writes no attractor values, not even those in params; the node gets only the common settings of
// makeClassicNode.
std::string SylSceneLoader::createClassicAttractor(const ComponentParams& params) {
    msg.debug("createClassicAttractor(" + params.name + ")");
    Node* node = makeClassicNode(params, new (std::nothrow) Attractor);
    return node ? registerNode(params.name, node) : std::string();
}

// The attractor values come from a, b and mode here; the attractor fields of params are not read.
std::string SylSceneLoader::createClassicSimpleAttractor(const ComponentParams& params, double a, double b,
                                                         int mode) {
    msg.debug("createClassicSimpleAttractor(" + params.name + ")");
    Node* node = makeClassicNode(params, new (std::nothrow) Attractor);
    if (!node) return std::string();
    node->params.setFloat(ATTRACTOR_VALUE, a);
    node->params.setFloat(ATTRACTOR_VALUE2, b);
    node->params.setInt(ATTRACTOR_KIND, mode);
    return registerNode(params.name, node);
}

std::string SylSceneLoader::createClassicHyperpatch(const ComponentParams& params,
                                                    const std::vector<mt::Point>& patchPoints) {
    msg.debug("createClassicHyperpatch");
    ClassicHyperpatch* patch = new (std::nothrow) ClassicHyperpatch;
    Node* node = makeClassicNode(params, patch);
    if (!node) return std::string();
    // The points are kept in the component rather than in the node's parameters, which is why the
    // hook holds on to its own pointer. It is used only after the null test on the node.
    patch->patchPoints = patchPoints;
    return registerNode(params.name, node);
}

std::string SylSceneLoader::createClassicRevo(const ComponentParams& params, const std::string& profile,
                                              const std::vector<mt::Point>& points, const CurveParam& c1) {
    msg.debug("createClassicRevo");
    ClassicRevo* revo = new (std::nothrow) ClassicRevo;
    Node* node = makeClassicNode(params, revo);
    if (!node) return std::string();
    revo->profilePoints = points;
    node->params.setCurve(CLASSIC_PROFILE_SCALE, c1);
    writeAttractor(*node, params);
    // The node is registered once its own values are complete, and the name this gives is both the
    // parent for the profile and the answer of the hook.
    const std::string registered = registerNode(params.name, node);
    attachProfile(params, registered, profile);
    return registered;
}

std::string SylSceneLoader::createClassicHydra(const ComponentParams& params, double n1, double n2,
                                               const CurveParam& c1, const CurveParam& c2, const CurveParam& c3,
                                               const CurveParam& c4) {
    msg.debug("createClassicHydra");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicHydra);
    if (!node) return std::string();
    node->params.setFloat(CLASSIC_SCALE, n1);
    // Only the count is bounded; the scale n1 is written as it comes.
    node->params.setFloat(CLASSIC_HYDRA_COUNT, classicCount(n2, "hydra arms"));
    // The four curves fill the four ids that begin at CLASSIC_HYDRA_TURN_BEFORE, c1 first.
    writeCurves(node->params, CLASSIC_HYDRA_TURN_BEFORE, {&c1, &c2, &c3, &c4});
    writeAttractor(*node, params);
    return registerNode(params.name, node);
}

std::string SylSceneLoader::createClassicWreath(const ComponentParams& params, double n1, double n2) {
    msg.debug("createClassicWreath");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicWreath);
    if (!node) return std::string();
    // Here n1 is the count, whereas in the hydra and phiball hooks n1 is the scale and n2 the
    // count. This hook writes no CLASSIC_SCALE.
    node->params.setFloat(CLASSIC_WREATH_COUNT, classicCount(n1, "wreath arms"));
    node->params.setFloat(CLASSIC_WREATH_RADIUS, n2);
    writeAttractor(*node, params);
    return registerNode(params.name, node);
}

std::string SylSceneLoader::createClassicPhiball(const ComponentParams& params, double n1, double n2, double n3,
                                                 double n4, const CurveParam& c1, const CurveParam& c2,
                                                 const CurveParam& c3, const CurveParam& c4) {
    msg.debug("createClassicPhiball");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicPhiball);
    if (!node) return std::string();
    // The four numbers are scale, count, radius and weight in this order. All are doubles, so a
    // caller that exchanges two of them gets no complaint from the compiler.
    node->params.setFloat(CLASSIC_SCALE, n1);
    node->params.setFloat(CLASSIC_PHIBALL_COUNT, classicCount(n2, "phiball elements"));
    node->params.setFloat(CLASSIC_PHIBALL_RADIUS, n3);
    node->params.setFloat(CLASSIC_PHIBALL_WEIGHT, n4);
    writeCurves(node->params, CLASSIC_PHIBALL_DIVERGENCE, {&c1, &c2, &c3, &c4});
    writeAttractor(*node, params);
    return registerNode(params.name, node);
}

// f3 is not used.
std::string SylSceneLoader::createClassicHorn(const ComponentParams& params, const std::string& profile, double n1,
                                              double n2, double n3, double n4, bool f1, bool f2,
                                              const ClassicSpline& spine, const CurveParam& c1, const CurveParam& c2,
                                              const CurveParam& c3, const CurveParam& c4, const CurveParam& c5,
                                              const CurveParam& c6, const CurveParam& c7, const CurveParam& c8,
                                              const CurveParam& c9, const CurveParam& c10, const CurveParam& c11,
                                              const CurveParam& c12, bool) {
    msg.debug("createClassicHorn");
    ClassicHorn* horn = new (std::nothrow) ClassicHorn;
    Node* node = makeClassicNode(params, horn);
    if (!node) return std::string();
    // The spine is held by the component, not by the parameters, so it needs the typed pointer.
    horn->spine = spine;
    node->params.setFloat(CLASSIC_SCALE, n1);
    node->params.setFloat(CLASSIC_HORN_COUNT, classicCount(n2, "horn segments"));
    // createHornComponent passes moveScale as n3 and the component's length as n4, so it is the
    // length from the file that ends up in CLASSIC_HORN_Z_FACTOR.
    node->params.setFloat(CLASSIC_HORN_LENGTH, n3);
    node->params.setFloat(CLASSIC_HORN_Z_FACTOR, n4);
    node->params.setBool(CLASSIC_HORN_CLOSE_TIP, f1);
    node->params.setBool(CLASSIC_HORN_WHOLE_LENGTH, f2);
    // Eleven curves take the ids from CLASSIC_HORN_THICKNESS to CLASSIC_HORN_THICKNESS + 10. The
    // twelfth is written by itself below, to the profile scale id that revo, leaf and tree use
    // too.
    writeCurves(node->params, CLASSIC_HORN_THICKNESS, {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9, &c10, &c11});
    node->params.setCurve(CLASSIC_PROFILE_SCALE, c12);
    writeAttractor(*node, params);
    const std::string registered = registerNode(params.name, node);
    attachProfile(params, registered, profile);
    return registered;
}

// f1 and the spine are not used; the length factor and the open tip are fixed.
std::string SylSceneLoader::createClassicLeaf(const ComponentParams& params, const std::string& profile, bool,
                                              double n1, double n2, double n3, bool f2, const ClassicSpline&,
                                              const CurveParam& c1, const CurveParam& c2, const CurveParam& c3,
                                              const CurveParam& c4, const CurveParam& c5, const CurveParam& c6,
                                              const CurveParam& c7, const CurveParam& c8, const CurveParam& c9,
                                              const CurveParam& c10, const CurveParam& c11, const CurveParam& c12,
                                              const CurveParam& c13) {
    msg.debug("createClassicLeaf");
    Node* node = makeClassicNode(params, new (std::nothrow) ClassicLeaf);
    if (!node) return std::string();
    node->params.setFloat(CLASSIC_SCALE, n1);
    node->params.setFloat(CLASSIC_HORN_COUNT, classicCount(n2, "leaf segments"));
    // The leaf is set up through the horn's ids, but its length is the constant above. The
    // component's length arrives as n3 and goes to the Z factor, as it does for the horn.
    node->params.setFloat(CLASSIC_HORN_LENGTH, LEAF_LENGTH);
    node->params.setFloat(CLASSIC_HORN_Z_FACTOR, n3);
    node->params.setBool(CLASSIC_HORN_CLOSE_TIP, false);
    node->params.setBool(CLASSIC_HORN_WHOLE_LENGTH, f2);
    // One curve fewer than for the horn: the first ten have the same places, while c11 and c12,
    // made from phototropism and gravitropism in createLeafComponent, go to ids of the leaf's own.
    // Extending this run to c11 would write it to the horn's eleventh id instead.
    writeCurves(node->params, CLASSIC_HORN_THICKNESS, {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9, &c10});
    node->params.setCurve(CLASSIC_LEAF_UP, c11);
    node->params.setCurve(CLASSIC_LEAF_DOWN, c12);
    node->params.setCurve(CLASSIC_PROFILE_SCALE, c13);
    const std::string registered = registerNode(params.name, node);
    attachProfile(params, registered, profile);
    return registered;
}

// f2 is not used.
std::string SylSceneLoader::createClassicTree(const ComponentParams& params, const std::string& profile, double n1,
                                              double n2, double n3, double n4, bool f1, double n5,
                                              const CurveParam& c1, const CurveParam& c2, double n6,
                                              const CurveParam& c3, const CurveParam& c4, const CurveParam& c5,
                                              const CurveParam& c6, const CurveParam& c7, const CurveParam& c8,
                                              const CurveParam& c9, std::uint16_t k1, const CurveParam& c10,
                                              const CurveParam& c11, std::uint16_t k2, const ClassicSpline& spine,
                                              const CurveParam& c12, bool) {
    msg.debug("createClassicTree " + formatted(n2));
    ClassicTree* tree = new (std::nothrow) ClassicTree;
    Node* node = makeClassicNode(params, tree);
    if (!node) return std::string();
    // Set through the typed pointer, since the spline belongs to the component and has no
    // parameter id.
    tree->shape = spine;
    node->params.setFloat(CLASSIC_SCALE, n1);
    // Three of the tree's numbers are counts, n2, n5 and n6, and each is bounded separately under
    // its own label. The length n3 and the growth n4 pass unbounded.
    node->params.setFloat(CLASSIC_TREE_SAMPLES, classicCount(n2, "tree samples"));
    node->params.setFloat(CLASSIC_TREE_LENGTH, n3);
    node->params.setFloat(CLASSIC_TREE_GROWTH, n4);
    node->params.setBool(CLASSIC_TREE_CLOSE_TIP, f1);
    node->params.setFloat(CLASSIC_TREE_NODE_COUNT, classicCount(n5, "tree nodes"));
    node->params.setCurve(CLASSIC_TREE_THICKNESS, c1);
    node->params.setCurve(CLASSIC_TREE_BEND, c2);
    node->params.setFloat(CLASSIC_TREE_NODE_SAMPLES, classicCount(n6, "tree node samples"));
    // Seven curves fill the ids from CLASSIC_TREE_OFFSET on, so c9 lands at CLASSIC_TREE_OFFSET +
    // 6. The curves c1, c2, c10, c11 and c12 stay outside this run and are written under ids of
    // their own.
    writeCurves(node->params, CLASSIC_TREE_OFFSET, {&c3, &c4, &c5, &c6, &c7, &c8, &c9});
    // createTreeComponent keeps only the low 16 bits of the file's pairs value, so -1 arrives here
    // as 65535.
    node->params.setInt(CLASSIC_TREE_ARRANGEMENT, k1);
    node->params.setCurve(CLASSIC_TREE_UP_TROPISM, c10);
    node->params.setCurve(CLASSIC_TREE_DOWN_TROPISM, c11);
    // The value createTreeComponent passes as k2 is the component's version, the same number by
    // which it chooses the tree's turn about z.
    node->params.setInt(CLASSIC_TREE_NODE_MODE, k2);
    node->params.setCurve(CLASSIC_PROFILE_SCALE, c12);
    const std::string registered = registerNode(params.name, node);
    attachProfile(params, registered, profile);
    return registered;
}

}  // namespace sy
