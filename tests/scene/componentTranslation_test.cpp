// Each component type as its one classic hook, with the dispatch fallbacks, the common
// description, and the tree's, horn's and leaf's spine and curves.

#include <cmath>

#include <gtest/gtest.h>

#include "core/scene/componentTranslation.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/capturingHandler.h"

namespace {

// Gathers the return value and both output arguments of createComponent. Starting primitiveName at
// "unset" lets a test tell a name that was never written from one that was set to the empty
// string, as happens for a plain object without a primitive.
struct Translated {
    std::string answer;
    std::string primitiveName = "unset";
    std::vector<sy::LinkSegment> links;
};

// Runs one struct through createComponent with fresh help and output values, while the loader
// belongs to the caller, who can prepare it first and read its recorded calls afterwards. The
// default scale of 100 explains many expected numbers: a wreath translation of 2 arrives as 200.
Translated translate(RecordingLoader& loader, const sy::StructData& record, bool hideAll = false,
                     double scale = 100.0) {
    sy::HierarchyHelp help;
    help.hideAll = hideAll;
    Translated out;
    out.answer = sy::createComponent(importSettings(scale), loader, record, help, out.primitiveName, out.links);
    return out;
}

// The initializer_list does not own its strings; its backing array lives only as long as the local
// array of cases it is written in. Copying a row somewhere that outlives that array would leave
// lines dangling.
struct DispatchCase {
    const char* why;
    std::initializer_list<const char*> lines;
    std::vector<std::string> calls;
    const char* primitiveName;  // "unset": not touched
};

// The expected calls are listed in order, with the call for the component last and the one for its
// primitive, if there is one, before it. Counts narrowed to 16 bits show in the output: Pairs
// 70000 reaches the tree call as 70000 - 65536 = 4464.
TEST(CreateComponent, DispatchByType) {
    const DispatchCase cases[] = {
        {"plain object keeps its primitive apart",
         {"Name \"S\"", "Primitive {", "Type \"Box\"", "}"},
         {"createBox(S_Box, [-1 0 0 0 0 -1 0 0 0 0 1 0 0 0 0 1], 100, 1)", "createClassicSimple(S)"}, "S_Box"},
        {"plain object without primitive", {"Name \"S\""}, {"createClassicSimple(S)"}, ""},
        {"camera", {"Name \"C\"", "Camera {", "}"}, {"createClassicSimple(C)"}, "unset"},
        {"prune, its method widened from 16 bits", {"Name \"P\"", "Prune {", "Method -1", "}"},
         {"createClassicPruning(P, 65535)"}, ""},
        {"wreath radius at import scale", {"Name \"W\"", "Wreath {", "Number {7,0,9}", "Translation {2,0,10}", "}"},
         {"createClassicWreath(W, 7, 200)"}, "unset"},
        {"hydra", {"Name \"H\"", "Hydra {", "Number {5,0,9}", "}"}, {"createClassicHydra(H, 100, 5)"}, "unset"},
        {"phi-ball keeps its primitive apart",
         {"Name \"B\"", "Primitive {", "Type \"Cylinder\"", "}", "PhiBall {", "Radius {2,0,9}", "}"},
         {"createCylinder(B_Cylinder, I, 50, 100, 1)", "createClassicPhiball(B, 100, 10, 2, 1)"}, "B_Cylinder"},
        {"revo with a tube",
         {"Name \"R\"", "Primitive {", "Type \"Tube\"", "}", "Revo {", "}"},
         {"createCircle(R_Tube, I, 50, 3)", "createClassicRevo(R, R_Tube, 3 points)"}, "unset"},
        {"revo without a tube is unknown", {"Name \"R\"", "Revo {", "}"}, {"createClassicSimple(R)"}, "unset"},
        {"leaf of a triangle is a plain object",
         {"Name \"L\"", "Primitive {", "Type \"Triangle2\"", "}", "Leaf {", "}"},
         {"createPlane(L_Triangle2, [1 0 0 0 0 1 0 0 0 0 1 0 0 0 50 1], 3, 100, 1)", "createClassicSimple(L)"},
         "L_Triangle2"},
        {"leaf of a circle is a leaf",
         {"Name \"L\"", "Primitive {", "Type \"Circle\"", "}", "Leaf {", "}"},
         {"createDisk(L_Circle, I, 50, 1)", "createClassicLeaf(L, L_Circle, false, 100, 20, 1, false, spine 0)"},
         "unset"},
        {"hyper-patch points as read",
         {"Name \"P\"", "HyperPatch {", "Patch_Points {", "Size 2", "0,0,0", "1,1,1", "}", "}"},
         {"createClassicHyperpatch(P, 2 points)"}, "unset"},
        {"horn", {"Name \"H\"", "Horn {", "Segments {12,1,100}", "MoveScale 3", "Smooth", "}"},
         {"createClassicHorn(H, , 100, 12, 3, 1, true, true, spine 0, false)"}, "unset"},
        {"tree", {"Name \"T\"", "Tree {", "Pairs 70000", "}"},
         {"createClassicTree(T, , 100, 20, 1, 1, true, 10, 2, 4464, 6, spine 0, false)"}, "unset"},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new loader for each case keeps its registry empty; a name registered by an earlier
        // case, such as "R" or "L", would otherwise be found and no calls made.
        RecordingLoader loader;
        const Translated t = translate(loader, structFrom(c.lines));
        EXPECT_EQ(loader.lines(), c.calls);
        EXPECT_EQ(t.primitiveName, c.primitiveName);
        // The last recorded call is the component's own, so its name must be what createComponent
        // returns, not the name of the primitive made before it.
        EXPECT_EQ(t.answer, loader.calls.back().params.name);
        // Looking up the answer gives it back, which shows that the made object was also
        // registered with the loader.
        EXPECT_EQ(loader.objectExists(t.answer), t.answer);
    }
}

// Compares the complete list, so an extra, missing or reordered debug line fails. The unknown type
// takes two messages, the notice and then the type name, and the plain object made in its place
// adds none.
TEST(CreateComponent, DebugLinesAndUnknownType) {
    CapturingHandler captured;
    sy::msg.setHandler(&captured);
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"R\"", "Revo {", "}"}));
    // The handler is a local object known to the shared sy::msg by pointer, so it must be released
    // before this test returns; later messages would otherwise go to a destroyed object.
    sy::msg.freeHandler();
    EXPECT_EQ(captured.debugs, (std::vector<std::string>{"createComponent(R, Undefined)", "createPrimitive: Revo : Undefined",
                                                         "Unknown Component Type", "Revo"}));
}

