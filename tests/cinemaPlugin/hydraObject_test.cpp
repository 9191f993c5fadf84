#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/hierarchyWalk.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/phongTag.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/primitives.h"
#include "tests/support/objectBounds.h"
#include "tests/support/objectPlugins.h"

namespace {

class HydraPlugin : public WithObjectPlugins {
protected:
    // The sphere primitive's polygon form has this many points.
    static LONG spherePoints() {
        BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
        PolygonObject* poly = standin::primitivePolygons(*sphere);
        const LONG n = poly->GetPointCount();
        BaseObject* p = poly;
        BaseObject::Free(p);
        BaseObject::Free(sphere);
        return n;
    }
    static void expectBox(const ObjectBounds& b, Vector lo, Vector hi) {
        EXPECT_NEAR(b.min.x, lo.x, 1e-3);
        EXPECT_NEAR(b.min.y, lo.y, 1e-3);
        EXPECT_NEAR(b.min.z, lo.z, 1e-3);
        EXPECT_NEAR(b.max.x, hi.x, 1e-3);
        EXPECT_NEAR(b.max.y, hi.y, 1e-3);
        EXPECT_NEAR(b.max.z, hi.z, 1e-3);
    }
};

}  // namespace

TEST_F(HydraPlugin, FromTheMenuWithNothingSelectedItFansASmoothSphere) {
    BaseObject* hydra = createFromMenu(SYLVO_ID_HYDRA);
    ASSERT_NE(hydra, nullptr);
    EXPECT_EQ(standin::text(hydra->GetName()), "Hydra");
    EXPECT_FALSE(hydra->GetDataInstance()->GetBool(SYLVO_MULTIPLY_COPIES, true));

    BaseObject* sphere = hydra->GetDown();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->GetType(), OBJECT_SPHERE);
    EXPECT_EQ(sphere->GetNext(), nullptr);
    EXPECT_EQ(sphere->GetMl(), Matrix());
    const BaseTag* phong = sphere->GetTag(TAG_PHONG);
    ASSERT_NE(phong, nullptr);
    EXPECT_TRUE(phong->GetDataInstance()->GetBool(PHONGTAG_PHONG_ANGLELIMIT));
    EXPECT_EQ(phong->GetDataInstance()->GetReal(PHONGTAG_PHONG_ANGLE), 1.3962634f);

    // Two arms at the angles -pi and 0 of the default angle curve, each 50 long: the spheres
    // (radius 100) stand at host y = -50 and y = +50, merged into one polygon object.
    hydra->GetDataInstance()->SetReal(sy::PARAM_ELEMENT_COUNT, 2.0f);
    standin::EvaluateDocument(doc);
    BaseObject* result = hydra->GetCache();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), OBJECT_POLYGON);
    const ObjectBounds b = boundsOf(result);
    EXPECT_EQ(b.points, 2 * spherePoints());
    expectBox(b, Vector(-100, -150, -100), Vector(100, 150, 100));
}

TEST_F(HydraPlugin, FromTheMenuItTakesTheSelectedObjectWithItsChildren) {
    BaseObject* cube = createFromMenu(OBJECT_CUBE);
    BaseObject* inner = BaseObject::Alloc(OBJECT_NULL);
    inner->InsertUnder(cube);
    BaseObject* hydra = createFromMenu(SYLVO_ID_HYDRA);
    ASSERT_NE(hydra, nullptr);

    EXPECT_EQ(doc->GetFirstObject(), hydra);
    EXPECT_EQ(hydra->GetNext(), nullptr);
    EXPECT_EQ(hydra->GetDown(), cube);
    EXPECT_EQ(cube->GetNext(), nullptr);
    EXPECT_EQ(cube->GetDown(), inner);

    // Two cubes of edge 200 at host y = -50 and +50.
    hydra->GetDataInstance()->SetReal(sy::PARAM_ELEMENT_COUNT, 2.0f);
    standin::EvaluateDocument(doc);
    const ObjectBounds b = boundsOf(hydra->GetCache());
    EXPECT_EQ(b.points, 16);
    EXPECT_EQ(b.polygons, 12);
    expectBox(b, Vector(-100, -150, -100), Vector(100, 150, 100));
}

