// The two imports of a scene, as the host's file import runs them through the plug-in library:
// one polygon object with the scene's materials (mode 2), and the scene's own live objects
// (mode 3), whose evaluation shows the same geometry with the same materials.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/documentView.h"
#include "host/app/objWriter.h"
#include "host/app/pluginLibrary.h"
#include "host/files/resource.h"
#include "host/files/sceneImport.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/sceneLoaderData.h"
#include "host/standin/evaluation.h"
#include "host/standin/hostString.h"
#include "host/standin/resource.h"
#include "host/standin/sceneImport.h"
#include "host/values/hostIds.h"
#include "tests/app/objFile.h"
#include "tests/support/childNames.h"
#include "tests/support/standinFixture.h"

namespace {

const LONG SCENE_LOADER = 1009919;
const LONG IMPORT_MODE = 1004;

// What one import shows once the document is evaluated: its points in world space, its
// polygons, and the materials its polygons use.
struct Shown {
    std::vector<Vector> points;
    size_t polygons = 0;
    std::set<std::string> materials;
};

class ImportModes : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        std::string error;
        ASSERT_TRUE(library.open(SYLVO_PLUGIN_FILE, error)) << error;
        standin::setPluginPath(Filename(std::filesystem::path(SYLVO_PLUGIN_FILE).parent_path().string().c_str()));
        ASSERT_TRUE(standin::startPlugin(library.entry(), &error)) << error;
        started = true;
    }
    void TearDown() override {
        for (BaseDocument* d : docs) BaseDocument::Free(d);
        standin::freeSceneLoaderNodes();
        if (started) standin::endPlugin(library.entry());
        WithStandin::TearDown();
    }
    // A new document with the file imported in mode; the loader's answer in result.
    BaseDocument* import(const std::string& file, LONG mode, LONG& result) {
        PluginSceneLoader* loader = standin::sceneLoaderNode(SCENE_LOADER);
        EXPECT_NE(loader, nullptr);
        if (!loader) return nullptr;
        loader->GetDataInstance()->SetLong(IMPORT_MODE, mode);
        BaseDocument* doc = BaseDocument::Alloc();
        docs.push_back(doc);
        result = MergeDocument(doc, Filename(file.c_str()), SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS);
        return doc;
    }
    static Shown show(BaseDocument& doc) {
        Shown out;
        EXPECT_TRUE(standin::EvaluateDocument(&doc));
        std::vector<standin::ShownObject> objects;
        std::string error;
        EXPECT_TRUE(standin::collectShownObjects(doc, objects, error)) << error;
        for (const standin::ShownObject& o : objects) {
            out.points.insert(out.points.end(), o.points.begin(), o.points.end());
            out.polygons += o.polygons.size();
            for (const std::string& m : o.polygonMaterials) out.materials.insert(m);
            if (o.polygonMaterials.empty() && !o.polygons.empty()) out.materials.insert("");
        }
        return out;
    }
    std::string scene(const std::string& name, const std::string& text) {
        const std::filesystem::path p = std::filesystem::path(::testing::TempDir()) / ("sylImportModes_" + name);
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    standin::PluginLibrary library;
    bool started = false;
    std::vector<BaseDocument*> docs;
};

struct Box {
    Vector min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    float diagonal() const {
        const Vector d = max - min;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

Box bounds(const std::vector<Vector>& points) {
    Box b;
    for (const Vector& p : points) {
        b.min = Vector(std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z));
        b.max = Vector(std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z));
    }
    return b;
}

float distance(const Vector& a, const Vector& b) {
    const Vector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The largest distance from a point of from to the nearest point of to.
float farthest(const std::vector<Vector>& from, const std::vector<Vector>& to) {
    float worst = 0.0f;
    for (const Vector& p : from) {
        float nearest = 1e30f;
        for (const Vector& q : to) nearest = std::min(nearest, distance(p, q));
        worst = std::max(worst, nearest);
    }
    return worst;
}

}  // namespace