// A struct already registered as "A_7" is answered from the registry before anything else happens:
// its Box is not created and primitiveName keeps its starting value.
TEST(CreateComponent, RegisteredStructCallsNothing) {
    RecordingLoader loader;
    loader.objectRegister("A", "A_7");
    const Translated t = translate(loader, structFrom({"Name \"A\"", "Primitive {", "Type \"Box\"", "}"}));
    EXPECT_EQ(t.answer, "A_7");
    EXPECT_TRUE(loader.calls.empty());
    EXPECT_EQ(t.primitiveName, "unset");
}

TEST(CreateComponent, CameraAppendsItsSegmentEvenWhenNothingIsMade) {
    RecordingLoader loader;
    // Makes the loader answer the creation call for "C" with an empty name, standing for an object
    // that could not be made. Nothing is registered then, yet the link segment must still be
    // appended.
    loader.answers["C"] = "";
    const Translated t = translate(loader, structFrom({"Name \"C\"", "Camera {", "}"}));
    EXPECT_EQ(t.answer, "");
    EXPECT_TRUE(loader.registry.empty());
    // ASSERT stops the test here if the segment is missing, because the lines below index into the
    // vector. The same holds for the inner list of links.
    ASSERT_EQ(t.links.size(), 1u);
    EXPECT_EQ(t.links[0].type, sy::LINK_NODES);
    EXPECT_FALSE(t.links[0].closed);
    ASSERT_EQ(t.links[0].links.size(), 1u);
    const sy::Link& link = t.links[0].links[0];
    EXPECT_EQ(link.matrix, mt::Matrix());
    EXPECT_FALSE(link.valid);
    EXPECT_EQ(link.position, 0.0);
    EXPECT_EQ(link.linkIndex, 0);
    EXPECT_EQ(link.linkCount, 1);
    EXPECT_EQ(link.linkValue, 1.0);
    EXPECT_TRUE(link.points.empty());
}

