/*
 * Calls the classic hooks on a recording converter and inspects the current objects they ask for.
 * A classic hook translates its arguments and passes them to one or more create hooks, and the
 * recorder keeps those calls with their numbers, flags, curves, points and params. The tests
 * compare the recorded values, or feed them into a real hydra and compare its frames with those of
 * the classic ring. The last two run a whole load from a file, during which the import settings
 * are available to the converter.
 */
#include "core/scene/sylToSy4Loader.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/classic/classicWreath.h"
#include "core/components/hydra.h"
#include "core/components/sharedIds.h"
#include "core/foundation/parameterSetData.h"
#include "tests/scene/curveVertices.h"
#include "tests/scene/recordingConverter.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/classicModel.h"
#include "tests/support/near.h"

namespace {

// Sets hide and a move of 4 along x, both different from the defaults, so a test can see whether
// the params were passed on or replaced by fresh ones.
sy::ComponentParams named(const std::string& name) {
    sy::ComponentParams params = sy::systemParams(name);
    params.hide = true;
    params.matrix.m[12] = 4.0;
    return params;
}

TEST(SylToSy4Loader, ComponentsWithoutAConversionBecomeNulls) {
    RecordingConverter converter;
    EXPECT_EQ(converter.createClassicSimple(named("simple")), "simple");
    EXPECT_EQ(converter.createClassicPruning(named("prune"), 3), "prune");
    EXPECT_EQ(converter.createClassicAttractor(named("attractor")), "attractor");
    EXPECT_EQ(converter.createClassicSimpleAttractor(named("simpleAttractor"), 1.0, 2.0, 3), "simpleAttractor");
    EXPECT_EQ(converter.lines(), (std::vector<std::string>{"createNull(simple)", "createNull(prune)",
                                                           "createNull(attractor)", "createNull(simpleAttractor)"}));
    // The params reach the null whole.
    EXPECT_TRUE(converter.calls[1].params.hide);
    EXPECT_DOUBLE_EQ(converter.calls[1].params.matrix.m[12], 4.0);
    // A null the host side names otherwise answers that name; one it refuses, nothing.
    converter.answers["simple"] = "simple1";
    // The recorder returns what answers holds for a name, which plays a host that renames or
    // refuses the object. The hook has to hand on that answer and not the name it was given.
    EXPECT_EQ(converter.createClassicSimple(named("simple")), "simple1");
    converter.answers["simple"] = "";
    EXPECT_EQ(converter.createClassicSimple(named("simple")), "");
}

TEST(SylToSy4Loader, AHyperpatchBecomesALatticeOfItsPoints) {
    RecordingConverter converter;
    const std::vector<mt::Point> points(8, mt::Point{0.5, 0.25, 1.0});
    EXPECT_EQ(converter.createClassicHyperpatch(named("patch"), points), "patch");
    ASSERT_EQ(converter.lines(), std::vector<std::string>{"createFFD(patch)"});
    EXPECT_EQ(converter.calls[0].points.size(), 8u);
    // The tolerance is 0: the points have to arrive unchanged, not rescaled or rounded.
    EXPECT_TRUE(nearPoint(converter.calls[0].points[7], {0.5, 0.25, 1.0}, 0.0));
}

TEST(SylToSy4Loader, AWreathBecomesAFlatHydraOfItsWholeCount) {
    RecordingConverter converter;
    sy::ComponentParams params = named("wreath");
    // The count 6.7 is cut to 6, not rounded to 7.
    EXPECT_EQ(converter.createClassicWreath(params, 6.7, 2.0), "wreath");
    const ConverterCall& hydra = *converter.find("createHydra");
    EXPECT_DOUBLE_EQ(hydra.numbers[0], 6.0);  // 1500
    EXPECT_DOUBLE_EQ(hydra.numbers[1], 2.0);  // 1501
    EXPECT_FALSE(hydra.flags[0]);             // 1105
    EXPECT_EQ(hydra.ints[0], 0);              // 1605
    // 1603 once round backwards from a quarter turn, 1601 upright, 1602 a quarter spin, 1503
    // unscaled.
    EXPECT_TRUE(nearVertices(hydra.curves[0], {{0.0, M_PI / 2.0}, {1.0, -1.5 * M_PI}}));
    EXPECT_DOUBLE_EQ(hydra.curves[0].getMin(), -1.5 * M_PI);
    EXPECT_DOUBLE_EQ(hydra.curves[0].getMax(), M_PI / 2.0);
    EXPECT_TRUE(nearVertices(hydra.curves[1], {{0.0, M_PI / 2.0}, {1.0, M_PI / 2.0}}));
    EXPECT_DOUBLE_EQ(hydra.curves[1].getMax(), M_PI);
    EXPECT_TRUE(nearVertices(hydra.curves[2], {{0.0, M_PI / 2.0}, {1.0, M_PI / 2.0}}));
    EXPECT_TRUE(nearVertices(hydra.curves[3], {{0.0, 1.0}, {1.0, 1.0}}));
    for (const sy::CurveParam& curve : hydra.curves) EXPECT_EQ(curve.getExpression(), sy::CurveParam().getExpression());
    // Turned a quarter about y before the placement's move along x.
    EXPECT_TRUE(nearPoint(mt::Point{0.0, 0.0, 1.0} * hydra.params.matrix, {5.0, 0.0, 0.0}, 1e-12));
    EXPECT_TRUE(hydra.params.hide);
}

// The hydra a wreath becomes places every copy, its place and its turn, where the classic ring
// does: each arm frame, followed by the hydra's own flat turn, is the ring's frame of that arm.
TEST(SylToSy4Loader, AWreathsHydraPlacesItsCopiesWhereTheRingDoes) {
    // Even and odd counts, all whole: the conversion cuts fractions off while the classic ring
    // uses them, so the two would part at 6.5.
    for (double count : {6.0, 5.0, 8.0}) {
        ClassicModel<sy::ClassicWreath> ring;
        ring.params.setFloat(sy::CLASSIC_WREATH_COUNT, count);
        ring.params.setFloat(sy::CLASSIC_WREATH_RADIUS, 2.0);
        ASSERT_EQ(ring.evaluate(sy::LINK_NODES), sy::LINK_NODES);

        RecordingConverter converter;
        // The system record brings an identity placement, so the matrix recorded with the call
        // holds nothing but the hydra's flat turn.
        converter.createClassicWreath(sy::systemParams("wreath"), count, 2.0);
        const ConverterCall& call = *converter.find("createHydra");
        ClassicModel<sy::Hydra> hydra;
        // Writes the recorded arguments to the parameters they stand for. The indices follow the
        // order in which the recorder stores them, so a change there has to be repeated here.
        hydra.params.setFloat(sy::PARAM_ELEMENT_COUNT, call.numbers[0]);
        hydra.params.setFloat(sy::HYDRA_ARM_LENGTH, call.numbers[1]);
        hydra.params.setBool(sy::PARAM_ROUND_UP, call.flags[0]);
        hydra.params.setCurve(sy::HYDRA_ANGLE, call.curves[0]);
        hydra.params.setCurve(sy::HYDRA_TWIST, call.curves[1]);
        hydra.params.setInt(sy::HYDRA_MODE, call.ints[0]);
        hydra.params.setCurve(sy::HYDRA_SPIN, call.curves[2]);
        hydra.params.setCurve(sy::PARAM_ELEMENT_SCALE, call.curves[3]);
        ASSERT_EQ(hydra.evaluate(sy::LINK_NODES), sy::LINK_NODES);

        const std::vector<sy::Link>& arms = hydra.segments.at(0).links;
        const std::vector<sy::Link>& places = ring.segments.at(0).links;
        // Has to hold before the loop, which indexes both lists with one counter.
        ASSERT_EQ(arms.size(), places.size());
        for (size_t i = 0; i < arms.size(); ++i) {
            // With row vectors the left factor acts first: the arm's own frame, then the turn of
            // the whole hydra.
            const mt::Matrix placed = arms[i].matrix * call.params.matrix;
            // Comparing all 16 elements covers the turn of a copy as well as its place. The
            // tolerance absorbs the rounding of the different sine and cosine paths.
            for (int k = 0; k < 16; ++k) EXPECT_NEAR(placed.m[k], places[i].matrix.m[k], 1e-12) << count << " arm " << i;
        }
    }
}

TEST(SylToSy4Loader, AHydraRebuildsSpinAndTwistAsRunningAngles) {
    RecordingConverter converter;
    const sy::CurveParam spin(0.0, 1.0, 0.0, 0.0, 0.0, sy::INTERPOLATION_LINEAR);  // interior 0: copied
    const sy::CurveParam twist(0.0, 1.0, 0.0, 0.5, 0.3, sy::INTERPOLATION_LINEAR);
    // Fan and scale get ranges and values unlike the defaults, so a curve that was not copied
    // would be noticed.
    const sy::CurveParam fan(0.0, 2.0, 0.2, 1.4, "id");
    const sy::CurveParam scale(0.0, 3.0, 1.0, 2.0, "id");
    EXPECT_EQ(converter.createClassicHydra(named("hydra"), 100.0, 4.0, spin, twist, fan, scale), "hydra");
    const ConverterCall& hydra = *converter.find("createHydra");
    EXPECT_DOUBLE_EQ(hydra.numbers[0], 4.0);
    EXPECT_DOUBLE_EQ(hydra.numbers[1], 0.0);
    EXPECT_EQ(hydra.ints[0], 1);
    EXPECT_TRUE(nearVertices(hydra.curves[0], curveVertices(fan)));  // 1603
    // Four arms sit at 0, 1/3, 2/3 and 1. The twist is summed from arm to arm: steps of 0.075,
    // 0.15 and 0.225, each 0.3 / 4 larger than the last, add up to 0.45.
    EXPECT_TRUE(nearVertices(hydra.curves[1], {{0.0, 0.0}, {1.0 / 3.0, 0.075}, {2.0 / 3.0, 0.225}, {1.0, 0.45}}));
    // The limits lie 0.2 outside the lowest and highest angle, 0 and 0.45.
    EXPECT_DOUBLE_EQ(hydra.curves[1].getMin(), -0.2);
    EXPECT_DOUBLE_EQ(hydra.curves[1].getMax(), 0.65);
    EXPECT_TRUE(nearVertices(hydra.curves[2], curveVertices(spin)));  // 1602
    EXPECT_TRUE(nearVertices(hydra.curves[3], curveVertices(scale)));  // 1503
}

TEST(SylToSy4Loader, TheSettingsAreOnlyLentForTheLoad) {
    RecordingConverter converter;
    // Outside a load the switches read false and the scale 1, without settings to read.
    EXPECT_EQ(converter.settings, nullptr);
    // Asking without settings must not read through the null pointer, so the helper needs an
    // answer of its own, false.
    EXPECT_FALSE(converter.settingSeen(sy::IMPORT_TREE_CONTROL_PATH));
    EXPECT_DOUBLE_EQ(converter.scaleSeen(), 1.0);
    {
        // Local to this block, so the set is destroyed before the checks below. A pointer kept
        // past the load would dangle there.
        sy::ParameterSetData settings = importSettings(100.0);
        settings.setBool(sy::IMPORT_TREE_CONTROL_PATH, true);
        // The version line without a model is enough, as the test is about lending and returning
        // the settings.
        const SceneFile file("Version 0.93\n");
        converter.load(settings, file.path);
    }
    // The set is gone: nothing may point at it any more.
    EXPECT_EQ(converter.settings, nullptr);
    EXPECT_FALSE(converter.settingSeen(sy::IMPORT_TREE_CONTROL_PATH));
}

}  // namespace

