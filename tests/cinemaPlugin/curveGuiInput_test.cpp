// The curve editor's mouse editing: dispatch, picking and selection, the drag loop with its
// separate horizontal and vertical edits, handles, limits, the context menus with their
// entries per unit and limits and every action they offer, and when the dialog is told.

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveGuiMenus.h"
#include "core/foundation/mathTypes.h"
#include "tests/support/curveEditor.h"

namespace {

using Entries = std::vector<standin::MenuEntry>;

// The diagonal y = 2x - 1 over [-1, 1] (see the fixture for the pixel mapping).
CurveDataType diagonal() { return curveOf(-1, 1, -1, 1); }

// The diagonal with linear vertices A (0.3, -0.4) at pixel (84, 30) and B (0.7, 0.4) at (194, 14).
CurveDataType twoVertices() {
    CurveDataType c = diagonal();
    // Ids 0 and 1 belong to the curve's end vertices, so the added ones take 2 and 3. A lands at
    // column 2 + 275 * 0.3 = 84.5, cut to 84, and at row 2 + 0.7 * 40 = 30, because -0.4 lies 0.3
    // of the way up the range.
    EXPECT_TRUE(c.setCv(vertexOf(2, 0.3, -0.4, sy::INTERPOLATION_LINEAR), true));
    EXPECT_TRUE(c.setCv(vertexOf(3, 0.7, 0.4, sy::INTERPOLATION_LINEAR), true));
    return c;
}

// One vertex at (0.51, 0.03), pixel (142, 21), with handles at (0.41, -0.17), pixel (114, 25),
// and (0.61, 0.23).
CurveDataType handled(sy::Interpolation code) {
    CurveDataType c = diagonal();
    // The last four numbers are handle offsets from the vertex, not positions: 0.51 - 0.1 = 0.41
    // and 0.03 - 0.2 = -0.17 for the left handle. A changed offset moves the pixels that the
    // handle test presses.
    EXPECT_TRUE(c.setCv(vertexOf(2, 0.51, 0.03, code, -0.1, -0.2, 0.1, 0.2), true));
    return c;
}

class CurveGuiInput : public WithCurveEditor {
protected:
    // Messages the area sent its dialog.
    static size_t notifications(CurveGui& area) { return standin::areaRecord(area).parentMessages.size(); }
    static Entries lastMenu() { return standin::menuEntries(standin::popupRecords().back().menu); }
    // Takes one menu level only, in display order. The entries of a submenu have to be passed in
    // separately, and a separator appears as id 0.
    static std::vector<LONG> ids(const Entries& entries) {
        std::vector<LONG> out;
        for (const standin::MenuEntry& e : entries) out.push_back(e.id);
        return out;
    }
};

}  // namespace

// One message is altered step by step so that each refused input is wrong in a single field: first
// the device, then the value, then the channel.
TEST_F(CurveGuiInput, OnlyMousePressesAreHandled) {
    auto gui = open(diagonal());
    CurveGui& area = gui->area();
    BaseContainer msg;
    msg.SetLong(BFM_INPUT_DEVICE, BFM_INPUT_KEYBOARD);
    msg.SetLong(BFM_INPUT_CHANNEL, BFM_INPUT_MOUSELEFT);
    msg.SetLong(BFM_INPUT_VALUE, 1);
    EXPECT_FALSE(standin::sendInput(area, msg));
    msg.SetLong(BFM_INPUT_DEVICE, BFM_INPUT_MOUSE);
    msg.SetLong(BFM_INPUT_VALUE, 0);  // a release
    EXPECT_FALSE(standin::sendInput(area, msg));
    msg.SetLong(BFM_INPUT_VALUE, 1);
    msg.SetLong(BFM_INPUT_CHANNEL, 3);  // another button
    EXPECT_FALSE(standin::sendInput(area, msg));
    // A double click is taken and does nothing.
    EXPECT_TRUE(standin::pressLeft(area, 2, 42, 0, true));
    // Pixel (2, 42) is the start vertex of the diagonal, so a double click handled like a single
    // one would have left it selected.
    EXPECT_TRUE(area.selection().empty());
    EXPECT_EQ(notifications(area), 0u);
}

