#pragma once
// sy::SylSceneLoader: the builder of the mesh import. Reading a scene file through it fills a
// scene graph: every create hook makes one sy::Node holding one core component (or, for splines
// and circles, a spline of its own) and registers it under a unique name; insertUnder links the
// registered nodes below each other or below the graph's root; addMaterial records each object's
// material. The graph is the caller's and must outlive the builder. Nodes pass to the tree when
// they are inserted; the builder deletes, when it is destroyed, the nodes it registered that never
// got a parent, which nothing else could reach.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/scene/sceneGraph.h"
#include "core/scene/sylLoader.h"

namespace sy {

class SylSceneLoader : public SylLoader {
public:
    // Lent: the graph is filled, never owned.
    explicit SylSceneLoader(SceneGraph& graph);
    // Deletes the registered nodes that have no parent.
    ~SylSceneLoader() override;
    SylSceneLoader(const SylSceneLoader&) = delete;
    SylSceneLoader& operator=(const SylSceneLoader&) = delete;

    // Runs the scene loading driver on the file into the graph.
    bool sceneLoad(const ParameterSet& settings, const std::string& path);

    // A scene graph has no time line and no background: true, nothing stored.
    bool setNFrames(int frames) override;
    bool setBackgroundColor(const mt::Color& color) override;
    // The registered object takes the material index; the first record of an index is kept, and
    // the graph receives a material of the record's name and texture offset and scale. The two
    // vectors are not used. False, nothing changed, for an unregistered name.
    bool addMaterial(const std::string& name, const SylMaterial& material, const mt::Vector& textureScale,
                     const mt::Vector& textureOffset, int materialIndex) override;
    // Links the registered child below the registered parent, or at the root for an empty parent;
    // a child linked at the root leaves the registry. Refused (false) when either is unknown and
    // when the link would make the child its own ancestor.
    bool insertUnder(const std::string& child, const std::string& parent) override;

    // Answer the name they were given and make nothing.
    std::string createMesh(const std::string& name, bool hide, const mt::Matrix& matrix, const IMesh& mesh,
                           bool smooth) override;
    std::string createArc(const std::string& name, double a, double b, double c, double d) override;

    // Spline nodes: no component, a spline of their own. Flag, type and subdivision are not used.
    using SylLoader::createSpline;
    std::string createSpline(const std::string& name, bool bake, const mt::Matrix& matrix, ImportSplineType type,
                             unsigned subdivision, const Spline& spline) override;
    std::string createCircle(const std::string& name, const mt::Matrix& matrix, double radius,
                             int segments) override;

    // The primitive solids; every count is capped (sy::saturatedCount), sizes are stored as given.
    std::string createBox(const std::string& name, const mt::Matrix& matrix, double size, int subdivision) override;
    std::string createCone(const std::string& name, const mt::Matrix& matrix, double height, double radius,
                           int segments, int rings, int caps) override;
    std::string createCylinder(const std::string& name, const mt::Matrix& matrix, double radius, double height,
                               int segments) override;
    std::string createSphere(const std::string& name, const mt::Matrix& matrix, double radius,
                             int segments) override;
    std::string createPlane(const std::string& name, const mt::Matrix& matrix, int orientation, double size,
                            int subdivision) override;
    std::string createDisk(const std::string& name, const mt::Matrix& matrix, double radius, int segments) override;
    std::string createAttractorPrim(const std::string& name, const mt::Matrix& matrix, double a, double b,
                                    int mode) override;
    // Placement is ignored: the node stays at its parent's origin.
    std::string createVariation(const std::string& name, int mode, int seed, int index) override;