// Moving the active object under the Hydra would make a loop when that object is the Hydra
// or holds it; the Hydra then gets the sphere and the hierarchy stays as it was.
TEST_F(HydraPlugin, ASelectedHydraOrAncestorIsNotMovedUnderIt) {
    for (bool selectAncestor : {false, true}) {
        BaseObject* group = BaseObject::Alloc(OBJECT_NULL);
        doc->InsertObject(group, nullptr, nullptr);
        BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
        hydra->InsertUnder(group);
        doc->SetActiveObject(selectAncestor ? group : hydra);
        standin::setActiveDocument(doc);

        EXPECT_TRUE(hydra->Message(MSG_MENUPREPARE));
        EXPECT_EQ(doc->GetFirstObject(), group);
        EXPECT_EQ(group->GetUp(), nullptr);
        EXPECT_EQ(hydra->GetUp(), group);
        ASSERT_NE(hydra->GetDown(), nullptr);
        EXPECT_EQ(hydra->GetDown()->GetType(), OBJECT_SPHERE);
        BaseObject::Free(group);
    }
}

TEST_F(HydraPlugin, WithoutActiveDocumentOrSphereItStaysEmpty) {
    BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
    doc->InsertObject(hydra, nullptr, nullptr);
    EXPECT_TRUE(hydra->Message(MSG_MENUPREPARE));
    EXPECT_EQ(hydra->GetDown(), nullptr);

    standin::setActiveDocument(doc);
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_TRUE(hydra->Message(MSG_MENUPREPARE));
    EXPECT_EQ(hydra->GetDown(), nullptr);
}

TEST_F(HydraPlugin, TheHandleIsTheArmLengthOnY) {
    BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
    HydraObject* data = static_cast<HydraObject*>(hydra->GetNodeData());
    EXPECT_EQ(data->GetHandleCount(hydra), 1);
    // The component's default: half the unit length 100.
    const Vector h = data->GetHandle(hydra, 0);
    EXPECT_EQ(h.x, 0.0f);
    EXPECT_EQ(h.y, 50.0f);
    EXPECT_EQ(h.z, 0.0f);
    const Vector other = data->GetHandle(hydra, 1);
    EXPECT_EQ(other.y, 0.0f);

    const struct {
        Vector dragged;
        Real stored;
    } drags[] = {{Vector(0, -3, 0), 0.0f},
                 {Vector(0, std::numeric_limits<Real>::quiet_NaN(), 0), 0.0f},
                 {Vector(7, 12, -4), 12.0f}};
    for (const auto& d : drags) {
        data->SetHandle(hydra, 0, d.dragged);
        EXPECT_EQ(hydra->GetDataInstance()->GetReal(sy::HYDRA_ARM_LENGTH), d.stored);
    }
    data->SetHandle(hydra, 1, Vector(0, 99, 0));
    EXPECT_EQ(hydra->GetDataInstance()->GetReal(sy::HYDRA_ARM_LENGTH), 12.0f);
    BaseObject::Free(hydra);
}

TEST_F(HydraPlugin, TheGrowthCurveFollowsItsSwitch) {
    BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
    NodeData* data = hydra->GetNodeData();
    GeData unused;
    EXPECT_FALSE(data->GetDEnabling(hydra, DescID(DescLevel(sy::PARAM_GROWTH)), unused, 0, nullptr));
    hydra->GetDataInstance()->SetBool(sy::PARAM_USE_GROWTH, true);
    EXPECT_TRUE(data->GetDEnabling(hydra, DescID(DescLevel(sy::PARAM_GROWTH)), unused, 0, nullptr));
    hydra->GetDataInstance()->SetBool(sy::PARAM_USE_GROWTH, false);
    EXPECT_TRUE(data->GetDEnabling(hydra, DescID(DescLevel(sy::HYDRA_ARM_LENGTH)), unused, 0, nullptr));
    BaseObject::Free(hydra);
}

