#pragma once
// sy::SylLoader: the importer of scene files. Its reading side (init, identify, load) parses a file
// and walks its objects; its building side is a row of hooks, one per kind of thing a scene holds,
// that a concrete builder implements. The reading side never builds anything itself: objects are
// named by strings, each create hook answers the name it registered (empty: nothing made), and
// every later call about the object uses that name. The records that cross the interface live
// here too. The loader owns its material list and its name registry, nothing else.

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/classic/classicSpline.h"
#include "core/foundation/baseMatrix.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"
#include "core/foundation/mesh.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/progress.h"
#include "core/foundation/spline.h"

namespace sy {

// Import settings the loader and the translations read.
constexpr long IMPORT_MODE = 1004;
constexpr long IMPORT_SCALE = 2011;

// The common description of one object, first argument of every classic hook.
struct ComponentParams {
    bool hide = false;
    double existenceStart = 0.0;
    double existenceEnd = 1.0;
    std::string name;
    mt::Matrix matrix;  // placement relative to the parent, core space
    std::vector<std::bitset<16>> switchMasks;
    std::int16_t photoAxis = 1;  // 0 X, 1 Y, 2 Z
    std::int16_t photoMode = 0;
    double photoStrength = 0.0;
    std::string primitiveType = "Undefined";
    bool smooth = false;
    int attractorMode = 0;
    double attractorCenter = 0.0;
    double attractorStrength = 0.0;
    mt::Vector primitiveTranslation;
    mt::Vector primitiveScale;
    mt::Vector primitiveRotation;
};

// A record the system makes itself (a link or switch group, a builder's placeholder): the defaults
// above under the given name.
ComponentParams systemParams(const std::string& name);

struct SylMaterial {
    std::string name = "Default";
    std::string colorName;
    std::string texture;
    std::string textureFile;  // empty for "None"
    mt::Color ambient = {0.1f, 0.1f, 0.1f};
    mt::Color diffuse = {0.6f, 0.6f, 0.6f};
    mt::Color specular;
    mt::Color emission;
    double alpha = 1.0;
    mt::Vector textureOffset;                 // x and y apply to u and v
    mt::Vector textureScale = {1.0, 1.0, 1.0};  // x and y apply to u and v
};

enum ImportSplineType { SPLINE_LINEAR = 0, SPLINE_CUBIC = 1 };

// The first position of each material name in a material list, brought up to date with the
// list's later entries on every lookup, so that finding a material by name costs no walk of the
// whole list.
struct MaterialLookup {
    // The first position of name in list; list.size() when it is not there.
    std::size_t find(const std::vector<SylMaterial>& list, const std::string& name);

    std::map<std::string, std::size_t> first;
    std::size_t indexed = 0;  // entries of the list already in first
};

// The translation context handed down the object tree by value; the pointers are shared by all
// copies and lent.
struct HierarchyHelp {
    bool hideAll = false;
    SylMaterial material;
    int materialIndex = 0;
    std::vector<SylMaterial>* materials = nullptr;
    std::map<std::string, std::string>* built = nullptr;  // struct name to created name, per load
    const Progress* progress = &sy::progress;
    // The structs on the path from the root to the object being translated, root first: a child
    // among them would close a loop, and their count is the hierarchy's depth. Null: the
    // translation keeps its own for the call.
    std::vector<std::string>* path = nullptr;
    // The lookup of materials by name, per load. Null: the translation keeps its own for the call.
    MaterialLookup* materialLookup = nullptr;
};

class SylLoader {
public:
    virtual ~SylLoader();

    // Writes the import defaults: 2011 the scale, 2005 = 1, 2007 to 2009 false. Always true.
    virtual bool init(ParameterSet& settings, double scale);
    // True when the buffer starts with the 12 bytes "Version 0.93".
    virtual bool identify(const unsigned char* buffer, unsigned length) const;
    // Loads the file into this builder: true when every root was built and linked.
    virtual bool load(const ParameterSet& settings, const std::string& path);

