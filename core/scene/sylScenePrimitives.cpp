// The scene builder's hooks for the primitive solids, the attractor marker, the variation and the
// spline nodes: one node each, its component's defaults overwritten by the hook's values.
#include <memory>
#include <new>

#include "core/components/attractorPrim.h"
#include "core/components/box.h"
#include "core/components/disk.h"
#include "core/components/plane.h"
#include "core/components/solidCone.h"
#include "core/components/solidCylinder.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/components/variation.h"
#include "core/foundation/message.h"
#include "core/foundation/saturate.h"
#include "core/foundation/splineData.h"
#include "core/scene/sylSceneLoader.h"

namespace sy {

namespace {

// Counts come from scene files: far beyond any solid, they are capped, and negative ones are 0.
// Reckoned in double, so an offset added to a count cannot overflow.
int solidCount(double count, const char* what) { return saturatedCount(count, SOLID_SEGMENTS_LIMIT, what); }

}  // namespace

// Nothing is registered here, so a later insertUnder with the answered name finds no node and
// returns false, unless another hook has registered a node under that same name.
std::string SylSceneLoader::createMesh(const std::string& name, bool, const mt::Matrix&, const IMesh&, bool) {
    msg.debug("createMesh");
    return name;
}

std::string SylSceneLoader::createArc(const std::string& name, double, double, double, double) {
    msg.debug("createArc");
    return name;
}

std::string SylSceneLoader::createSphere(const std::string& name, const mt::Matrix& matrix, double radius,
                                         int segments) {
    msg.debug("createSphere");
    Node* node = makeNode(name, matrix);
    // makeNode is tested first, so equip never gets a null node. When equip answers false it has
    // already deleted the node, so the pointer must not be used or deleted again. The empty answer
    // means failure and must not be passed on as a parent name: insertUnder reads an empty parent
    // as the root.
    if (!node || !equip(node, new (std::nothrow) Sphere)) return std::string();
    // The two directions get different offsets: 16 segments become 20 here and 18 below. The
    // offset is added before negatives are cut to 0, so -3 still gives 1 here but 0 below.
    node->params.setInt(SOLID_SEGMENTS_U, solidCount(segments + 4.0, "sphere segments"));
    node->params.setInt(SOLID_SEGMENTS_V, solidCount(segments + 2.0, "sphere segments"));
    node->params.setFloat(SPHERE_RADIUS, radius);
    // Callers must go on with the answered name, not the one they passed: a second "ball" is
    // registered as "ball_2", and insertUnder and addMaterial look nodes up by that key. The node
    // itself keeps the plain name makeNode gave it.
    return registerNode(name, node);
}

std::string SylSceneLoader::createCylinder(const std::string& name, const mt::Matrix& matrix, double radius,
                                           double height, int segments) {
    msg.debug("createCylinder");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) SolidCylinder)) return std::string();
    // One count serves both directions: 24 gives 24 by 24, and -5 gives 0 by 0.
    const int count = solidCount(segments, "cylinder segments");
    node->params.setInt(SOLID_SEGMENTS_U, count);
    node->params.setInt(SOLID_SEGMENTS_V, count);
    node->params.setFloat(CYLINDER_RADIUS, radius);
    node->params.setFloat(CYLINDER_HEIGHT, height);
    return registerNode(name, node);
}

std::string SylSceneLoader::createBox(const std::string& name, const mt::Matrix& matrix, double size,
                                      int subdivision) {
    msg.debug("createBox");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) Box)) return std::string();
    node->params.setInt(BOX_SEGMENTS, solidCount(subdivision, "box subdivisions"));
    // A single edge length fills all three axes, so 2 gives (2, 2, 2); a box with unequal sides
    // can only come from the scale in the matrix.
    node->params.setVector(BOX_SIZE, mt::Vector{size, size, size});
    return registerNode(name, node);
}

// Height before radius, the reverse of the cylinder; the third count is not used.
std::string SylSceneLoader::createCone(const std::string& name, const mt::Matrix& matrix, double height,
                                       double radius, int segments, int rings, int) {
    msg.debug("createCone");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) SolidCone)) return std::string();
    // Segments and rings are limited separately, so a bad value in one leaves the other as it is:
    // 32 and -1 give 32 by 0.
    node->params.setInt(SOLID_SEGMENTS_U, solidCount(segments, "cone segments"));
    node->params.setInt(SOLID_SEGMENTS_V, solidCount(rings, "cone segments"));
    node->params.setFloat(CONE_RADIUS, radius);
    node->params.setFloat(CONE_HEIGHT, height);
    return registerNode(name, node);
}