// Checks the parameters passed with the last call, first with nearly every setting given, then
// with small structs that leave settings out. Values come from the first number of a bracket
// triple, so Photo {0.5,-1,1} gives a strength of 0.5.
TEST(ComponentParams, FilledFromTheStruct) {
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"A\"", "Hide", "Photo_Dir Z", "Photo {0.5,-1,1}", "Existence 0.25, 0.75, \"id\", 0, 1",
                                  "Switch {", "0x1, 0xffff", "}", "Transform {", "Translation {1,-5,5} {0,-5,5} {0,-5,5}", "}",
                                  "Primitive {", "Type \"Sphere\"", "Attractor_Mode 2", "Attractor_Center 0.3",
                                  "Attractor_Strength {4,0,5}", "Transform {", "Scale {2,0,9} {3,0,9} {4,0,9}", "}", "}"}));
    const sy::ComponentParams& p = loader.calls.back().params;
    EXPECT_TRUE(p.hide);
    EXPECT_EQ(p.existenceStart, 0.25);
    EXPECT_EQ(p.existenceEnd, 0.75);
    // Element 12 holds the x translation, here 1 times the import scale of 100.
    EXPECT_EQ(p.matrix[12], 100.0);
    EXPECT_EQ(p.switchMasks, (std::vector<std::bitset<16>>{1, 0xffff}));
    EXPECT_EQ(p.photoAxis, 2);
    EXPECT_EQ(p.photoStrength, 0.5);
    EXPECT_EQ(p.primitiveType, "Sphere");
    EXPECT_TRUE(p.smooth);
    EXPECT_EQ(p.attractorMode, 2);
    EXPECT_EQ(p.attractorCenter, 0.3);
    EXPECT_EQ(p.attractorStrength, 4.0);
    // The primitive's scale is a plain factor and is not multiplied by the import scale, unlike
    // the translation above.
    EXPECT_EQ(p.primitiveScale, (mt::Vector{2, 3, 4}));

    // The axis letter is case-sensitive: only a capital X gives 0, and the lower-case x ends at 1
    // just as the unknown letter Q does. The capital Z above gives 2.
    const struct {
        const char* dir;
        int axis;
    } axes[] = {{"Photo_Dir X", 0}, {"Photo_Dir x", 1}, {"Photo_Dir Y", 1}, {"Photo_Dir Q", 1}};
    for (const auto& a : axes) {
        RecordingLoader l;
        translate(l, structFrom({"Name \"A\"", a.dir}));
        EXPECT_EQ(l.calls.back().params.photoAxis, a.axis) << a.dir;
    }

    // Without a primitive: not smooth, the primitive record's defaults; hidden by the root's rule.
    RecordingLoader bare;
    translate(bare, structFrom({"Name \"B\""}), true);
    const sy::ComponentParams& q = bare.calls.back().params;
    EXPECT_TRUE(q.hide);
    EXPECT_FALSE(q.smooth);
    EXPECT_EQ(q.attractorMode, -1);
    // The default is a single-precision constant widened to double, which differs from the double
    // 0.1, so the exact comparison needs the cast. The 0.3 read from text above is compared as a
    // plain double.
    EXPECT_EQ(q.attractorCenter, static_cast<double>(0.1f));
    EXPECT_EQ(q.attractorStrength, 1.0);
    EXPECT_EQ(q.primitiveScale, (mt::Vector{1, 1, 1}));
    EXPECT_EQ(q.primitiveType, "Undefined");

    RecordingLoader flat;
    // The Flat line is what turns smoothing off; the Sphere above has no such line and is smooth.
    translate(flat, structFrom({"Name \"F\"", "Primitive {", "Type \"Box\"", "Flat", "}"}));
    EXPECT_FALSE(flat.calls.back().params.smooth);
}