    virtual bool setNFrames(int frames) = 0;
    virtual bool setBackgroundColor(const mt::Color& color) = 0;
    virtual bool addMaterial(const std::string& name, const SylMaterial& material, const mt::Vector& textureScale,
                             const mt::Vector& textureOffset, int materialIndex) = 0;
    // Links child below parent; an empty parent is the top level of the scene.
    virtual bool insertUnder(const std::string& child, const std::string& parent) = 0;
    virtual std::string createMesh(const std::string& name, bool hide, const mt::Matrix& matrix, const IMesh& mesh,
                                   bool smooth) = 0;
    // One segment through the points, parameters i / (n - 1) (0 for a single point), handed to the
    // spline form.
    virtual std::string createSpline(const std::string& name, bool bake, const mt::Matrix& matrix,
                                     ImportSplineType type, bool closed, unsigned subdivision,
                                     const std::vector<mt::Point>& points);
    // bake: apply the matrix to the points rather than give it to the object.
    virtual std::string createSpline(const std::string& name, bool bake, const mt::Matrix& matrix,
                                     ImportSplineType type, unsigned subdivision, const Spline& spline) = 0;
    virtual std::string createBox(const std::string& name, const mt::Matrix& matrix, double size, int subdivision) = 0;
    virtual std::string createCone(const std::string& name, const mt::Matrix& matrix, double height, double radius,
                                   int segments, int rings, int caps) = 0;
    virtual std::string createCylinder(const std::string& name, const mt::Matrix& matrix, double radius,
                                       double height, int segments) = 0;
    virtual std::string createSphere(const std::string& name, const mt::Matrix& matrix, double radius,
                                     int segments) = 0;
    // orientation: 4 is +z, 3 is -y, in core space.
    virtual std::string createPlane(const std::string& name, const mt::Matrix& matrix, int orientation, double size,
                                    int subdivision) = 0;
    virtual std::string createDisk(const std::string& name, const mt::Matrix& matrix, double radius, int segments) = 0;
    virtual std::string createCircle(const std::string& name, const mt::Matrix& matrix, double radius,
                                     int segments) = 0;
    virtual std::string createArc(const std::string& name, double a, double b, double c, double d) = 0;
    virtual std::string createAttractorPrim(const std::string& name, const mt::Matrix& matrix, double a, double b,
                                            int c) = 0;
    virtual std::string createVariation(const std::string& name, int mode, int seed, int index) = 0;
    virtual std::string createClassicSimple(const ComponentParams& params) = 0;
    virtual std::string createClassicPruning(const ComponentParams& params, int method) = 0;
    virtual std::string createClassicAttractor(const ComponentParams& params) = 0;
    virtual std::string createClassicSimpleAttractor(const ComponentParams& params, double a, double b, int c) = 0;
    virtual std::string createClassicHyperpatch(const ComponentParams& params,
                                                const std::vector<mt::Point>& patchPoints) = 0;
    virtual std::string createClassicRevo(const ComponentParams& params, const std::string& profile,
                                          const std::vector<mt::Point>& points, const CurveParam& c1) = 0;
    virtual std::string createClassicHydra(const ComponentParams& params, double n1, double n2, const CurveParam& c1,
                                           const CurveParam& c2, const CurveParam& c3, const CurveParam& c4) = 0;
    virtual std::string createClassicWreath(const ComponentParams& params, double n1, double n2) = 0;
    virtual std::string createClassicPhiball(const ComponentParams& params, double n1, double n2, double n3,
                                             double n4, const CurveParam& c1, const CurveParam& c2,
                                             const CurveParam& c3, const CurveParam& c4) = 0;
    virtual std::string createClassicHorn(const ComponentParams& params, const std::string& profile, double n1,
                                          double n2, double n3, double n4, bool f1, bool f2,
                                          const ClassicSpline& spine, const CurveParam& c1, const CurveParam& c2,
                                          const CurveParam& c3, const CurveParam& c4, const CurveParam& c5,
                                          const CurveParam& c6, const CurveParam& c7, const CurveParam& c8,
                                          const CurveParam& c9, const CurveParam& c10, const CurveParam& c11,
                                          const CurveParam& c12, bool f3) = 0;
    virtual std::string createClassicLeaf(const ComponentParams& params, const std::string& profile, bool f1,
                                          double n1, double n2, double n3, bool f2, const ClassicSpline& spine,
                                          const CurveParam& c1, const CurveParam& c2, const CurveParam& c3,
                                          const CurveParam& c4, const CurveParam& c5, const CurveParam& c6,
                                          const CurveParam& c7, const CurveParam& c8, const CurveParam& c9,
                                          const CurveParam& c10, const CurveParam& c11, const CurveParam& c12,
                                          const CurveParam& c13) = 0;
    virtual std::string createClassicTree(const ComponentParams& params, const std::string& profile, double n1,
                                          double n2, double n3, double n4, bool f1, double n5, const CurveParam& c1,
                                          const CurveParam& c2, double n6, const CurveParam& c3,
                                          const CurveParam& c4, const CurveParam& c5, const CurveParam& c6,
                                          const CurveParam& c7, const CurveParam& c8, const CurveParam& c9,
                                          std::uint16_t k1, const CurveParam& c10, const CurveParam& c11,
                                          std::uint16_t k2, const ClassicSpline& spine, const CurveParam& c12,
                                          bool f2) = 0;

    // The name registered for a struct; empty for an empty or unknown struct name.
    std::string objectExists(const std::string& structName) const;
    // False, storing nothing, when either name is empty; the first registration of a struct stays.
    bool objectRegister(const std::string& structName, const std::string& createdName);

    // The materials of the current load; a material's position is its index.
    std::vector<SylMaterial> materials;
    // Struct name to created name; kept from one load to the next.
    std::map<std::string, std::string> registry;
};

}  // namespace sy