TEST_F(CurveGuiInput, CtrlClickAddsASmoothVertexAtThePixel) {
    auto gui = open(diagonal());
    CurveGui& area = gui->area();
    // With the origin away from 0, a press whose screen position was used unconverted would miss
    // the expected x and y by hundreds of pixels.
    standin::setAreaOrigin(area, 300, 200);  // screen positions are converted
    const long redraws = standin::areaRecord(area).redraws;
    ASSERT_TRUE(standin::pressLeft(area, 100, 12, QCTRL));
    ASSERT_EQ(gui->curve().getCvCount(), 3u);
    // getCv counts along x, unlike getCvById: the start is 0, the new vertex 1 and the end 2.
    const sy::CurveParam::CVert& v = *gui->curve().getCv(1);
    // x = 98/276, y = -1 + (1 - 10/41) * 2.
    EXPECT_NEAR(v.x, 98.0 / 276.0, 1e-6);
    // A click divides by the inner size, 276 x 41, whereas drawing and dragging scale by 275 and
    // 40. Row 12 is 10 below the top edge, so y is -1 + 31/41 * 2, about 0.512.
    EXPECT_NEAR(v.y, -1.0 + (1.0 - 10.0 / 41.0) * 2.0, 1e-6);
    EXPECT_EQ(v.interpolation, sy::INTERPOLATION_SMOOTH);
    EXPECT_EQ(standin::areaRecord(area).redraws, redraws + 1);
    ASSERT_EQ(notifications(area), 1u);
    const BaseContainer& note = standin::areaRecord(area).parentMessages[0];
    EXPECT_EQ(note.GetId(), BFM_ACTION);
    EXPECT_EQ(note.GetLong(BFM_ACTION_ID), CURVEGUI_AREA);
    EXPECT_TRUE(note.GetBool(BFM_ACTION_VALCHG));
    // At the left border it moves the start vertex instead.
    ASSERT_TRUE(standin::pressLeft(area, 2, 12, QCTRL));
    // Column 2 gives x = 0, which the start vertex already holds, so the click changes that
    // vertex's y and the count stays at 3.
    EXPECT_EQ(gui->curve().getCvCount(), 3u);
    EXPECT_NEAR(gui->curve().getCvById(0)->y, -1.0 + (1.0 - 10.0 / 41.0) * 2.0, 1e-6);
}

TEST_F(CurveGuiInput, ClicksSelectWithShiftAddingAndEmptySpaceKeepingIt) {
    auto gui = open(twoVertices());
    CurveGui& area = gui->area();
    using Ids = std::set<std::uint32_t>;
    // A drag without moves is a press released on the spot, in other words a plain click.
    ASSERT_TRUE(drag(area, 84, 30, {}));
    EXPECT_EQ(area.selection(), Ids{2});
    // Held keys last until the next holdKeys call, so both of the following clicks count as Shift
    // clicks.
    standin::holdKeys(QSHIFT);
    ASSERT_TRUE(drag(area, 195, 15, {}));  // within pick distance of B
    EXPECT_EQ(area.selection(), (Ids{2, 3}));
    ASSERT_TRUE(drag(area, 194, 14, {}));  // again with Shift: stays
    EXPECT_EQ(area.selection(), (Ids{2, 3}));
    // Without this release the later click near B would add to the selection instead of replacing
    // it, and A would stay selected.
    standin::holdKeys(0);
    const size_t before = notifications(area);
    ASSERT_TRUE(standin::pressLeft(area, 150, 5));  // nothing there
    EXPECT_EQ(area.selection(), (Ids{2, 3}));
    EXPECT_EQ(notifications(area), before);
    ASSERT_TRUE(drag(area, 190, 10, {}));  // 4 pixels off in both: still B
    EXPECT_EQ(area.selection(), Ids{3});
    // The pick distance is taken per axis, a square and not a circle: 4 off on both axes is about
    // 5.7 pixels away and still hits, while 5 off on one axis misses.
    ASSERT_TRUE(standin::pressLeft(area, 189, 14));  // 5 off: no hit
    EXPECT_EQ(area.selection(), Ids{3});
}