// The angle range is turned into K divided by each of its numbers. The default 1,1,"phi",-10,10
// therefore has the value K / 1 = 3.8832220774509327 halfway along, and its bounds are the same K
// over -10 and 10.
TEST(CreateComponent, PhiballCurves) {
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"B\"", "PhiBall {", "}"}));
    const std::vector<sy::CurveParam>& c = loader.calls.back().curves;
    ASSERT_EQ(c.size(), 4u);
    // K / -10 to K / 10, the constant K from the default angle 1, 1.
    EXPECT_DOUBLE_EQ(c[0].getMin(), -0.3883222077450933);
    EXPECT_DOUBLE_EQ(c[0].getMax(), 0.3883222077450933);
    EXPECT_DOUBLE_EQ(c[0].evaluateCurve(0.5), 3.8832220774509327);
    EXPECT_EQ(c[1].getMax(), static_cast<double>(3.14159f));  // fan, literal

    // A zero among the angle's numbers stands for no angle: every bound stays finite.
    RecordingLoader zero;
    // With 0, 2, "phi", 0, 10 the start value and the lower bound are zero and stay 0 instead of
    // becoming infinite, while the end value is K / 2 and the upper bound K / 10.
    translate(zero, structFrom({"Name \"B\"", "PhiBall {", "Angle 0, 2, \"phi\", 0, 10", "}"}));
    const sy::CurveParam& angle = zero.calls.back().curves[0];
    EXPECT_EQ(angle.getMin(), 0.0);
    EXPECT_DOUBLE_EQ(angle.getMax(), 0.38832220774509327);
    EXPECT_EQ(angle.evaluateCurve(0.0), 0.0);
    EXPECT_DOUBLE_EQ(angle.evaluateCurve(1.0), 3.8832220774509327 / 2);
}

// Only z takes the import scale, 3 * 100 = 300; x and y pass through unchanged. The one knot given
// also replaces the three default knots that the dispatch test counts.
TEST(CreateComponent, RevoKnotsScaledInZ) {
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"R\"", "Primitive {", "Type \"Tube\"", "}", "Revo {", "Shape {", "Size 1", "1,2,3", "}",
                                  "}"}));
    EXPECT_EQ(loader.calls.back().points, (std::vector<mt::Point>{{1, 2, 300}}));
}

