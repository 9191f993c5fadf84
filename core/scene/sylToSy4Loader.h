#pragma once
// sy::SylToSy4Loader: the converting builder of the object import. Every classic hook turns its
// classic component into objects of the current generation (nulls, Branches, Phyllotaxis and Hydra
// arrangements, Tropisms, curvature splines, lattice deformers, splines and meshes), made through
// the creation hooks added here. Those, like the primitive, material and link hooks of the base,
// are left to a host subclass; the conversions call only hooks, through the virtual table, so they
// run unchanged under any subclass. The builder owns nothing it makes.

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/baseNode.h"
#include "core/scene/sceneGraph.h"
#include "core/scene/sylLoader.h"

namespace sy {

// Import switches the conversions read.
constexpr long IMPORT_CURVATURE_ROUND_UP = 2007;  // bool: curvature splines round their steps up
constexpr long IMPORT_HORN_CONTROL_PATH = 2008;   // bool: a horn's path through its spine's control points
constexpr long IMPORT_TREE_CONTROL_PATH = 2009;   // bool: a tree's path through its trunk's control points

class SylToSy4Loader : public SylLoader {
public:
    SylToSy4Loader();
    ~SylToSy4Loader() override;

    // Keeps the settings for the conversions while the base loads the file; they are let go when
    // the load returns.
    bool load(const ParameterSet& settings, const std::string& path) override;

    // Nulls: a simple component, a camera, a prune, the attractors, link and switch groups.
    std::string createClassicSimple(const ComponentParams& params) override;
    std::string createClassicPruning(const ComponentParams& params, int method) override;
    std::string createClassicAttractor(const ComponentParams& params) override;
    std::string createClassicSimpleAttractor(const ComponentParams& params, double a, double b, int c) override;
    // A lattice deformer built from the patch points.
    std::string createClassicHyperpatch(const ComponentParams& params,
                                        const std::vector<mt::Point>& patchPoints) override;
    // A straight axis and a Branch when the heights run one way, else one mesh of the classic revo.
    std::string createClassicRevo(const ComponentParams& params, const std::string& profile,
                                  const std::vector<mt::Point>& points, const CurveParam& displace) override;
    // A Hydra with the spin and twist rebuilt as running angles; scale unused.
    std::string createClassicHydra(const ComponentParams& params, double scale, double count, const CurveParam& spin,
                                   const CurveParam& twist, const CurveParam& fan,
                                   const CurveParam& elementScale) override;
    // A Hydra of count arms of the radius, laid flat by a quarter turn about y, its copies where
    // the classic ring places them.
    std::string createClassicWreath(const ComponentParams& params, double count, double radius) override;
    // A path (cross-section, arc or sampled profile) and a Phyllotaxis over it.
    std::string createClassicPhiball(const ComponentParams& params, double scale, double count, double radius,
                                     double influence, const CurveParam& divergence, const CurveParam& fan,
                                     const CurveParam& elementScale, const CurveParam& trans) override;
    // A spline from the spine or a curvature spline, and a Branch.
    std::string createClassicHorn(const ComponentParams& params, const std::string& profile, double scale,
                                  double segments, double moveScale, double length, bool top, bool smooth,
                                  const ClassicSpline& spine, const CurveParam& shape, const CurveParam& rotX,
                                  const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                  const CurveParam& trY, const CurveParam& dense, const CurveParam& screw,
                                  const CurveParam& flap, const CurveParam& scaleRange, const CurveParam& steps,
                                  const CurveParam& displace, bool separator) override;
    // A curvature spline with up to two Tropisms under it, a Branch and, with children, a link group.
    std::string createClassicLeaf(const ComponentParams& params, const std::string& profile, bool hasChildren,
                                  double scale, double segments, double length, bool smooth,
                                  const ClassicSpline& spine, const CurveParam& shape, const CurveParam& rotX,
                                  const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                  const CurveParam& trY, const CurveParam& dense, const CurveParam& screw,
                                  const CurveParam& flap, const CurveParam& scaleRange,
                                  const CurveParam& phototropism, const CurveParam& gravitropism,
                                  const CurveParam& displace) override;
    // A path spline along the classic trunk, a Tropism under it when the tree bends, and a Branch.
    std::string createClassicTree(const ComponentParams& params, const std::string& profile, double scale,
                                  double segments, double length, double iniScale, bool top, double branchNum,
                                  const CurveParam& shapeKnots, const CurveParam& deviate, double kruschtlKnots,
                                  const CurveParam& kruschtl, const CurveParam& branchiness,
                                  const CurveParam& screwProfile, const CurveParam& angleProfile,
                                  const CurveParam& denseProfile, const CurveParam& scaleProfile,
                                  const CurveParam& geomScale, std::uint16_t pairs, const CurveParam& phototropism,
                                  const CurveParam& gravitropism, std::uint16_t version, const ClassicSpline& spine,
                                  const CurveParam& displace, bool separator) override;