TEST_F(CurveGuiInput, DraggedVertexMovesByTheMouseAndTellsTheDialogOnlyAtRelease) {
    auto gui = open(twoVertices());
    CurveGui& area = gui->area();
    // 11 right and 4 up in three moves: x + 11/275 = x + 0.04, y + 2 * 4/40 = y + 0.2.
    ASSERT_TRUE(drag(area, 84, 30, {{5, 0}, {5, -4}, {11, -4}}));
    // The vertex is looked up by id because a drag changes its x, and with it possibly its
    // position in the order.
    const sy::CurveParam::CVert& a = *gui->curve().getCvById(2);
    EXPECT_NEAR(a.x, 0.34, 1e-6);
    EXPECT_NEAR(a.y, -0.2, 1e-6);
    // Three moves were made but a single message went out, the one at release.
    EXPECT_EQ(notifications(area), 1u);
    // The drag loop has used up the moves and the release; a state left over would be read by the
    // next drag.
    EXPECT_EQ(standin::queuedMouseStates(), 0);
    EXPECT_EQ(area.labelShown(), 0);
    // The label is switched off at release but keeps the id of the vertex it belonged to.
    EXPECT_EQ(area.labelVertexId(), 2u);
    // Both selected: both move by the same amounts.
    standin::holdKeys(QSHIFT);
    // A is still selected from the first drag, so this Shift click on B makes the selection two.
    ASSERT_TRUE(drag(area, 194, 14, {}));
    ASSERT_TRUE(drag(area, 194, 14, {{11, -4}}));
    // The second drag adds the same 0.04 and 0.2 to both vertices: A goes from (0.34, -0.2) to
    // (0.38, 0) and B from (0.7, 0.4) to (0.74, 0.6).
    EXPECT_NEAR(gui->curve().getCvById(2)->x, 0.38, 1e-6);
    EXPECT_NEAR(gui->curve().getCvById(2)->y, 0.0, 1e-6);
    EXPECT_NEAR(gui->curve().getCvById(3)->x, 0.74, 1e-6);
    EXPECT_NEAR(gui->curve().getCvById(3)->y, 0.6, 1e-6);
}

TEST_F(CurveGuiInput, StartVertexKeepsItsXWhileItsYFollows) {
    auto gui = open(diagonal());
    ASSERT_TRUE(drag(gui->area(), 2, 42, {{10, -4}}));
    // Compared exactly, since the horizontal step must leave x untouched. The vertical step is a
    // separate edit and still applies: -1 + 2 * 4/40 = -0.8.
    EXPECT_EQ(gui->curve().getCvById(0)->x, 0.0);
    EXPECT_NEAR(gui->curve().getCvById(0)->y, -0.8, 1e-6);
}

TEST_F(CurveGuiInput, HandleDragMirrorsOnlyAMirroredVertex) {
    // The left handle 5 left and 3 down: x 0.41 - 5/275, y -0.17 - 2 * 3/40 = -0.32.
    const double leftX = 0.41 - 5.0 / 275.0, leftY = -0.32;
    struct Case {
        sy::Interpolation code;
        double rightX, rightY;
    };
    // Mirroring reflects the dragged handle through the vertex, so the right one goes to y = 0.06
    // + 0.32 = 0.38 and x of about 0.628. On a free vertex the right handle keeps its place at
    // (0.61, 0.23).
    const Case cases[] = {
        {sy::INTERPOLATION_MIRRORED, 2 * 0.51 - leftX, 2 * 0.03 - leftY},
        {sy::INTERPOLATION_FREE, 0.61, 0.23},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        CurveDataType c = handled(k.code);
        // This vertex is a witness: it gets selected too, so it would move if a handle drag were
        // treated as a drag of the selection.
        ASSERT_TRUE(c.setCv(vertexOf(3, 0.8, 0.5, sy::INTERPOLATION_LINEAR), true));
        auto gui = open(c);
        CurveGui& area = gui->area();
        ASSERT_TRUE(drag(area, 142, 21, {}));  // select it: its handles can be picked
        standin::holdKeys(QSHIFT);
        ASSERT_TRUE(drag(area, 222, 12, {}));  // and the linear vertex at (0.8, 0.5)
        // Shift is let go before the handle is pressed, so that the kept selection checked below
        // is owed to the handle press and not to the key.
        standin::holdKeys(0);
        ASSERT_TRUE(drag(area, 114, 25, {{-5, 3}}));
        const sy::CurveParam::CVert& v = *gui->curve().getCvById(2);
        EXPECT_NEAR(v.leftX, leftX, 1e-6);
        EXPECT_NEAR(v.leftY, leftY, 1e-6);
        EXPECT_NEAR(v.rightX, k.rightX, 1e-6);
        EXPECT_NEAR(v.rightY, k.rightY, 1e-6);
        EXPECT_NEAR(v.x, 0.51, 1e-9);  // the vertex itself stays
        // Only that handle moved: the other selected vertex did not, the selection is kept.
        EXPECT_NEAR(gui->curve().getCvById(3)->y, 0.5, 1e-9);
        // A plain press on a vertex would have cut the selection down to that one; a press on a
        // handle must not.
        EXPECT_EQ(area.selection().size(), 2u);
        EXPECT_EQ(area.labelShown(), 0);
    }
}