// A hierarchy as deep as a real host holds one: a cube at the end of a chain of 30,000 nulls
// is fanned, as separate copies and merged, without a walk that takes stack for every level.
TEST_F(HydraPlugin, ACubeAtTheEndOfAChainOf30000NullsIsFanned) {
    const int DEPTH = 30000;
    for (const bool copies : {true, false}) {
        SCOPED_TRACE(copies ? "copies" : "merged");
        BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
        ASSERT_NE(hydra, nullptr);
        doc->InsertObject(hydra, nullptr, nullptr);
        hydra->SetParameter(DescID(DescLevel(SYLVO_MULTIPLY_COPIES)), GeData(copies), 0);
        hydra->SetParameter(DescID(DescLevel(1500)), GeData(3.0f), 0);  // three arms
        BaseObject* last = hydra;
        for (int i = 0; i < DEPTH; ++i) {
            BaseObject* link = BaseObject::Alloc(OBJECT_NULL);
            ASSERT_NE(link, nullptr);
            link->InsertUnder(last);
            last = link;
        }
        BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
        ASSERT_NE(cube, nullptr);
        cube->InsertUnder(last);

        ASSERT_TRUE(standin::EvaluateDocument(doc));
        ASSERT_NE(hydra->GetCache(), nullptr);
        // Copies: three chains, each ending in the cube; merged: the three cubes' 24 points.
        LONG points = 0, cubes = 0;
        for (BaseObject* o = hydra->GetCache(); o;) {
            if (PolygonObject* poly = ToPoly(o)) points += poly->GetPointCount();
            if (o->GetType() == OBJECT_CUBE) ++cubes;
            BaseObject* down = o->GetDown();
            if (down) {
                o = down;
                continue;
            }
            while (o && !o->GetNext()) o = o->GetUp();
            o = o ? o->GetNext() : nullptr;
        }
        EXPECT_EQ(copies ? cubes : points, copies ? 3 : 3 * 8);
        BaseObject::Free(hydra);
    }
}

// A Hydra of 1,000 copies under a Hydra of 1,000 copies makes a million objects: the evaluation
// stops at its object budget and says so, and neither Hydra shows part of its result.
TEST_F(HydraPlugin, NestedHydrasStopAtTheObjectBudgetShowingNothing) {
    BaseObject* outer = BaseObject::Alloc(SYLVO_ID_HYDRA);
    BaseObject* inner = BaseObject::Alloc(SYLVO_ID_HYDRA);
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    ASSERT_TRUE(outer && inner && cube);
    doc->InsertObject(outer, nullptr, nullptr);
    inner->InsertUnder(outer);
    cube->InsertUnder(inner);
    for (BaseObject* hydra : {outer, inner}) {
        hydra->SetParameter(DescID(DescLevel(SYLVO_MULTIPLY_COPIES)), GeData(true), 0);
        hydra->SetParameter(DescID(DescLevel(1500)), GeData(1000.0f), 0);
    }
    standin::clearConsole();
    EXPECT_FALSE(standin::EvaluateDocument(doc));
    EXPECT_EQ(outer->GetCache(), nullptr);
    const std::vector<std::string>& lines = standin::consoleLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evaluation stopped: more than 500000 objects in the caches"), 1)
        << ::testing::PrintToString(lines);
}

// A Hydra at its arm cap merging a cube, through the document: with the evaluation's own budget
// the whole fan is merged and the pass succeeds; with too small a budget the console says which
// bound stopped the pass, in one line, and the Hydra holds nothing rather than part of the merge.
TEST_F(HydraPlugin, AMergeAtTheArmCapIsWholeOrNothing) {
    BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    ASSERT_TRUE(hydra && cube);
    hydra->SetName(String("Hydra"));
    cube->SetName(String("Cube"));
    doc->InsertObject(hydra, nullptr, nullptr);
    cube->InsertUnder(hydra);
    hydra->SetParameter(DescID(DescLevel(SYLVO_MULTIPLY_COPIES)), GeData(false), 0);
    hydra->SetParameter(DescID(DescLevel(1500)), GeData(static_cast<Real>(sy::Hydra::MAX_ARMS)), 0);
    // Every point of the result, wherever the merge put it.
    const auto points = [](BaseObject* top) {
        long long n = 0;
        forHierarchy(top, [&n](BaseObject* o) {
            if (PolygonObject* poly = ToPoly(o)) n += poly->GetPointCount();
        });
        return n;
    };

    standin::clearConsole();
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    ASSERT_NE(hydra->GetCache(), nullptr);
    EXPECT_EQ(points(hydra->GetCache()), 8LL * sy::Hydra::MAX_ARMS);  // a cube of 8 points per arm
    EXPECT_TRUE(standin::consoleLines().empty()) << ::testing::PrintToString(standin::consoleLines());

    // Each arm's cube is built by a conversion of its own: the budget runs out a thousand arms in.
    struct Budget {
        const long previous = standin::setEvaluationBuildBudget(1000);
        ~Budget() { standin::setEvaluationBuildBudget(previous); }
    } budget;
    hydra->SetDirty(DIRTY_DATA);
    standin::clearConsole();
    EXPECT_FALSE(standin::EvaluateDocument(doc));
    EXPECT_EQ(hydra->GetCache(), nullptr);
    EXPECT_EQ(standin::consoleLines(),
              (std::vector<std::string>{"Evaluation stopped: more than 1000 builds",
                                        "Sylvo Warning: Hydra could not merge Cube at every link: nothing is shown"}));
}