    // The classic components; tree, leaf, horn and revo attach their profile as first child (a
    // plain placeholder named name + "_Undefined" when there is none).
    std::string createClassicSimple(const ComponentParams& params) override;
    std::string createClassicPruning(const ComponentParams& params, int method) override;
    std::string createClassicAttractor(const ComponentParams& params) override;
    std::string createClassicSimpleAttractor(const ComponentParams& params, double a, double b, int mode) override;
    std::string createClassicHyperpatch(const ComponentParams& params,
                                        const std::vector<mt::Point>& patchPoints) override;
    std::string createClassicRevo(const ComponentParams& params, const std::string& profile,
                                  const std::vector<mt::Point>& points, const CurveParam& c1) override;
    std::string createClassicHydra(const ComponentParams& params, double n1, double n2, const CurveParam& c1,
                                   const CurveParam& c2, const CurveParam& c3, const CurveParam& c4) override;
    std::string createClassicWreath(const ComponentParams& params, double n1, double n2) override;
    std::string createClassicPhiball(const ComponentParams& params, double n1, double n2, double n3, double n4,
                                     const CurveParam& c1, const CurveParam& c2, const CurveParam& c3,
                                     const CurveParam& c4) override;
    std::string createClassicHorn(const ComponentParams& params, const std::string& profile, double n1, double n2,
                                  double n3, double n4, bool f1, bool f2, const ClassicSpline& spine,
                                  const CurveParam& c1, const CurveParam& c2, const CurveParam& c3,
                                  const CurveParam& c4, const CurveParam& c5, const CurveParam& c6,
                                  const CurveParam& c7, const CurveParam& c8, const CurveParam& c9,
                                  const CurveParam& c10, const CurveParam& c11, const CurveParam& c12,
                                  bool f3) override;
    std::string createClassicLeaf(const ComponentParams& params, const std::string& profile, bool f1, double n1,
                                  double n2, double n3, bool f2, const ClassicSpline& spine, const CurveParam& c1,
                                  const CurveParam& c2, const CurveParam& c3, const CurveParam& c4,
                                  const CurveParam& c5, const CurveParam& c6, const CurveParam& c7,
                                  const CurveParam& c8, const CurveParam& c9, const CurveParam& c10,
                                  const CurveParam& c11, const CurveParam& c12, const CurveParam& c13) override;
    std::string createClassicTree(const ComponentParams& params, const std::string& profile, double n1, double n2,
                                  double n3, double n4, bool f1, double n5, const CurveParam& c1,
                                  const CurveParam& c2, double n6, const CurveParam& c3, const CurveParam& c4,
                                  const CurveParam& c5, const CurveParam& c6, const CurveParam& c7,
                                  const CurveParam& c8, const CurveParam& c9, std::uint16_t k1,
                                  const CurveParam& c10, const CurveParam& c11, std::uint16_t k2,
                                  const ClassicSpline& spine, const CurveParam& c12, bool f2) override;

    // Enters the node under the name, or under name_2, name_3, ... when that is taken; answers
    // the name used. Taken: the builder keeps the node until it is linked.
    std::string registerNode(const std::string& name, Node* node);

    // Registered name to node, not owned; a node linked at the root leaves it.
    std::map<std::string, Node*> nodes;
    // Material index to the first record imported for it.
    std::map<int, SylMaterial> materialRecords;
    SceneGraph& graph;

private:
    // A new node named and placed (parent-to-object the inverse of matrix), without component;
    // null when memory runs out.
    static Node* makeNode(const std::string& name, const mt::Matrix& matrix);
    // Gives the node its component, or deletes the node when there is none; false then.
    static bool equip(Node* node, Simple* component);
    // A classic node: named, hidden and placed from the record, the component set, the common
    // three parameters written. Null (nothing leaked) when memory runs out.
    static Node* makeClassicNode(const ComponentParams& params, Simple* component);
    // The attractor values of the record.
    static void writeAttractor(Node& node, const ComponentParams& params);
    // Links the profile (or a placeholder made for it) as the first child of the registered node.
    void attachProfile(const ComponentParams& params, const std::string& registered, const std::string& profile);
};

}  // namespace sy