TEST_F(CurveGuiInput, DragStopsAtFixedLimitsAndWidensFreeOnesAtRelease) {
    // Vertex A dragged 30 up: -0.4 + 2 * 30/40 = 1.1, beyond the maximum 1.
    struct Case {
        sy::Limits limit;
        double y, max;
    };
    // In the free case the span up to the new value is 1.1 - (-1) = 2.1, and a tenth of it, 0.21,
    // is put on top, which gives a maximum of 1.31.
    const Case cases[] = {
        {sy::LIMITS_BOTH, 1.0, 1.0},             // held, the range kept
        {sy::LIMITS_MAX, 1.0, 1.0},              // held
        {sy::LIMITS_NONE, 1.1, 1.1 + 0.1 * 2.1},  // passes; widened by a tenth of the span at release
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.limit);
        CurveDataType c = twoVertices();
        c.setLimit(k.limit);
        auto gui = open(c);
        // One single jump takes the pointer to row 0, above the plot. The held cases must end at
        // the limit itself; dropping the whole step would leave y at -0.4.
        ASSERT_TRUE(drag(gui->area(), 84, 30, {{0, -30}}));
        EXPECT_NEAR(gui->curve().getCvById(2)->y, k.y, 1e-6);
        EXPECT_NEAR(gui->curve().getMax(), k.max, 1e-6);
    }
}

TEST_F(CurveGuiInput, RefusedStepsAreDroppedAndAFailedPollEndsTheDrag) {
    auto gui = open(twoVertices());
    CurveGui& area = gui->area();
    // Onto B's x: the horizontal step is refused, the vertical one applies.
    ASSERT_TRUE(drag(area, 84, 30, {{110, -2}}));
    // 110/275 = 0.4 would bring A to 0.7, the x that B already has, so x stays at 0.3. The 2
    // pixels up are worth 2 * 2/40 = 0.1 and do count.
    EXPECT_NEAR(gui->curve().getCvById(2)->x, 0.3, 1e-9);
    EXPECT_NEAR(gui->curve().getCvById(2)->y, -0.3, 1e-6);
    // A poll that cannot be read counts as the release.
    standin::queueMouse(area, 84, 34);
    // The order of the queue matters: one good state, then the failure, then a state that must
    // stay unread.
    standin::queueFailedPoll();
    standin::queueMouse(area, 100, 40);
    const size_t before = notifications(area);
    // A now sits at about row 28, so a press at row 32 is just within the pick distance of 4 and
    // starts a drag.
    ASSERT_TRUE(standin::pressLeft(area, 84, 32));
    EXPECT_EQ(notifications(area), before + 1);
    // The state queued behind the failed poll is still there, which shows that the loop stopped at
    // the failure.
    EXPECT_EQ(standin::queuedMouseStates(), 1);
    EXPECT_EQ(area.labelShown(), 0);
}

TEST_F(CurveGuiInput, FlatRangeLetsVerticesBePickedAndMovedSideways) {
    // Minimum, maximum and both end values are all 0.5, so the span that pixels are scaled by is
    // 0.
    CurveDataType c = curveOf(0.5, 0.5, 0.5, 0.5);
    ASSERT_TRUE(c.setCv(vertexOf(2, 0.51, 0.5, sy::INTERPOLATION_LINEAR), true));
    auto gui = open(c);
    // At mid-height, row 22; 11 right and 4 up: only x changes.
    ASSERT_TRUE(drag(gui->area(), 142, 22, {{11, -4}}));
    EXPECT_NEAR(gui->curve().getCvById(2)->x, 0.55, 1e-6);
    // A pixel is worth a fortieth of the span, so with a span of 0 the 4 pixels up add nothing and
    // y stays exactly as it was.
    EXPECT_EQ(gui->curve().getCvById(2)->y, 0.5);
}

