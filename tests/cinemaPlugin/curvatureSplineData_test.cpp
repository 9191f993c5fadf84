// The Curvature spline object plug-in: its spline settings, their enabling, the contour it
// answers, and a new object evaluated in a document, alone and as the path of a Branch.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curvatureSplineData.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/standin/failureInjection.h"
#include "tests/support/idTable.h"
#include "tests/support/objectPlugins.h"

namespace {

class CurvatureSplineTest : public WithPluginObject<PLUGIN_CURVATURE, ObjectData> {
protected:
    void TearDown() override {
        SplineObject::Free(_contour);
        WithPluginObject::TearDown();
    }
    // The contour, kept until the next call. Curves are lent only with a document.
    SplineObject* contour() {
        SplineObject::Free(_contour);
        _contour = data->GetContour(op, doc, 1.0f, nullptr);
        return _contour;
    }
private:
    SplineObject* _contour = nullptr;
};

}  // namespace

TEST_F(CurvatureSplineTest, InitWritesTheSplineSettings) {
    EXPECT_EQ(bc()->GetLong(CURVATURE_OBJECT_INTERMEDIATE), 3);
    EXPECT_EQ(bc()->GetLong(CURVATURE_OBJECT_COUNT), 8);
    EXPECT_EQ(bc()->GetReal(CURVATURE_OBJECT_ANGLE), 0.08726646f);
    EXPECT_EQ(bc()->GetDataPointer(CURVATURE_OBJECT_SPLINE_KIND), nullptr);
    EXPECT_FALSE(bc()->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(bc()->GetReal(sy::CURVATURE_STEPS), 20.0f);
}

TEST_F(CurvatureSplineTest, CountAndAngleFollowTheIntermediateMode) {
    const bool countEnabled[] = {false, true, true, false};
    const bool angleEnabled[] = {false, false, false, true};
    for (LONG mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        bc()->SetLong(CURVATURE_OBJECT_INTERMEDIATE, mode);
        EXPECT_EQ(enabled(CURVATURE_OBJECT_COUNT), countEnabled[mode]);
        EXPECT_EQ(enabled(CURVATURE_OBJECT_ANGLE), angleEnabled[mode]);
        EXPECT_TRUE(enabled(sy::CURVATURE_STEPS));
    }
}

TEST_F(CurvatureSplineTest, DefaultContourIsAStraightLineUpTheHostY) {
    bc()->SetLong(CURVATURE_OBJECT_COUNT, 12);  // copied as it is
    SplineObject* s = contour();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSplineType(), 0);
    // 20 steps of 5 units times the unit 100 divided by 20: 21 points 25 apart.
    ASSERT_EQ(s->GetPointCount(), 21);
    for (LONG k = 0; k < 21; ++k) {
        const Vector& p = s->GetPointR()[k];
        EXPECT_EQ(p.x, 0.0f) << k;
        EXPECT_NEAR(p.y, 25.0f * k, 1e-3) << k;
        EXPECT_EQ(p.z, 0.0f) << k;
    }
    const BaseContainer* out = s->GetDataInstance();
    EXPECT_EQ(out->GetLong(CURVATURE_OBJECT_INTERMEDIATE), 3);
    EXPECT_EQ(out->GetLong(CURVATURE_OBJECT_COUNT), 12);
    EXPECT_EQ(out->GetReal(CURVATURE_OBJECT_ANGLE), 0.08726646f);
    EXPECT_GT(s->GetDirty(DIRTY_DATA), 0u);  // sent its update
    EXPECT_TRUE(captured.empty());

    bc()->SetBool(CURVATURE_OBJECT_SPLINE_KIND, true);
    s = contour();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSplineType(), 1);
    EXPECT_EQ(s->GetPointCount(), 21);
}

TEST_F(CurvatureSplineTest, TurningCurveBendsTheLineInTheHostXYPlane) {
    // Curve 1205 turns about the core y axis, the host's z: a constant pi/2 rate over 20
    // steps turns the frame by 20 x (pi/2) / 21 in all (the rotation scale is 1 / (N + 1)).
    bc()->SetData(sy::CURVATURE_ROTATE_Y, GeData(ID_CURVEDATATYPE, CurveDataType(-3.1415927f, 3.1415927f, 1.5707964f,
                                                                                 1.5707964f, String("id"))));
    SplineObject* s = contour();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPointCount(), 21);
    for (LONG k = 0; k < 21; ++k) EXPECT_EQ(s->GetPointR()[k].z, 0.0f) << k;
    // The last step's direction: turned by 20 (pi/2) / 21 from +y; core (sin, ., cos) is
    // host (sin, cos, .).
    const Vector d = s->GetPointR()[20] - s->GetPointR()[19];
    const double turned = 20.0 * 1.5707963267948966 / 21.0;
    EXPECT_NEAR(d.x / Len(d), std::sin(turned), 1e-5);
    EXPECT_NEAR(d.y / Len(d), std::cos(turned), 1e-5);
}

