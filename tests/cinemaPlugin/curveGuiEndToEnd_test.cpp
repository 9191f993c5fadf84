// The curve editor end to end, as a user edits a Branch's thickness in the attribute manager:
// the editor opened through the host driver, a vertex dragged, one added with Ctrl-click,
// another deleted through the vertex menu, the range changed through the curve menu. After
// each step the Branch's container holds the editor's curve and the rebuilt tube follows it:
// every point lies at the profile's radius times the thickness at its height.

#include <cmath>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveGuiDialog.h"
#include "cinemaPlugin/curveGuiMenus.h"
#include "core/components/branch.h"
#include "host/geometry/polygonObject.h"
#include "host/standin/attributeManager.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "tests/support/curveEditor.h"
#include "tests/support/objectPlugins.h"

namespace {

class CurveEditorEndToEnd : public WithObjectPlugins {
protected:
    void SetUp() override {
        WithObjectPlugins::SetUp();
        branch = createFromMenu(PLUGIN_BRANCH);
        ASSERT_NE(branch, nullptr);
        ASSERT_TRUE(manager.open(branch, sy::BRANCH_THICKNESS));
        gui = dynamic_cast<iCurveGui*>(manager.gui());
        ASSERT_NE(gui, nullptr);
        // A thickness that does not follow the copy's context value, so the tube shows it alone.
        branch->GetDataInstance()->SetBool(sy::BRANCH_THICKNESS_USES_CONTEXT, false);
        branch->SetDirty(DIRTY_DATA);
    }
    void TearDown() override {
        manager.close();
        WithObjectPlugins::TearDown();
    }

    const CurveDataType& stored() const {
        return *static_cast<const CurveDataType*>(
            branch->GetDataInstance()->GetCustomDataType(sy::BRANCH_THICKNESS, ID_CURVEDATATYPE));
    }
    // The pixel of a curve point in the editor, by the plot's mapping (inner area 276 x 41).
    static std::pair<LONG, LONG> pixelOf(const sy::CurveParam& c, double x, double y) {
        return {static_cast<LONG>(2.0f + 275.0f * static_cast<float>(x)),
                static_cast<LONG>(2.0f + (1.0f - static_cast<float>((y - c.getMin()) / (c.getMax() - c.getMin()))) * 40.0f)};
    }
    // Rebuilds the document; the largest difference between a tube point's distance from the
    // path (the host y axis) and 20 times the stored thickness at its height over the path's 400.
    double rebuiltDeviation() {
        EXPECT_TRUE(standin::EvaluateDocument(doc));
        PolygonObject* tube = ToPoly(branch->GetCache());
        EXPECT_NE(tube, nullptr);
        if (!tube) return 1e30;
        EXPECT_GT(tube->GetPointCount(), 0);
        double worst = 0.0;
        for (LONG i = 0; i < tube->GetPointCount(); ++i) {
            const Vector& p = tube->GetPointR()[i];
            const double radius = std::hypot(p.x, p.z);
            const double expected = 20.0 * stored().evaluate(p.y / 400.0);
            worst = std::max(worst, std::fabs(radius - expected));
        }
        return worst;
    }
    // The editor's working curve and the stored one are the same curve.
    void expectStoredIsTheEditors() {
        const sy::CurveParam& mine = gui->curve();
        const sy::CurveParam& theirs = stored();
        ASSERT_EQ(theirs.getCvCount(), mine.getCvCount());
        for (unsigned int i = 0; i < mine.getCvCount(); ++i) {
            EXPECT_EQ(theirs.getCv(i)->id, mine.getCv(i)->id);
            EXPECT_EQ(theirs.getCv(i)->x, mine.getCv(i)->x);
            EXPECT_EQ(theirs.getCv(i)->y, mine.getCv(i)->y);
        }
        EXPECT_EQ(theirs.getMin(), mine.getMin());
        EXPECT_EQ(theirs.getMax(), mine.getMax());
    }

    BaseObject* branch = nullptr;
    standin::AttributeManager manager;
    iCurveGui* gui = nullptr;
};

}  // namespace