    // The added creation hooks. Each answers the name it registered, empty when it made nothing;
    // what it makes is not linked yet, except the children a hook links itself.

    // An empty group with the params' name, placement, visibility, existence and smoothness.
    virtual std::string createNull(const ComponentParams& params) = 0;
    // A Branch (1005 := 4) with the profile (or a placeholder for an empty or unknown one) and the
    // path linked under it, in that order; nothing without a known path. The values in order:
    // 1103, 1106, 1114, 1134, 1104, 1301, 1308 (2 when pairs, else 1), 1302, 1304, 1323, 1303,
    // 1305, 1306, 1307, 1309, 1330, 1310, 1349.
    virtual std::string createBranch(const ComponentParams& params, const std::string& profile,
                                     const std::string& path, double length, bool growthUsesContext,
                                     bool thicknessUsesContext, bool nodeThickness, const CurveParam& thickness,
                                     double nodeCount, bool pairs, bool nodeCountUsesContext,
                                     const CurveParam& nodeAngle, bool useGrowth, const CurveParam& growth,
                                     const CurveParam& flap, const CurveParam& distribution,
                                     const CurveParam& nodeScale, const CurveParam& screw, bool useDensity,
                                     const CurveParam& density, int preset) = 0;
    // A Phyllotaxis with the path linked under it; nothing for an empty path. The values in order:
    // 1500, 1506, 1503, 1505, 1105, 1504, 1508, 1507.
    virtual std::string createPhyllotaxis(const ComponentParams& params, const std::string& path, double count,
                                          const CurveParam& divergence, const CurveParam& scale,
                                          double spacingBlend, bool roundUp, bool makesMesh, const CurveParam& tilt,
                                          bool followPath) = 0;
    // A Hydra. The values in order: 1500, 1501, 1105, 1603, 1601, 1605, 1602, 1503.
    virtual std::string createHydra(const ComponentParams& params, double count, double armLength, bool roundUp,
                                    const CurveParam& angle, const CurveParam& twist, int mode,
                                    const CurveParam& spin, const CurveParam& scale) = 0;
    // A visible Tropism at the identity: 1101 the mode, 7000 the axis, 7001 the strength; 7003 false.
    virtual std::string createTropism(const std::string& name, int mode, int axis, const CurveParam& strength) = 0;
    // A curvature spline at the identity; nothing for an empty name. 1102 the steps, 1105, 1201,
    // 1202, then the curves as 1203, 1205, 1204, 1206, 1208 and 1207.
    virtual std::string createCurvature(const std::string& name, double steps, bool roundUp, double advance,
                                        double length, const CurveParam& rotX, const CurveParam& rotY,
                                        const CurveParam& rotZ, const CurveParam& moveX, const CurveParam& moveY,
                                        const CurveParam& moveZ) = 0;
    // A lattice deformer standing for the classic hyper-patch of these points.
    virtual std::string createFFD(const ComponentParams& params, const std::vector<mt::Point>& points) = 0;
    // The registered object as a line, placed by its local placement; null when there is none of
    // that name or it is no spline.
    virtual std::unique_ptr<BaseNode> getObject(const std::string& name) const = 0;
    // Frees a registered object that will never be linked (a revo's profile once the revo became a
    // mesh); false when there is none of that name.
    virtual bool freeObject(const std::string& name) = 0;

    // The settings of the load in progress, lent by load; null outside it.
    const ParameterSet* settings = nullptr;
    // Kept for the builder's lifetime; nothing fills it.
    SceneGraph graph;

protected:
    // The kept settings' switch, false outside a load.
    bool setting(long id) const;
    // The kept import scale, 1.0 outside a load.
    double importScale() const;
};

}  // namespace sy