TEST_F(CurvatureSplineTest, MissingCurveKeepsThePreviousFrames) {
    ASSERT_EQ(contour()->GetPointCount(), 21);
    bc()->SetReal(sy::CURVATURE_STEPS, 10.0f);
    bc()->RemoveData(sy::CURVATURE_ROTATE_Y);
    SplineObject* s = contour();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPointCount(), 21);
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_EQ(captured.errors[0], "Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z");

    // A new object has no previous frames: a spline without points.
    BaseObject* fresh = BaseObject::Alloc(PLUGIN_CURVATURE);
    ASSERT_NE(fresh, nullptr);
    fresh->GetDataInstance()->RemoveData(sy::CURVATURE_MOVE_Z);
    SplineObject* empty = dynamic_cast<ObjectData*>(fresh->GetNodeData())->GetContour(fresh, doc, 1.0f, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPointCount(), 0);
    EXPECT_EQ(captured.errors.back(), "Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z");
    SplineObject::Free(empty);
    BaseObject::Free(fresh);
}

TEST_F(CurvatureSplineTest, RefusedSplineAllocationAnswersNull) {
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(contour(), nullptr);
    EXPECT_NE(contour(), nullptr);
}

TEST_F(CurvatureSplineTest, NewObjectFromTheMenuEvaluatesIntoItsSplineAndBendsABranch) {
    BaseObject* curve = createFromMenu(PLUGIN_CURVATURE);
    ASSERT_NE(curve, nullptr);
    curve->SetName(String("Curvature"));  // renamed from the menu's "Curvature Spline"
    EXPECT_EQ(curve->GetDown(), nullptr);  // no default children
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    SplineObject* s = ToSpline(curve->GetCache());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPointCount(), 21);

    // As the path of a new Branch in place of its straight default.
    BaseObject* branch = createFromMenu(PLUGIN_BRANCH);
    ASSERT_NE(branch, nullptr);
    BaseObject* straight = branch->GetDown()->GetNext();
    BaseObject::Free(straight);
    curve->InsertUnderLast(branch);
    ASSERT_EQ(childNames(branch), (std::vector<std::string>{"", "Curvature"}));
    ASSERT_TRUE(standin::EvaluateDocument(doc));

    PolygonObject* tube = ToPoly(branch->GetCache());
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(standin::text(tube->GetName()), "Branch");
    // A ring of the circle's 18 points at each of the 21 points, 18 quadrangles between
    // neighbours.
    ASSERT_EQ(tube->GetPointCount(), 21 * 18);
    EXPECT_EQ(tube->GetPolygonCount(), 20 * 18);
    std::map<long, int> perRing;
    for (LONG i = 0; i < tube->GetPointCount(); ++i) {
        const Vector& p = tube->GetPointR()[i];
        const long ring = std::lround(p.y / 25.0f);
        ASSERT_NEAR(p.y, 25.0f * ring, 1e-3) << i;
        ++perRing[ring];
        // The thickness curve's vertices at u = 0 and 0.5: radius 20 and 20 cos(pi/4).
        const double r = std::sqrt(double(p.x) * p.x + double(p.z) * p.z);
        if (ring == 0) {
            EXPECT_NEAR(r, 20.0, 1e-3);
        } else if (ring == 10) {
            EXPECT_NEAR(r, 20.0 * 0.70710678, 1e-3);
        }
    }
    EXPECT_EQ(perRing.size(), 21u);
    for (const auto& [ring, n] : perRing) EXPECT_EQ(n, 18) << ring;
    EXPECT_TRUE(captured.empty());
}

TEST(CurvatureSplineDataIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(CURVATURE_OBJECT_INTERMEDIATE, 1001),
        ID_CASE(CURVATURE_OBJECT_COUNT, 1003),
        ID_CASE(CURVATURE_OBJECT_ANGLE, 1004),
        ID_CASE(CURVATURE_OBJECT_SPLINE_KIND, 1210),
    });
}