TEST_F(CurveEditorEndToEnd, EditsReachTheBranchAndItsTube) {
    CurveGui& area = gui->area();
    EXPECT_EQ(gui->GetId(), sy::BRANCH_THICKNESS);
    EXPECT_EQ(manager.settings().GetLong(DESC_CUSTOMGUI), ID_CURVEGUI);
    ASSERT_LT(rebuiltDeviation(), 0.05);
    const double baseBefore = stored().getCvById(0)->y;

    // 1. The start vertex dragged 6 pixels down: y - (max - min) * 6/40.
    const sy::CurveParam& c = gui->curve();
    const double span = c.getMax() - c.getMin();
    auto start = pixelOf(c, 0.0, baseBefore);
    ASSERT_TRUE(mouseDrag(area, start.first, start.second, {{0, 3}, {0, 6}}));
    EXPECT_NEAR(stored().getCvById(0)->y, baseBefore - span * 6.0 / 40.0, 1e-5);
    expectStoredIsTheEditors();
    EXPECT_LT(rebuiltDeviation(), 0.05);
    EXPECT_EQ(manager.valuesTaken(), 1);

    // 2. A vertex added with Ctrl-click at x 200/276, high up.
    const unsigned int count = c.getCvCount();
    ASSERT_TRUE(standin::pressLeft(area, 202, 8, QCTRL));
    ASSERT_EQ(stored().getCvCount(), count + 1);
    expectStoredIsTheEditors();
    bool found = false;
    for (unsigned int i = 0; i < c.getCvCount(); ++i) found = found || std::fabs(c.getCv(i)->x - 200.0 / 276.0) < 1e-6;
    EXPECT_TRUE(found);
    EXPECT_LT(rebuiltDeviation(), 0.05);

    // 3. An interior vertex deleted through its menu.
    const sy::CurveParam::CVert victim = *c.getCv(1);
    auto at = pixelOf(c, victim.x, victim.y);
    standin::queuePopupChoice(CURVEGUI_MENU_DELETE);
    ASSERT_TRUE(standin::pressRight(area, at.first, at.second));
    ASSERT_EQ(standin::popupRecords().back().answer, CURVEGUI_MENU_DELETE);
    EXPECT_EQ(stored().getCvById(victim.id), nullptr);
    EXPECT_EQ(stored().getCvCount(), count);
    expectStoredIsTheEditors();
    EXPECT_LT(rebuiltDeviation(), 0.05);

    // 4. The range fitted to the curve through the curve menu (pressed at the top left, where
    //    no vertex is).
    const double minBefore = stored().getMin(), maxBefore = stored().getMax();
    standin::queuePopupChoice(CURVEGUI_MENU_FIT);
    ASSERT_TRUE(standin::pressRight(area, 40, 3));
    ASSERT_EQ(standin::popupRecords().back().answer, CURVEGUI_MENU_FIT);
    EXPECT_TRUE(stored().getMin() != minBefore || stored().getMax() != maxBefore);
    expectStoredIsTheEditors();
    EXPECT_LT(rebuiltDeviation(), 0.05);
    // One value taken back per step, and the Branch's data changed each time.
    EXPECT_EQ(manager.valuesTaken(), 4);
}

TEST_F(CurveEditorEndToEnd, ShowsTheParameterInItsDescribedUnit) {
    // The node angle 1304 is described in degrees.
    standin::AttributeManager angle;
    ASSERT_TRUE(angle.open(branch, sy::BRANCH_NODE_ANGLE, LAYOUTMODE_MAXIMIZED));
    EXPECT_EQ(angle.settings().GetLong(CURVE_PROPERTY_UNIT), 2);
    const standin::Gadget* max = standin::findGadget(*angle.gui(), CURVEGUI_MAX);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->format, DESC_UNIT_DEGREE);
    // A parameter that holds no custom value opens nothing.
    standin::AttributeManager none;
    EXPECT_FALSE(none.open(branch, sy::BRANCH_NODE_COUNT));
    EXPECT_FALSE(none.isOpen());
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(none.open(branch, sy::BRANCH_THICKNESS));
}