// The first number is the orientation code, the second the grid count along both edges.
std::string SylSceneLoader::createPlane(const std::string& name, const mt::Matrix& matrix, int orientation,
                                        double size, int subdivision) {
    msg.debug("createPlane");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) Plane)) return std::string();
    const int count = solidCount(subdivision, "plane subdivisions");
    node->params.setInt(SOLID_SEGMENTS_U, count);
    node->params.setInt(SOLID_SEGMENTS_V, count);
    node->params.setFloat(PLANE_SIZE, size);
    // A code and not a count, so it bypasses solidCount, which would turn a negative value into 0.
    node->params.setInt(PLANE_ORIENTATION, orientation);
    return registerNode(name, node);
}

// The disk draws nothing; its radius is not used.
std::string SylSceneLoader::createDisk(const std::string& name, const mt::Matrix& matrix, double, int segments) {
    msg.debug("createDisk");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) Disk)) return std::string();
    const int count = solidCount(segments, "disk segments");
    node->params.setInt(SOLID_SEGMENTS_U, count);
    node->params.setInt(SOLID_SEGMENTS_V, count);
    return registerNode(name, node);
}

std::string SylSceneLoader::createAttractorPrim(const std::string& name, const mt::Matrix& matrix, double a,
                                                double b, int mode) {
    msg.debug("createAttractorPrim");
    Node* node = makeNode(name, matrix);
    if (!node || !equip(node, new (std::nothrow) AttractorPrim)) return std::string();
    node->params.setFloat(ATTRACTOR_VALUE, a);
    node->params.setFloat(ATTRACTOR_VALUE2, b);
    node->params.setInt(ATTRACTOR_KIND, mode);
    return registerNode(name, node);
}

std::string SylSceneLoader::createVariation(const std::string& name, int mode, int seed, int index) {
    msg.debug("createVariation");
    // The hook receives no placement, so a default matrix takes its place and goes through the
    // same inversion in makeNode.
    Node* node = makeNode(name, mt::Matrix());
    if (!node) return std::string();
    node->setHide(false);
    // The node holds the variation through its Simple part.
    Variation* variation = new (std::nothrow) Variation;
    // A null Variation pointer stays null when converted to its Simple base, so equip still
    // recognises a failed allocation and deletes the node.
    if (!equip(node, variation)) return std::string();
    node->params.setInt(VARIATION_MODE, mode);
    node->params.setInt(VARIATION_SEED, seed);
    node->params.setInt(VARIATION_MATCH_INDEX, index);
    return registerNode(name, node);
}

std::string SylSceneLoader::createCircle(const std::string& name, const mt::Matrix& matrix, double radius,
                                         int segments) {
    msg.debug("createCircle");
    Node* node = makeNode(name, matrix);
    if (!node) return std::string();
    std::unique_ptr<SplineData> circle(new (std::nothrow) SplineData);
    // The null test has to come before the call on the spline. solidCount cuts negatives to 0
    // before the cast; a bare cast would turn -1 into a huge unsigned count.
    if (!circle || !circle->circle(radius, static_cast<unsigned>(solidCount(segments, "circle segments")))) {
        // Without a component equip is not involved, so the node is deleted by hand. It is not
        // registered yet, so the destructor would not find it; the unique_ptr frees the spline.
        delete node;
        return std::string();
    }
    node->spline = std::move(circle);
    return registerNode(name, node);
}

std::string SylSceneLoader::createSpline(const std::string& name, bool, const mt::Matrix& matrix, ImportSplineType,
                                         unsigned, const Spline& spline) {
    msg.debug("createSpline");
    Node* node = makeNode(name, matrix);
    if (!node) return std::string();
    std::unique_ptr<SplineData> copy(new (std::nothrow) SplineData);
    // A failed copy is handled like a failed allocation: the node goes and the registry stays
    // unchanged.
    if (!copy || !copy->copyFrom(spline)) {
        delete node;
        return std::string();
    }
    node->spline = std::move(copy);
    // Registering comes last, so the registry only receives nodes whose spline is already in
    // place.
    return registerNode(name, node);
}

}  // namespace sy