TEST_F(CurveGuiInput, VertexMenuOffersPresetsByUnitAndLimits) {
    const std::string deg = "\xC2\xB0";
    struct Case {
        LONG unit;
        sy::Limits limit;
        double min, max;
        std::vector<std::pair<LONG, std::string>> presets;
        const char* why;
    };
    // An id stands for a value and the unit only changes its text: 900008 is zero in every list. A
    // preset beyond a fixed limit is left out, but one on the limit stays: with the maximum fixed
    // at 1, 2.0 goes and 1.0 remains. A free limit removes nothing, so 2.0 is offered over [-1,
    // 1]. Degrees have presets of their own, with only zero in common.
    const Case cases[] = {
        {0, 0, -1, 1, {{900005, "2.0"}, {900006, "1.0"}, {900007, "0.5"}, {900008, "0.0"}, {900009, "-0.5"},
                       {900010, "-1.0"}, {900011, "-2.0"}}, "plain"},
        {1, 0, -1, 1, {{900005, "200 %"}, {900006, "100 %"}, {900007, "50 %"}, {900008, "0 %"}, {900009, "-50 %"},
                       {900010, "-100 %"}, {900011, "-200 %"}}, "percent"},
        {3, 0, -1, 1, {{900005, "200 m"}, {900006, "100 m"}, {900007, "50 m"}, {900008, "0 m"}, {900009, "-50 m"},
                       {900010, "-100 m"}, {900011, "-200 m"}}, "metre, the value times 100"},
        {7, 0, -1, 1, {{900005, "2.0"}, {900006, "1.0"}, {900007, "0.5"}, {900008, "0.0"}, {900009, "-0.5"},
                       {900010, "-1.0"}, {900011, "-2.0"}}, "an unknown unit reads as plain"},
        {2, 0, -1, 1, {{900002, "222.492 " + deg + " (phi)"}, {900003, "180 " + deg}, {900004, "90 " + deg},
                       {900008, "0 " + deg}, {900012, "-90 " + deg}, {900013, "-180 " + deg},
                       {900014, "-222.492 " + deg + " (phi)"}}, "degree"},
        {2, 3, 0, mt::PI, {{900003, "180 " + deg}, {900004, "90 " + deg}, {900008, "0 " + deg}}, "degree within [0, pi]"},
        {0, 2, -1, 1, {{900006, "1.0"}, {900007, "0.5"}, {900008, "0.0"}, {900009, "-0.5"}, {900010, "-1.0"},
                       {900011, "-2.0"}}, "a fixed maximum of 1"},
        {0, 1, 0, 1, {{900005, "2.0"}, {900006, "1.0"}, {900007, "0.5"}, {900008, "0.0"}}, "a fixed minimum of 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // The curve runs from the minimum to the maximum, which keeps the start vertex in the
        // bottom left corner, pixel (2, 42), whatever the range of the case.
        CurveDataType c = curveOf(k.min, k.max, k.min, k.max);
        c.setLimit(k.limit);
        auto gui = open(c, LAYOUTMODE_NORMAL, k.unit);
        ASSERT_TRUE(standin::pressRight(gui->area(), 2, 42));  // the start vertex
        const Entries menu = lastMenu();
        // The top level is the same for each unit and limit: delete, the interpolation submenu and
        // the preset submenu. Only the content of the last one varies.
        ASSERT_EQ(ids(menu), (std::vector<LONG>{900000, 900021, 900001}));
        ASSERT_TRUE(menu[2].submenu);
        EXPECT_EQ(menu[2].text, GeLoadString(10075));
        std::vector<std::pair<LONG, std::string>> presets;
        for (const standin::MenuEntry& e : menu[2].entries) presets.emplace_back(e.id, standin::text(e.text));
        EXPECT_EQ(presets, k.presets);
    }
}

TEST_F(CurveGuiInput, VertexMenuDisablesWhatTheEndsCannotDoAndChecksTheCode) {
    CurveDataType c = twoVertices();
    // A gets a code other than the start vertex's, so a check mark that did not follow the pressed
    // vertex would show.
    ASSERT_TRUE(c.setCvInterpolationById(2, sy::INTERPOLATION_SMOOTH));
    auto gui = open(c);
    CurveGui& area = gui->area();
    ASSERT_TRUE(standin::pressRight(area, 2, 42));  // start vertex, code 0
    Entries menu = lastMenu();
    EXPECT_EQ(standin::popupRecords().back().flags, 72);
    EXPECT_TRUE(menu[0].disabled);
    EXPECT_EQ(menu[0].text, GeLoadString(10074));
    EXPECT_EQ(menu[1].text, GeLoadString(10094));
    ASSERT_EQ(ids(menu[1].entries), (std::vector<LONG>{900022, 900023, 900024, 900025}));
    // Entry k stands for interpolation code k. The start vertex has code 0, so the first is
    // checked; entry 2, the mirrored one, is disabled there.
    const bool checkedStart[] = {true, false, false, false};
    const bool disabledStart[] = {false, false, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(menu[1].entries[k].checked, checkedStart[k]) << k;
        EXPECT_EQ(menu[1].entries[k].disabled, disabledStart[k]) << k;
        EXPECT_EQ(menu[1].entries[k].text, GeLoadString(10095 + k));
    }
    ASSERT_TRUE(standin::pressRight(area, 84, 30));  // vertex A, code 1
    menu = lastMenu();
    EXPECT_FALSE(menu[0].disabled);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(menu[1].entries[k].checked, k == 1) << k;
        EXPECT_FALSE(menu[1].entries[k].disabled) << k;
    }
}