namespace {

// The closing brace follows the body directly, so a non-empty body has to end with a newline. The
// name is quoted because an unquoted one reads as empty.
std::string structText(const std::string& name, const std::string& body) {
    return "Struct {\nName \"" + name + "\"\nExistence 0, 1, \"id\", 0, 1\n" + body + "}\n";
}

TEST(SylToSy4Loader, AClassicSceneOfEveryKindBecomesCurrentObjects) {
    // The cam names the other nine as its children, so one scene covers the kinds of component
    // together with their links.
    const std::string scene =
        "Version 0.93\nModel {\n" +
        structText("cam", "Camera {\n}\nChildren {\n\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n\"g\"\n\"h\"\n\"i\"\n\"j\"\n}\n") +
        structText("a", "") + structText("b", "Prune {\n}\n") + structText("c", "Hydra {\nNumber {4,0,9}\n}\n") +
        structText("d", "Wreath {\nNumber {6.7,0,9}\nTranslation {2,0,10}\n}\n") + structText("e", "PhiBall {\n}\n") +
        structText("f", "Primitive {\nType \"Tube\"\n}\nRevo {\n}\n") + structText("g", "Horn {\n}\n") +
        structText("h", "Primitive {\nType \"Circle\"\n}\nLeaf {\n}\n") + structText("i", "Tree {\n}\n") +
        structText("j", "HyperPatch {\nPatch_Points {\nSize 8\n0,0,0\n1,0,0\n0,1,0\n1,1,0\n0,0,1\n1,0,1\n0,1,1\n1,1,1\n}\n}\n") +
        "}\n";
    RecordingConverter converter;
    const SceneFile file(scene);
    ASSERT_TRUE(converter.load(importSettings(100.0), file.path));
    std::vector<std::string> made;
    // Keeps the calls whose first six letters are "create"; the recorder also logs others, which
    // would blur the comparison.
    for (const std::string& line : converter.lines())
        if (line.compare(0, 6, "create") == 0) made.push_back(line);
    // Objects appear in file order, and a helper comes right before the object that refers to it:
    // the arc before its phyllotaxis, a curvature or path before its branch. A branch can only
    // name what already exists.
    EXPECT_EQ(made, (std::vector<std::string>{
                        "createNull(cam)",
                        "createNull(a)",
                        "createNull(b)",
                        "createHydra(c)",
                        "createHydra(d)",
                        "createArc(e_Arc)",
                        "createPhyllotaxis(e)",
                        "createMesh(f)",  // the default profile's heights are all 0: no axis to sweep along
                        "createCurvature(g_Curvature)",
                        "createBranch(g)",
                        "createCurvature(h_Curvature)",
                        "createBranch(h)",
                        "createSpline(i_Path)",
                        "createBranch(i)",
                        "createFFD(j)",
                    }));
    // The revo's tube went into its mesh and was freed; the leaf's and horn's profiles are their
    // Branches' first children.
    EXPECT_EQ(converter.freed, std::vector<std::string>{"f_Tube"});
    // The second argument of find counts matches from 0, so 1 is the second branch, h, after g.
    EXPECT_EQ(BranchRequest(*converter.find("createBranch", 1)).call.names[1], "h_Curvature");
    // The wreath's radius at the import scale.
    EXPECT_DOUBLE_EQ(converter.find("createHydra", 1)->numbers[1], 200.0);
    EXPECT_DOUBLE_EQ(converter.find("createHydra", 1)->numbers[0], 6.0);
    // The eight lines after Size 8 all reach the lattice.
    EXPECT_EQ(converter.find("createFFD")->points.size(), 8u);
}

}  // namespace
