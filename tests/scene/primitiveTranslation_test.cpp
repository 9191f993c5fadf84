// Each primitive type and placement as the one hook call it becomes.

#include <gtest/gtest.h>

#include "core/scene/primitiveTranslation.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/capturingHandler.h"

namespace {

// The initializer_list does not own its strings: the array behind it lives as long as the table it
// was written in. A row may be used while its table exists, but a copy must not outlive the table.
struct PrimitiveCase {
    const char* why;
    std::initializer_list<const char*> lines;  // the Struct block's
    const char* call;                          // empty: no hook
};

// A quarter turn about x: pi / 2 with the limits -4 and 4, which leave room for the value, and no
// turn about y and z.
const char* const ROT_X = "Rotation {1.5707963267948966,-4,4} {0,-4,4} {0,-4,4}";

// The default import settings scale lengths by 100: a translation of (1,2,3) arrives as 100, 200,
// 300 in elements 12 to 14 of the matrix, and a box gets the size 100.
TEST(CreatePrimitive, OneHookPerTypeAtImportScale) {
    // The two leaf rows with ROT_X show why the order of shift and turn matters. The square is
    // moved 50 along z and then turned, which carries the shift to y, so the matrix ends in 0 50 0
    // 1. The triangle is turned first and moved afterwards, so its shift stays on z and the matrix
    // ends in 0 0 50 1.
    const PrimitiveCase cases[] = {
        {"no primitive", {"Name \"S\""}, ""},
        {"type compared exactly", {"Name \"S\"", "Primitive {", "Type \"box\"", "}"}, ""},
        {"quotes missing: the empty type", {"Name \"S\"", "Primitive {", "Type Box", "}"}, ""},
        {"box turned half about z", {"Name \"S\"", "Primitive {", "Type \"Box\"", "}"},
         "createBox(S_Box, [-1 0 0 0 0 -1 0 0 0 0 1 0 0 0 0 1], 100, 1)"},
        {"sphere turned a quarter", {"Name \"S\"", "Primitive {", "Type \"Sphere\"", "Resolution 8", "}"},
         "createSphere(S_Sphere, [0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1], 50, 8)"},
        {"cylinder", {"Name \"S\"", "Primitive {", "Type \"Cylinder\"", "}"}, "createCylinder(S_Cylinder, I, 50, 100, 1)"},
        {"cone counts r + 5, r, ceil(r / 2)", {"Name \"S\"", "Primitive {", "Type \"Cone\"", "Resolution 5", "}"},
         "createCone(S_Cone, I, 100, 50, 10, 5, 3)"},
        {"tube as a circle of Points segments", {"Name \"S\"", "Primitive {", "Type \"Tube\"", "}"},
         "createCircle(S_Tube, I, 50, 3)"},
        {"disk", {"Name \"S\"", "Primitive {", "Type \"Circle\"", "Resolution 2.7", "}"}, "createDisk(S_Circle, I, 50, 2)"},
        {"square floors", {"Name \"S\"", "Primitive {", "Type \"Square\"", "Resolution 2.7", "}"},
         "createPlane(S_Square, I, 4, 100, 2)"},
        {"negative resolution: floor for a square", {"Name \"S\"", "Primitive {", "Type \"Square\"", "Resolution -0.5", "}"},
         "createPlane(S_Square, I, 4, 100, -1)"},
        {"negative resolution: truncation for a disk", {"Name \"S\"", "Primitive {", "Type \"Circle\"", "Resolution -0.5", "}"},
         "createDisk(S_Circle, I, 50, 0)"},
        {"a leaf's square faces -y, shifted first",
         {"Name \"L\"", "Primitive {", "Type \"Square\"", "Transform {", ROT_X, "}", "}", "Leaf {", "}"},
         "createPlane(L_Square, [1 0 0 0 0 0 -1 0 0 1 0 0 0 50 0 1], 3, 100, 1)"},
        {"a leaf's triangle is shifted after its turn",
         {"Name \"L\"", "Primitive {", "Type \"Triangle2\"", "Transform {", ROT_X, "}", "}", "Leaf {", "}"},
         "createPlane(L_Triangle2, [1 0 0 0 0 0 -1 0 0 1 0 0 0 0 50 1], 3, 100, 1)"},
        {"a tree's triangle faces +z", {"Name \"T\"", "Primitive {", "Type \"Triangle1\"", "}", "Tree {", "}"},
         "createPlane(T_Triangle1, I, 4, 100, 1)"},
        {"placed by its own transform, translation at import scale",
         {"Name \"S\"", "Primitive {", "Type \"Cylinder\"", "Transform {", "Translation {1,-5,5} {2,-5,5} {3,-5,5}",
          "Scale {2,0,9} {2,0,9} {2,0,9}", "}", "}"},
         "createCylinder(S_Cylinder, [2 0 0 0 0 2 0 0 0 0 2 0 100 200 300 1], 50, 100, 1)"},
        {"a leaf's area lies in its x and z scale",
         {"Name \"L\"", "Primitive {", "Type \"Area\"", "}", "Leaf {", "Scale {2,0,10} {3,0,10} {4,0,10}", "}"},
         "createSpline(L_Area, true, [1 0 0 0 0 4 0 0 0 0 3 0 0 0 0 1], 0, 0, segments 0o, points 0)"},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new loader for each row, so that calls[0] below belongs to this row and not to an
        // earlier one.
        RecordingLoader loader;
        const std::string answer = sy::createPrimitive(importSettings(), loader, structFrom(c.lines));
        // No hook may run at all here, and the answer has to be empty too, which tells the caller
        // that nothing was made.
        if (*c.call == '\0') {
            EXPECT_TRUE(loader.calls.empty());
            EXPECT_EQ(answer, "");
        } else {
            // Fatal on purpose: with no call recorded, the next line would index an empty vector.
            // It also rules out a second hook for the same primitive.
            ASSERT_EQ(loader.calls.size(), 1u);
            EXPECT_EQ(loader.calls[0].line, c.call);
            EXPECT_FALSE(answer.empty());
        }
    }
}

// Three conversions in a row against one loader: the hook renames the object, then fails, and then
// there is no primitive at all. The answer passes through unchanged, and a debug line is printed
// in each case.
TEST(CreatePrimitive, AnswersWhatTheHookAnswersAndPrintsItsLine) {
    CapturingHandler captured;
    // sy::msg is global and is handed the address of a local object, so the handler has to be
    // taken out again before this test ends. The checks up to freeHandler are EXPECTs, which do
    // not leave the function early.
    sy::msg.setHandler(&captured);
    RecordingLoader loader;
    loader.answers["S_Box"] = "S_Box_2";
    EXPECT_EQ(sy::createPrimitive(importSettings(), loader, structFrom({"Name \"S\"", "Primitive {", "Type \"Box\"", "}"})),
              "S_Box_2");
    loader.answers["S_Box"] = "";
    EXPECT_EQ(sy::createPrimitive(importSettings(), loader, structFrom({"Name \"S\"", "Primitive {", "Type \"Box\"", "}",
                                                                        "Tree {", "}"})),
              "");
    sy::createPrimitive(importSettings(), loader, structFrom({"Name \"S\""}));
    sy::msg.freeHandler();
    // The second line is there although its hook answered the empty string, and the third although
    // no hook was called, so printing depends on neither. A Tree block changes the word in the
    // middle.
    EXPECT_EQ(captured.debugs, (std::vector<std::string>{"createPrimitive: Simple : Box", "createPrimitive: Tree : Box",
                                                         "createPrimitive: Simple : Undefined"}));
}

// The block says Attractor_Mode 3, yet the hook receives 7: mode and both numbers are taken from
// the settings, and the values in the record are not used for this call.
TEST(CreatePrimitive, AttractorValuesComeFromTheSettings) {
    RecordingLoader loader;
    sy::ParameterSetData settings = importSettings();
    settings.setFloat(5000, 1.5);
    settings.setFloat(5001, 2.5);
    settings.setInt(5002, 7);
    sy::createPrimitive(settings, loader,
                        structFrom({"Name \"S\"", "Primitive {", "Type \"Attractor\"", "Attractor_Mode 3", "}"}));
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_EQ(loader.calls[0].line, "createAttractorPrim(S_Attractor, I, 1.5, 2.5, 7)");
}

// Like PrimitiveCase, with the import scale as a column and the spline's points and parameters
// beside the line, which shows only how many points there are.
struct SplineCase {
    const char* why;
    std::initializer_list<const char*> lines;
    double scale;
    const char* call;
    std::vector<mt::Point> points;
    std::vector<double> parameters;
};

TEST(CreatePrimitive, TubeAndAreaSplines) {
    // An area without flags is a line along x from half the scale to minus half, so three points
    // at scale 100 sit at 50, 0 and -50. With ApplyProfil the y values come from the profile, last
    // point first: 1, 2, 3 becomes 300, 200, 100, and the 9s in x and z have no effect. Parameters
    // are i / (n - 1), hence 0, 0.5 and 1.
    const SplineCase cases[] = {
        {"tube profile, closed, scaled in its points",
         {"Name \"S\"", "Primitive {", "Type \"Tube\"", "ApplyProfil3D", "Profil {", "Size 2", "0,1,0", "1,0,0", "}", "}"},
         2.0, "createSpline(S_Tube, true, I, 0, 0, segments 2c, points 2)", {{0, 2, 0}, {2, 0, 0}}, {0, 1}},
        {"area without flags: the unit line",
         {"Name \"S\"", "Primitive {", "Type \"Area\"", "Profil {", "Size 3", "0,1,0", "0,2,0", "0,3,0", "}", "}"},
         100.0, "createSpline(S_Area, true, I, 0, 0, segments 3o, points 3)", {{50, 0, 0}, {0, 0, 0}, {-50, 0, 0}},
         {0, 0.5, 1}},
        {"area bent by the profile read backwards",
         {"Name \"S\"", "Primitive {", "Type \"Area\"", "ApplyProfil", "Profil {", "Size 3", "9,1,9", "9,2,9", "9,3,9", "}",
          "}"},
         100.0, "createSpline(S_Area, true, I, 0, 0, segments 3o, points 3)", {{50, 300, 0}, {0, 200, 0}, {-50, 100, 0}},
         {0, 0.5, 1}},
        {"area of the profile itself",
         {"Name \"S\"", "Primitive {", "Type \"Area\"", "ApplyProfil3D", "Profil {", "Size 2", "1,2,3", "4,5,6", "}", "}"},
         1.0, "createSpline(S_Area, true, I, 0, 0, segments 2o, points 2)", {{1, 2, 3}, {4, 5, 6}}, {0, 1}},
        {"area of one point sits at the start, no division by zero",
         {"Name \"S\"", "Primitive {", "Type \"Area\"", "Profil {", "Size 1", "0,1,0", "}", "}"}, 100.0,
         "createSpline(S_Area, true, I, 0, 0, segments 1o, points 1)", {{50, 0, 0}}, {0}},
        {"area without profile points", {"Name \"S\"", "Primitive {", "Type \"Area\"", "}"}, 100.0,
         "createSpline(S_Area, true, I, 0, 0, segments 0o, points 0)", {}, {}},
    };
    for (const SplineCase& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingLoader loader;
        sy::createPrimitive(importSettings(c.scale), loader, structFrom(c.lines));
        ASSERT_EQ(loader.calls.size(), 1u);
        EXPECT_EQ(loader.calls[0].line, c.call);
        // The sizes must agree before the loop, which indexes the recorded points by the length of
        // the expected list.
        ASSERT_EQ(loader.calls[0].points.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_EQ(loader.calls[0].points[i], c.points[i]) << i;
        // Exact comparison of doubles works here because 0, 0.5 and 1 have exact binary forms; a
        // row with four points would bring in thirds.
        EXPECT_EQ(loader.calls[0].parameters, c.parameters);
    }
}

}  // namespace