TEST_F(CurveGuiInput, CurveMenuOffersAddBakeLimitsAndFit) {
    struct Case {
        bool expression;
        sy::Limits limit;
    };
    // The two cases differ in both expression and limit: the first decides whether bake is
    // enabled, the second which limit entry is checked.
    for (const Case& k : {Case{true, sy::LIMITS_NONE}, Case{false, sy::LIMITS_MAX}}) {
        SCOPED_TRACE(k.limit);
        // Without an expression: a curve whose expression text did not parse.
        CurveDataType c = k.expression ? diagonal()
                                       : CurveDataType(-1, 1, std::map<double, double>{{0, -1}, {1, 1}}, String(""), 0);
        // Confirms the premise of the case before the menu is judged by it.
        ASSERT_EQ(c.hasExpression(), k.expression);
        c.setLimit(k.limit);
        auto gui = open(c);
        // No vertex lies near (150, 5), so the press opens the curve's menu and not a vertex's.
        ASSERT_TRUE(standin::pressRight(gui->area(), 150, 5));
        const Entries menu = lastMenu();
        ASSERT_EQ(ids(menu), (std::vector<LONG>{900015, 0, 900026, 900027, 900035}));
        EXPECT_EQ(menu[0].text, GeLoadString(10089));
        EXPECT_EQ(ids(menu[0].entries), (std::vector<LONG>{900016, 900017, 900018, 900019}));
        EXPECT_EQ(menu[0].entries[3].text, GeLoadString(10093));
        EXPECT_TRUE(menu[1].separator);
        EXPECT_EQ(menu[2].disabled, !k.expression);
        EXPECT_EQ(menu[2].text, GeLoadString(10099));
        EXPECT_EQ(ids(menu[3].entries), (std::vector<LONG>{900028, 900029, 900030, 900031}));
        for (int m = 0; m < 4; ++m) {
            // The limit entries run opposite to the codes, from 3 down to 0: for LIMITS_MAX, code
            // 2, the checked entry is m = 1.
            EXPECT_EQ(menu[3].entries[m].checked, 3 - m == k.limit) << m;
            EXPECT_EQ(menu[3].entries[m].text, GeLoadString(10101 + m));
        }
        EXPECT_EQ(menu[4].text, GeLoadString(10107));
    }
}