// A knot's position is the length run so far divided by the total. For steps of 3 and 1 the total
// is 4, so the middle knot sits at 3 / 4 = 0.75. A total of zero cannot be divided by, so three
// equal knots are spread by index over 0, 0.5 and 1.
TEST(KnotSpine, PositionsAlongTheKnots) {
    const struct {
        const char* why;
        std::initializer_list<const char*> lines;
        std::vector<std::pair<double, mt::Point>> spine;
    } cases[] = {
        {"no Spline line: empty", {"Knots {", "Size 2", "0,0,0", "0,1,0", "}"}, {}},
        {"by running length", {"Spline", "Knots {", "Size 3", "0,0,0", "0,3,0", "0,4,0", "}"},
         {{0, {0, 0, 0}}, {0.75, {0, 3, 0}}, {1, {0, 4, 0}}}},
        {"knots at one place: the last stays", {"Spline", "Knots {", "Size 3", "0,0,0", "0,0,0", "0,2,0", "}"},
         {{0, {0, 0, 0}}, {1, {0, 2, 0}}}},
        {"no length: evenly", {"Spline", "Knots {", "Size 3", "1,1,1", "1,1,1", "1,1,1", "}"},
         {{0, {1, 1, 1}}, {0.5, {1, 1, 1}}, {1, {1, 1, 1}}}},
        {"one knot at the start", {"Spline", "Knots {", "Size 1", "2,3,4", "}"}, {{0, {2, 3, 4}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The type is left at its default although the text says Horn: the Knots and Spline lines
        // are read without it.
        sy::ComponentData component;
        std::string text = "Horn {\n";
        for (const char* line : c.lines) text += std::string(line) + "\n";
        ParsedText parsed(text + "}\n");
        sy::readComponentBlock(1, *parsed.root.children.at(0).second, component);
        const sy::ClassicSpline spine = sy::knotSpine(component);
        std::vector<std::pair<double, mt::Point>> got(spine.controlPoints.begin(), spine.controlPoints.end());
        // Coinciding knots merge into one entry, so the spine can be shorter than the Size line
        // says. The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.spine.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Exact comparison works because the expected positions 0, 0.5, 0.75 and 1 have exact
            // binary forms.
            EXPECT_EQ(got[i].first, c.spine[i].first);
            EXPECT_EQ(got[i].second, c.spine[i].second);
        }
    }
}

TEST(ShapeCurve, SidewaysKnotsAndTheRange) {
    sy::ComponentData c;
    c.type = "Horn";
    // The record already holds three default shape knots, so having knots is not enough:
    // applyShape decides whether they or the Shape range are used.
    const sy::CurveParam range = sy::shapeCurve(c);  // no ApplyShape: the literal Shape range
    EXPECT_EQ(range.getMin(), static_cast<double>(-3.14159f));
    EXPECT_EQ(range.evaluateCurve(1.0), static_cast<double>(1.57f));
    // The expected expression is taken from another curve built with "cos", so the check does not
    // depend on the form in which CurveParam keeps it.
    EXPECT_EQ(range.getExpression(), sy::CurveParam(0, 1, 0, 1, "cos").getExpression());

    c.applyShape = true;  // the default knots (0, 0.9), (0.5, 0.6), (1, 0)
    // Knots are read sideways: the height y becomes the position along the curve and x becomes the
    // value. The knot (0, 0.9) is the highest and lands at position 1 with value 0, (1, 0) lands
    // at position 0 with value 1, and (0.5, 0.6) lands at 0.6 / 0.9 with value 0.5.
    const sy::CurveParam sideways = sy::shapeCurve(c);
    EXPECT_EQ(sideways.getMin(), 0.0);
    EXPECT_EQ(sideways.getMax(), 1.0);
    EXPECT_EQ(sideways.evaluateCurve(0.0), 1.0);
    EXPECT_EQ(sideways.evaluateCurve(1.0), 0.0);
    ASSERT_EQ(sideways.getCvCount(), 3u);
    EXPECT_DOUBLE_EQ(sideways.getCv(1)->x, 0.6 / 0.9);
    EXPECT_EQ(sideways.getCv(1)->y, 0.5);

    // A single knot cannot span a curve, so its own 0.3 is not used as the value: the curve gives
    // 1 at its middle, within bounds of -0.1 and 1.1.
    c.shapeKnots = {{0.3, 0.5, 0}};
    const sy::CurveParam one = sy::shapeCurve(c);
    EXPECT_EQ(one.getMin(), -0.1);
    EXPECT_EQ(one.getMax(), 1.1);
    EXPECT_EQ(one.evaluateCurve(0.5), 1.0);

    // Knots of one height: the first knot's value over the whole length, no division by zero.
    c.shapeKnots = {{0.2, 0.5, 0}, {0.8, 0.5, 0}};
    // The bounds still come from the x of both knots, 0.2 and 0.8, even though the value stays at
    // the first knot's 0.2 from one end to the other.
    const sy::CurveParam level = sy::shapeCurve(c);
    EXPECT_EQ(level.getMin(), 0.2);
    EXPECT_EQ(level.getMax(), 0.8);
    EXPECT_EQ(level.evaluateCurve(0.0), 0.2);
    EXPECT_EQ(level.evaluateCurve(1.0), 0.2);
}

// Version 5 turns the tree by half a turn about z, while the default version 6 turns it by minus a
// quarter. The expected entries repeat the sine and cosine calls because sin(PI) and cos(-HALF_PI)
// are tiny numbers in floating point, not exact zeros.
TEST(TreeTranslation, TurnByVersion) {
    RecordingLoader v5;
    translate(v5, structFrom({"Name \"T\"", "Tree {", "Version 5", "}"}));
    const mt::Matrix m5 = v5.calls.back().params.matrix;
    EXPECT_EQ(m5[0], -1.0);
    EXPECT_EQ(m5[5], -1.0);
    EXPECT_EQ(m5[10], 1.0);
    EXPECT_EQ(m5[1], std::sin(mt::PI));
    EXPECT_EQ(m5[4], -std::sin(mt::PI));

    RecordingLoader v6;
    translate(v6, structFrom({"Name \"T\"", "Tree {", "}"}));
    const mt::Matrix m6 = v6.calls.back().params.matrix;
    EXPECT_EQ(m6[0], std::cos(-mt::HALF_PI));
    EXPECT_EQ(m6[1], -1.0);
    EXPECT_EQ(m6[4], 1.0);
    EXPECT_EQ(m6[5], std::cos(-mt::HALF_PI));
    EXPECT_EQ(m6[10], 1.0);

    // Applied before the placement: x turned onto -y, then moved.
    RecordingLoader moved;
    translate(moved, structFrom({"Name \"T\"", "Transform {", "Translation {1,-5,5} {0,-5,5} {0,-5,5}", "}", "Tree {", "}"}));
    // Points are row vectors multiplied from the left, so (1,0,0) first turns to (0,-1,0) and then
    // moves by 100 to (100,-1,0). With the order swapped it would move to (101,0,0) and then turn
    // to about (0,-101,0).
    const mt::Point p = mt::Point{1, 0, 0} * moved.calls.back().params.matrix;
    EXPECT_NEAR(p.x, 100.0, 1e-12);
    EXPECT_NEAR(p.y, -1.0, 1e-12);
}

TEST(TreeTranslation, CurvesOfTheDefaultRecordAndTheScrew) {
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"T\"", "Tree {", "}"}));
    const std::vector<sy::CurveParam>& c = loader.calls.back().curves;
    ASSERT_EQ(c.size(), 12u);
    // The vector counts from zero while the curve names count from C1, hence k + 1 in the message.
    for (int k : {2, 3, 9, 10}) EXPECT_EQ(c[k].evaluateCurve(0.3), 0.5) << "C" << k + 1;
    EXPECT_EQ(c[4].evaluateCurve(0.3), mt::PI);  // C5: empty screw, middle of 0 to 2 pi
    EXPECT_EQ(c[8].evaluateCurve(0.3), 2.0);     // C9: empty geometry scale, middle of 0 to 4
    for (unsigned i = 0; i < c[3].getCvCount(); ++i) EXPECT_EQ(c[3].getCv(i)->interpolation, sy::INTERPOLATION_LINEAR);
    // The last knot of the default angle profile has height 0.6, which becomes 0.6 * pi; the upper
    // bound is pi itself.
    EXPECT_DOUBLE_EQ(c[5].evaluateCurve(1.0), 0.6 * mt::PI);  // C6: angles times pi
    EXPECT_EQ(c[5].getMax(), mt::PI);

    RecordingLoader flat;
    translate(flat, structFrom({"Name \"T\"", "Tree {", "Screw {", "Size 2", "0,1,0", "1,1,0", "}", "}"}));
    // Both screw knots have height 1, so the curve is level and shows the bare factor that heights
    // are multiplied by. The rising screw below ends at height 0.5 and so at half that factor,
    // while its upper bound stays 2 pi.
    EXPECT_EQ(flat.calls.back().curves[4].evaluateCurve(0.4), 3.2360678);
    RecordingLoader rising;
    translate(rising, structFrom({"Name \"T\"", "Tree {", "Screw {", "Size 2", "0,0,0", "1,0.5,0", "}", "}"}));
    const sy::CurveParam& screw = rising.calls.back().curves[4];
    EXPECT_EQ(screw.evaluateCurve(1.0), 0.5 * 3.2360678);
    EXPECT_EQ(screw.getMax(), 2 * mt::PI);
}

// A Children block with one name is enough to turn the flag in the leaf call to true; the leaf in
// the dispatch test has no such block and gets false. The plain "Segments 12" is the leaf's short
// form and arrives as the count 12.
TEST(LeafTranslation, ChildrenFlagAndCurves) {
    RecordingLoader loader;
    translate(loader, structFrom({"Name \"L\"", "Children {", "\"X\"", "}", "Leaf {", "Segments 12", "}"}));
    EXPECT_EQ(loader.lines().back(), "createClassicLeaf(L, , true, 100, 12, 1, false, spine 0)");
    const std::vector<sy::CurveParam>& c = loader.calls.back().curves;
    // A leaf carries thirteen curves, one more than a tree, so an index taken from the tree's list
    // need not mean the same curve here.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[9].evaluateCurve(0.5), 1.0);  // C10, the default scale range
    EXPECT_EQ(c[9].getMax(), 5.0);
    EXPECT_EQ(c[10].evaluateCurve(0.5), 0.5);
    EXPECT_EQ(c[11].evaluateCurve(0.5), 0.5);
}

}  // namespace