namespace {

std::set<std::string> materialNames(const BaseDocument& doc) {
    std::set<std::string> names;
    for (const BaseMaterial* m = doc.GetFirstMaterial(); m; m = m->GetNext()) names.insert(standin::text(m->GetName()));
    return names;
}

// How closely the two modes agree, in host units. Both evaluate in single precision; the
// scenes span 100 to 1000 units, where a float's step is below 1e-4, and a fitted lattice is
// 0.0001 wider on every side than the geometry the classic patch maps exactly, which moves a
// deformed point by less than that. The tessellations compared differ by whole segments of
// 10 units and more, so 1e-3 separates rounding from any misplaced point.
const float AGREEMENT = 1e-3f;

// What the two modes are compared by.
enum class Agreement {
    SAME_POINTS,  // the same tessellation: as many points and polygons, each point of either
                  // mode on one of the other's
    POINTS,       // every point mode 3 shows lies on one of mode 2's, inside mode 2's box
    SAME_BOX,     // the same, and both boxes are one: mode 3's corners include the extreme ones
    COUNTS,       // the same tessellation: as many points and polygons, not yet the same places
    RINGS,        // the same tessellation, whose groups of points (a swept ring, a placed element)
                  // have the same centres and sizes in both modes but are turned differently
    HIERARCHY,    // only the records' hierarchy and the materials: the import differs on purpose
};

// The classic leaf's width ends at cos(1.57) = 0.000796; the conversion brings the end of the
// Branch's thickness to 0 by taking off the straight line from 0 to that value, so at u along
// the leaf its half-width of 25 units (an area of one unit at scale 100, halved along x) is
// 25 u cos(1.57) narrower: at most 0.0199 at the tip end, nothing at the base.
const float LEAF_END_CORRECTION = 25.0f * static_cast<float>(std::fabs(std::cos(1.57)));

struct Example {
    const char* file;
    // Mode 3's objects as the records describe them: each struct a group (a null, or the
    // component it converts to) holding what the conversion links first (a Branch its profile
    // and path, a Phyllotaxis its path), then its primitive and its children.
    const char* hierarchy;
    std::set<std::string> materials;  // the scene's, by struct and colour name ("" none)
    Agreement agreement;
    float tolerance = AGREEMENT;
    // The materials mode 3 shows, when they are not mode 2's.
    std::set<std::string> shownByObjects = {};
    // RINGS: the points of one group, how many leading points are grouped (0 all), and whether
    // mode 2 closes the last group to a point where mode 3 keeps its width.
    size_t ring = 0;
    size_t grouped = 0;
    bool closedTip = false;
    // RINGS: the points of one element placed after the grouped points, compared by size only.
    size_t element = 0;
};

// A group's centre and its mean distance from it.
struct Ring {
    Vector centre;
    float radius = 0.0f;
};

std::vector<Ring> rings(const std::vector<Vector>& points, size_t ring, size_t grouped) {
    std::vector<Ring> out;
    const size_t end = grouped ? std::min(grouped, points.size()) : points.size();
    for (size_t first = 0; ring && first + ring <= end; first += ring) {
        Ring r;
        for (size_t i = first; i < first + ring; ++i) r.centre = r.centre + points[i];
        r.centre = r.centre * (1.0f / static_cast<float>(ring));
        for (size_t i = first; i < first + ring; ++i) r.radius += distance(points[i], r.centre);
        r.radius /= static_cast<float>(ring);
        out.push_back(r);
    }
    return out;
}

// The horn's curvature path is chained over 24 turned steps to some 26,000 units, in double by
// the classic model and in single precision by the curvature spline: about six digits survive.
const float HORN_PATH = 26000.0f * 1e-5f;

// The phi-ball's arc is the host's arc spline at its default of spans of at most 5 degrees: the
// Phyllotaxis places the elements on those chords, up to R (1 - cos(half a span)) inside the
// classic sphere. Radius 2 at import scale 100, a fan from 0.3 to 2.8.
float phiballChordSag() {
    const double sweep = 2.8 - 0.3, spans = std::ceil(sweep / (5.0 * M_PI / 180.0));
    return static_cast<float>(200.0 * (1.0 - std::cos(sweep / spans / 2.0)));
}

// Mode 2 makes one polygon object with the scene's materials; mode 3 the records' hierarchy,
// whose evaluation shows the same geometry with the same materials.
TEST_F(ImportModes, EachExampleShowsTheSameSceneInBothModes) {
    const Example examples[] = {
        // Five arms of a sphere of 4 segments: the host's has 4 around, mode 2's 8, so the
        // host's corners lie on mode 2's but its equator is inside mode 2's.
        {"hydra", "Cam[Star[Tip[Tip_Sphere]]]", {""}, Agreement::POINTS},
        // The hyper-patch as a lattice over the box: its deformed corners are mode 2's.
        {"hyperpatch", "Cam[Warp[Block[Block_Box]]]", {""}, Agreement::SAME_BOX},
        // Six beads on a ring as a Hydra of 6 arms.
        {"wreath", "Cam[Ring[Bead[Bead_Box]]]", {"Bead_gold"}, Agreement::SAME_BOX},
        // A Branch sweeping the profile along a curvature spline (horn, leaf) or the revo's
        // axis; a Phyllotaxis over an arc. The leaf's area spline is turned into the plane the
        // Branch takes profiles from, and its width differs by the conversion's end correction;
        // the revo's radii are read along the axis's length, as its thickness curve keys them.
        // The rings' centres and widths agree; each classic ring stands square to the segment
        // before it, the Branch's to the path's tangent (half the turn at the node away), which
        // moves a ring's points by up to 4 units. The classic horn closes its last ring to a
        // point; the Branch keeps the Shape curve's end width, which it takes unchanged.
        {"horn", "Cam[Horn1[Horn1_Tube,Horn1_Curvature]]", {"Horn1_ivory"}, Agreement::RINGS, HORN_PATH, {}, 8, 0,
         true},
        {"leaf", "Cam[Blade[Blade_Area,Blade_Curvature]]", {"Blade_green"}, Agreement::SAME_POINTS,
         AGREEMENT + LEAF_END_CORRECTION},
        // The elements are as large as mode 2's, their centres within the arc's chord sag; the
        // first and the last take the chord's direction at the poles.
        {"phiball", "Cam[Ball[Ball_Arc,Ball_Square]]", {"Ball_petal"}, Agreement::RINGS,
         AGREEMENT + phiballChordSag(), {}, 4},
        {"revo", "Cam[Vase[Vase_Tube,Vase_Path]]", {"Vase_clay"}, Agreement::SAME_POINTS},
        // A classic tree as a Branch over its trunk's frames, placing a Phyllotaxis of leaves
        // with their own material at its nodes. The trunk's 16 rings agree as the horn's do
        // (turned at the kinks, the tip closed in mode 2). The leaves have the classic size, but
        // the Branch places its five balls by its own node distribution along its path, where
        // the classic tree puts them at its trunk's node stations, so of the leaves only their
        // sizes are compared.
        {"plant", "Cam[Stem[Stem_Tube,Stem_Path,Leaves[Leaves_Arc,Leaves_Square]]]", {"Leaves_leaf", "Stem_bark"},
         Agreement::RINGS, AGREEMENT, {}, 8, 16 * 8, true, 4},
        // Two examples whose object import differs on purpose. The classic tree's simple
        // tropism has no counterpart among the objects (the trunk stays straight where mode 2
        // bends it) and its crown is a host sphere of fewer segments; as a tree with one child
        // and no ribs it gets an empty standard group first, so that the crown is the Branch's
        // fourth child, the one at its tip. A prune becomes a plain group, so its bounding
        // sphere shows as an object, without material, and cuts nothing.
        {"classicTree", "Cam[Oak[Oak_Tube,Oak_Path,Standard_Link,Crown[Crown_Sphere]]]", {"Crown_leaves", "Oak_bark"},
         Agreement::HIERARCHY},
        {"prune", "Cam[Hedge[Bound[Bound_Sphere],Shrub[Shrub_Tube,Shrub_Path]]]", {"Shrub_twig"},
         Agreement::HIERARCHY, AGREEMENT, {"", "Shrub_twig"}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file);
        const std::string file = std::string(SYLVO_SOURCE_DIR) + "/examples/" + e.file + ".syl";
        LONG answer = 0;
        BaseDocument* mesh = import(file, 2, answer);
        ASSERT_EQ(answer, FILEERROR_NONE);
        const BaseObject* poly = mesh->GetFirstObject();
        ASSERT_NE(poly, nullptr);
        EXPECT_EQ(poly->GetType(), OBJECT_POLYGON);
        EXPECT_EQ(standin::text(poly->GetName()), std::string(e.file) + ".syl");
        EXPECT_EQ(poly->GetNext(), nullptr);
        EXPECT_EQ(poly->GetDown(), nullptr);
        const Shown two = show(*mesh);
        EXPECT_EQ(two.materials, e.materials);

        BaseDocument* objects = import(file, 3, answer);
        ASSERT_EQ(answer, FILEERROR_NONE);
        EXPECT_EQ(treeOfNames(objects->GetFirstObject()), e.hierarchy);
        EXPECT_EQ(materialNames(*objects), materialNames(*mesh));
        const Shown three = show(*objects);
        EXPECT_EQ(three.materials, e.shownByObjects.empty() ? two.materials : e.shownByObjects);
        ASSERT_FALSE(three.points.empty());
        if (e.agreement == Agreement::HIERARCHY) continue;
        if (e.agreement == Agreement::COUNTS || e.agreement == Agreement::SAME_POINTS ||
            e.agreement == Agreement::RINGS) {
            EXPECT_EQ(three.points.size(), two.points.size());
            EXPECT_EQ(three.polygons, two.polygons);
            if (e.agreement == Agreement::COUNTS) continue;
            if (e.agreement == Agreement::RINGS) {
                const std::vector<Ring> a = rings(two.points, e.ring, e.grouped);
                const std::vector<Ring> b = rings(three.points, e.ring, e.grouped);
                ASSERT_EQ(a.size(), b.size());
                ASSERT_FALSE(a.empty());
                for (size_t i = 0; i < a.size(); ++i) {
                    EXPECT_LE(distance(a[i].centre, b[i].centre), e.tolerance) << "group " << i;
                    if (e.closedTip && i + 1 == a.size())
                        EXPECT_LE(a[i].radius, AGREEMENT) << "mode 2's tip";
                    else
                        EXPECT_NEAR(a[i].radius, b[i].radius, AGREEMENT) << "group " << i;
                }
                if (e.element) {
                    const size_t first = std::min(e.grouped, two.points.size());
                    const std::vector<Vector> rest2(two.points.begin() + first, two.points.end());
                    const std::vector<Vector> rest3(three.points.begin() + first, three.points.end());
                    const std::vector<Ring> c = rings(rest2, e.element, 0), d = rings(rest3, e.element, 0);
                    ASSERT_EQ(c.size(), d.size());
                    ASSERT_FALSE(c.empty());
                    for (size_t i = 0; i < c.size(); ++i)
                        EXPECT_NEAR(c[i].radius, d[i].radius, AGREEMENT) << "element " << i;
                }
                continue;
            }
            EXPECT_LE(farthest(two.points, three.points), e.tolerance);
        }
        EXPECT_LE(farthest(three.points, two.points), e.tolerance);
        const Box a = bounds(two.points), b = bounds(three.points);
        for (int axis = 0; axis < 3; ++axis) {
            const float lo2 = (&a.min.x)[axis], hi2 = (&a.max.x)[axis];
            const float lo3 = (&b.min.x)[axis], hi3 = (&b.max.x)[axis];
            EXPECT_GE(lo3, lo2 - e.tolerance) << axis;
            EXPECT_LE(hi3, hi2 + e.tolerance) << axis;
            if (e.agreement != Agreement::POINTS) {
                EXPECT_NEAR(lo3, lo2, e.tolerance) << axis;
                EXPECT_NEAR(hi3, hi2, e.tolerance) << axis;
            }
        }
    }
}

// A box below a hyper-patch of the regular unit grid, placed off the origin and turned:
// imported as objects, the lattice fitted to the box leaves every point where the same scene
// without the patch puts it.
std::string underPatch(bool patched) {
    const std::string patch = patched ? "HyperPatch {\nPatch_Points {\nSize 8\n0,0,0\n1,0,0\n0,1,0\n1,1,0\n0,0,1\n"
                                        "1,0,1\n0,1,1\n1,1,1\n}\n}\n"
                                      : "";
    return "Version 0.93\nModel {\n"
           "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"Warp\"\n}\nCamera {\n}\n}\n"
           "Struct {\nName \"Warp\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"Block\"\n}\nTransform {\n"
           "Scale {1.5,-1,20} {1,-1,20} {1,-1,20}\nRotation {0.3,-3.14159,3.14159} {0,-3.14159,3.14159} "
           "{0.2,-3.14159,3.14159}\nTranslation {1,-50,50} {-2,-50,50} {0.5,-50,50}\n}\n" + patch + "}\n"
           "Struct {\nName \"Block\"\nExistence 0, 1, \"id\", 0, 1\nTransform {\n"
           "Scale {2,-1,20} {1,-1,20} {0.5,-1,20}\nRotation {0,-3.14159,3.14159} {0.7,-3.14159,3.14159} "
           "{0,-3.14159,3.14159}\nTranslation {0.25,-50,50} {3,-50,50} {0,-50,50}\n}\n"
           "Primitive {\nType \"Box\"\nResolution 2\n}\n}\n}\n";
}

TEST_F(ImportModes, AnIdentityHyperPatchLeavesEveryPointInPlace) {
    LONG answer = 0;
    BaseDocument* patched = import(scene("patched.syl", underPatch(true)), 3, answer);
    ASSERT_EQ(answer, FILEERROR_NONE);
    EXPECT_EQ(treeOfNames(patched->GetFirstObject()), "Cam[Warp[Block[Block_Box]]]");
    ASSERT_EQ(patched->GetFirstObject()->GetDown()->GetType(), OBJECT_FFD);
    BaseDocument* plain = import(scene("plain.syl", underPatch(false)), 3, answer);
    ASSERT_EQ(answer, FILEERROR_NONE);
    const Shown warped = show(*patched), reference = show(*plain);
    ASSERT_EQ(warped.points.size(), 8u);
    ASSERT_EQ(warped.points.size(), reference.points.size());
    for (size_t i = 0; i < warped.points.size(); ++i)
        EXPECT_LE(distance(warped.points[i], reference.points[i]), AGREEMENT) << i;
}

// A file that cannot be imported answers the failure code in both modes and leaves the
// document empty.
TEST_F(ImportModes, FailuresAnswerTheFailureCode) {
    // No key frame; a key frame without an object.
    const std::string empty = scene("empty.syl", "Version 0.93\n");
    const std::string rootless = scene("rootless.syl", "Version 0.93\nModel {\n}\n");
    for (const std::string& file : {empty, rootless})
        for (LONG mode : {2, 3}) {
            LONG answer = 0;
            BaseDocument* doc = import(file, mode, answer);
            EXPECT_EQ(answer, FILEERROR_FAILED) << file << " mode " << mode;
            EXPECT_EQ(doc->GetFirstObject(), nullptr) << file << " mode " << mode;
        }
}

// The main job's output: in both modes the OBJ's polygons use the scene's materials, and the
// material library holds their colours with the textures that the file policy let through: one
// beside the scene is named, one outside its folder is not.
TEST_F(ImportModes, TheOutputCarriesTheScenesMaterialsInBothModes) {
    const auto box = [](const char* name, const char* colour, const char* diffuse, const char* texture) {
        return std::string("Struct {\nName \"") + name + "\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Box\"\n" +
               "Color \"" + colour + "\"\nUse_GFXColor\nGFXColor {\nDIFFUSE " + diffuse + "\n}\nTexture_Handler 1\n" +
               "Texture_File \"" + texture + "\"\n}\n}\n";
    };
    const std::string file = scene("textured.syl", std::string("Version 0.93\nModel {\n") +
                                                       "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\n"
                                                       "Children {\n\"A\"\n\"B\"\n}\nCamera {\n}\n}\n" +
                                                       box("A", "bark", "0.5, 0.25, 1", "bark.tif") +
                                                       box("B", "leaf", "0, 1, 0", "../leaf.tif") + "}\n");
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::ofstream(folder / "bark.tif", std::ios::binary) << "not read as an image";
    std::ofstream(folder.parent_path() / "leaf.tif", std::ios::binary) << "outside the scene's folder";
    std::string library[2];
    for (LONG mode : {2, 3}) {
        SCOPED_TRACE(mode);
        LONG answer = 0;
        BaseDocument* doc = import(file, mode, answer);
        ASSERT_EQ(answer, FILEERROR_NONE);
        ASSERT_TRUE(standin::EvaluateDocument(doc));
        std::vector<standin::ShownObject> shown;
        std::string error;
        ASSERT_TRUE(standin::collectShownObjects(*doc, shown, error)) << error;
        const std::string path = ::testing::TempDir() + "sylImportModes_mode" + std::to_string(mode) + ".obj";
        standin::ObjCounts counts;
        ASSERT_TRUE(standin::writeObj(shown, path, counts, error, {}, standin::collectShownMaterials(*doc))) << error;
        const ObjFile obj = readObj(path);
        ASSERT_TRUE(obj.read);
        EXPECT_EQ(std::set<std::string>(obj.materialsUsed.begin(), obj.materialsUsed.end()),
                  (std::set<std::string>{"A_bark", "B_leaf"}));
        std::ifstream in(standin::materialPathFor(path));
        library[mode - 2].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string& mtl = library[mode - 2];
        EXPECT_NE(mtl.find("newmtl A_bark\nKa 0 0 0\nKd 0.5 0.25 1\nKs 0 0 0\nd 1\nillum 1\nmap_Kd bark.tif\n"),
                  std::string::npos) << mtl;
        EXPECT_NE(mtl.find("newmtl B_leaf\nKa 0 0 0\nKd 0 1 0\n"), std::string::npos) << mtl;
        EXPECT_EQ(mtl.find("leaf.tif"), std::string::npos) << mtl;
    }
    EXPECT_EQ(library[0], library[1]);
}

}  // namespace