TEST_F(CurveGuiInput, MenuActionsEditTheCurve) {
    using Check = std::function<void(const sy::CurveParam&, const std::set<std::uint32_t>&)>;
    // Each case opens a fresh curve with B selected, presses the right button at x, y, picks one
    // entry and hands the resulting curve and selection to its check.
    struct Case {
        double range;  // the curve's range is [-range, range]
        LONG x, y, choice;
        Check check;
        const char* why;
    };
    // Over [-1, 1] A is at (84, 30) and B at (194, 14); over [-5, 5] B is at (194, 20).
    const Case cases[] = {
        {1, 84, 30, 900000,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>& s) {
             // Of the four vertices only the two ends remain: A because it was pressed, B because
             // it was selected.
             EXPECT_EQ(c.getCvCount(), 2u);  // A and the selected B gone
             EXPECT_TRUE(s.empty());
         },
         "delete takes the selection along"},
        {1, 84, 30, 900005,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) {
             EXPECT_EQ(c.getCvById(2)->y, 2.0);
             // The new value stretches the span to 2 - (-1) = 3, so the maximum becomes 2.3.
             EXPECT_NEAR(c.getMax(), 2.0 + 0.1 * 3.0, 1e-9);  // widened by a tenth of the span
         },
         "preset 2.0"},
        {1, 84, 30, 900024,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) {
             EXPECT_EQ(c.getCvInterpolationById(2), sy::INTERPOLATION_MIRRORED);
         },
         "interpolation"},
        {1, 100, 12, 900019,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) {
             // A failed ASSERT leaves only this lambda, so the loop goes on to the next case. The
             // new x of about 0.355 falls between A at 0.3 and B at 0.7, hence index 2 below.
             ASSERT_EQ(c.getCvCount(), 5u);
             const sy::CurveParam::CVert& v = *c.getCv(2);
             EXPECT_NEAR(v.x, 98.0 / 276.0, 1e-6);
             EXPECT_NEAR(v.y, -1.0 + (1.0 - 10.0 / 41.0) * 2.0, 1e-6);
             EXPECT_EQ(v.interpolation, sy::INTERPOLATION_FREE);
         },
         "add a free vertex where the menu opened"},
        {1, 150, 5, 900026,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) {
             // 18 inner points and the two ends make 20, so A and B are replaced and not kept
             // beside the samples.
             EXPECT_EQ(c.getCvCount(), 20u);  // sampled at 18 inner points, linear
             EXPECT_EQ(c.getCv(5)->interpolation, sy::INTERPOLATION_LINEAR);
             EXPECT_NEAR(c.getCvById(1)->y, 2.0, 1e-9);  // the expression x*2 taken in
         },
         "bake"},
        {1, 150, 5, 900029,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) { EXPECT_EQ(c.getLimit(), sy::LIMITS_MAX); },
         "limit mode: maximum"},
        {5, 150, 5, 900035,
         [](const sy::CurveParam& c, const std::set<std::uint32_t>&) {
             // Fitting goes by the vertex values, -1 to 1, and not by the expression x*2, which
             // would have doubled the span.
             EXPECT_NEAR(c.getMin(), -1.2, 1e-9);  // a tenth of the span of 2 beyond the values
             EXPECT_NEAR(c.getMax(), 1.2, 1e-9);
         },
         "fit the range"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        CurveDataType c = twoVertices();
        c.setExpression("x*2");
        c.setMin(-k.range);
        c.setMax(k.range);
        auto gui = open(c);
        CurveGui& area = gui->area();
        // B's row depends on the range: over [-5, 5] its 0.4 lies 0.54 of the way up, so the row
        // is 2 + 0.46 * 40 = 20.4, cut to 20.
        ASSERT_TRUE(drag(area, 194, k.range == 1 ? 14 : 20, {}));
        ASSERT_EQ(area.selection().size(), 1u);
        // Read after the selecting click, whose own redraws would otherwise be counted against the
        // menu action.
        const long redraws = standin::areaRecord(area).redraws;
        // Queued before the press, because the popup takes its answer while the press is being
        // handled.
        standin::queuePopupChoice(k.choice);
        ASSERT_TRUE(standin::pressRight(area, k.x, k.y));
        // Makes sure the entry was really offered and picked; otherwise the check would judge an
        // unedited curve.
        ASSERT_EQ(standin::popupRecords().back().answer, k.choice);
        k.check(gui->curve(), area.selection());
        EXPECT_EQ(standin::areaRecord(area).redraws, redraws + 1);
    }
}

TEST_F(CurveGuiInput, EveryRightPressTellsTheDialogADismissedOneToo) {
    auto gui = open(twoVertices());
    CurveGui& area = gui->area();
    const long redraws = standin::areaRecord(area).redraws;
    ASSERT_TRUE(standin::pressRight(area, 150, 5));  // nothing scripted: dismissed
    EXPECT_EQ(notifications(area), 1u);
    EXPECT_EQ(standin::areaRecord(area).redraws, redraws);  // nothing chosen, nothing drawn
    standin::queuePopupChoice(900000);  // disabled on the start vertex: the user cannot pick it
    ASSERT_TRUE(standin::pressRight(area, 2, 42));
    // The press is reported although its choice was refused.
    EXPECT_EQ(notifications(area), 2u);
    // The two ends, A and B: neither press changed the curve.
    EXPECT_EQ(gui->curve().getCvCount(), 4u);
}
