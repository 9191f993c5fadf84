// The curve editor's registration, dialog and drawing: the widget made and freed through the
// host, its layout per layout mode, its fields after every refresh, the change messages it
// sends the host, and the plot checked by display list and sampled pixels. PNGs of its main
// states go to the build tree.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveGuiData.h"
#include "host/files/description.h"
#include "host/interface/customGui.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "tests/support/curveEditor.h"

namespace {

using standin::DrawCall;
using standin::Rgb;

const Rgb GREY{128, 128, 128}, BLACK{0, 0, 0}, ORANGE{255, 102, 0}, RED{255, 0, 0};

Rgb palette(LONG id) { return standin::paletteColour(id); }

// The curve from -1 to 1 over [-1, 1]: y = 2x - 1, with the zero line at pixel row 22.
CurveDataType diagonal() { return curveOf(-1, 1, -1, 1); }

// The diagonal with a free vertex at (0.51, 0.03), pixel (142, 21), handles at (0.41, -0.17),
// pixel (114, 25), and (0.63, 0.23), pixel (175, 17).
CurveDataType withFreeVertex() {
    CurveDataType c = diagonal();
    EXPECT_TRUE(c.setCv(vertexOf(2, 0.51, 0.03, sy::INTERPOLATION_FREE, -0.1, -0.2, 0.12, 0.2), true));
    return c;
}

const DrawCall* findCall(const std::vector<DrawCall>& calls, DrawCall::Kind kind, LONG colourId) {
    for (const DrawCall& c : calls)
        if (c.kind == kind && c.colourId == colourId) return &c;
    return nullptr;
}

const DrawCall* findText(const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Kind::TEXT) return &c;
    return nullptr;
}

class CurveGuiDrawing : public WithCurveEditor {};
class CurveGuiDialog : public WithCurveEditor {};

}  // namespace

TEST_F(CurveGuiDialog, RegistersItsLibraryAndGui) {
    const standin::Registration* library = standin::findRegistration(standin::PluginKind::LIBRARY, ID_CURVEGUI);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->level, 1000);
    EXPECT_EQ(library->size, 520);
    // Filled with the host's defaults before it was installed.
    EXPECT_EQ(static_cast<const CustomGuiLibraryTable*>(library->data)->size, 520);
    const standin::Registration* gui = standin::findRegistration(standin::PluginKind::CUSTOM_GUI, ID_CURVEGUI);
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->name, String("CurveGuiData"));
    EXPECT_EQ(gui->info, 1);
    LONG* types = nullptr;
    EXPECT_EQ(gui->gui->GetResourceDataType(types), 1);
    EXPECT_EQ(types[0], ID_CURVEDATATYPE);
    EXPECT_STREQ(gui->gui->GetResourceSym(), "CURVE");
}

TEST_F(CurveGuiDialog, RefusedLibraryOrGuiFailsTheRegistration) {
    for (standin::PluginKind kind : {standin::PluginKind::LIBRARY, standin::PluginKind::CUSTOM_GUI}) {
        standin::reset();
        standin::refuseRegistration(kind, ID_CURVEGUI);
        EXPECT_FALSE(RegisterCurveGui());
    }
    standin::reset();
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(RegisterCurveGui());  // no CurveGuiData
}

TEST_F(CurveGuiDialog, AllocMakesAnEditorAndFreeDestroysIt) {
    CurveGuiData data;
    BaseContainer settings;
    settings.SetLong(CURVE_PROPERTY_UNIT, 2);
    CDialog* handle = data.Alloc(settings);
    ASSERT_NE(handle, nullptr);
    iCurveGui* gui = dynamic_cast<iCurveGui*>(handle->GetDialog());
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->area().unit(), 2);
    EXPECT_EQ(gui->area().curve(), &gui->curve());
    EXPECT_TRUE(gui->area().selection().empty());
    EXPECT_EQ(gui->GetPlugin(), &data);
    data.Free(handle, nullptr);  // nothing without the dialog
    data.Free(handle, handle->GetDialog());
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(data.Alloc(settings), nullptr);
}

TEST_F(CurveGuiDialog, NormalLayoutHoldsOnlyThePlot) {
    auto gui = open(diagonal());
    const standin::Gadget* group = standin::findGadget(*gui, CURVEGUI_GROUP);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->flags, 56);
    EXPECT_EQ(group->columns, 1);
    EXPECT_EQ(group->childIds(), std::vector<LONG>{CURVEGUI_AREA});
    const standin::Gadget* area = standin::findGadget(*gui, CURVEGUI_AREA);
    EXPECT_EQ(area->kind, standin::GadgetKind::USER_AREA);
    EXPECT_EQ(area->flags, 56);
    EXPECT_EQ(area->width, 280);
    EXPECT_EQ(area->height, 45);
    EXPECT_EQ(area->userArea, &gui->area());
    // Refreshing touches no field: there is none.
    EXPECT_EQ(standin::findGadget(*gui, CURVEGUI_X), nullptr);
}

TEST_F(CurveGuiDialog, MaximizedLayoutAddsTheFieldRows) {
    auto gui = open(diagonal(), LAYOUTMODE_MAXIMIZED);
    const standin::Gadget* group = standin::findGadget(*gui, CURVEGUI_GROUP);
    ASSERT_EQ(group->childIds(), (std::vector<LONG>{10052, 10063, 10063, 10063}));
    const std::vector<LONG> rows[] = {{10065, 10064, 10067, 10066}, {10069, 10068, 10071, 10070}, {10073, 10072}};
    const LONG rowFlags[] = {8, 8, 56};
    for (int k = 0; k < 3; ++k) {
        const standin::Gadget& row = *group->children[k + 1];
        EXPECT_EQ(row.flags, rowFlags[k]);
        EXPECT_EQ(row.rows, 1);
        EXPECT_EQ(row.columns, 0);
        EXPECT_EQ(row.childIds(), rows[k]);
    }
    // Texts show their own string resources; the fields have their sizes.
    EXPECT_EQ(standin::findGadget(*gui, 10065)->text, GeLoadString(10065));
    EXPECT_EQ(standin::findGadget(*gui, 10073)->text, GeLoadString(10073));
    EXPECT_TRUE(GeLoadString(10069).Content());
    EXPECT_EQ(standin::findGadget(*gui, 10064)->kind, standin::GadgetKind::EDIT_NUMBER_ARROWS);
    EXPECT_EQ(standin::findGadget(*gui, 10064)->width, 60);
    EXPECT_EQ(standin::findGadget(*gui, 10064)->height, 10);
    const standin::Gadget* text = standin::findGadget(*gui, 10072);
    EXPECT_EQ(text->kind, standin::GadgetKind::EDIT_TEXT);
    EXPECT_EQ(text->flags, 56);
    EXPECT_EQ(text->width, 40);
}

TEST_F(CurveGuiDialog, FieldsShowTheSelectedVertexAndTheRangeInTheirUnits) {
    CurveDataType c = withFreeVertex();
    c.setExpression("x*2");
    auto gui = open(c, LAYOUTMODE_MAXIMIZED, 1);
    struct Field {
        LONG id;
        Real value;
        LONG format;
        bool enabled;
    };
    const auto check = [&](const std::vector<Field>& fields) {
        for (const Field& f : fields) {
            SCOPED_TRACE(f.id);
            const standin::Gadget* g = standin::findGadget(*gui, f.id);
            EXPECT_FLOAT_EQ(g->value.GetReal(), f.value);
            EXPECT_EQ(g->format, f.format);
            EXPECT_EQ(g->minimum, -9.0e18f);
            EXPECT_EQ(g->maximum, 9.0e18f);
            EXPECT_EQ(g->step, 0.1f);
            EXPECT_EQ(g->enabled, f.enabled);
        }
        EXPECT_EQ(standin::findGadget(*gui, CURVEGUI_EXPRESSION)->value.GetString(), String("x*2"));
    };
    // Nothing selected: the vertex fields read 0 and are disabled; x is always plain.
    check({{10064, 0, DESC_UNIT_REAL, false}, {10066, 0, DESC_UNIT_PERCENT, false},
           {10068, -1, DESC_UNIT_PERCENT, true}, {10070, 1, DESC_UNIT_PERCENT, true}});
    // One vertex picked (the area tells the dialog): its x and y.
    ASSERT_TRUE(drag(gui->area(), 142, 21, {}));
    check({{10064, 0.51f, DESC_UNIT_REAL, true}, {10066, 0.03f, DESC_UNIT_PERCENT, true},
           {10068, -1, DESC_UNIT_PERCENT, true}, {10070, 1, DESC_UNIT_PERCENT, true}});
    // Two: 0 and disabled again.
    standin::holdKeys(QSHIFT);
    ASSERT_TRUE(drag(gui->area(), 277, 2, {}));
    EXPECT_EQ(gui->area().selection().size(), 2u);
    check({{10064, 0, DESC_UNIT_REAL, false}, {10066, 0, DESC_UNIT_PERCENT, false},
           {10068, -1, DESC_UNIT_PERCENT, true}, {10070, 1, DESC_UNIT_PERCENT, true}});
}

TEST_F(CurveGuiDialog, FieldEditsChangeTheCurveAndTellTheHost) {
    CurveDataType c = withFreeVertex();
    auto gui = open(c, LAYOUTMODE_MAXIMIZED);
    standin::dialogRecord(*gui).id = 1104;
    ASSERT_TRUE(drag(gui->area(), 142, 21, {}));  // select vertex 2
    const size_t before = standin::dialogRecord(*gui).parentMessages.size();
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_X, GeData(0.6f)));
    EXPECT_FLOAT_EQ(gui->curve().getCvById(2)->x, 0.6f);
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_Y, GeData(0.5f)));
    EXPECT_FLOAT_EQ(gui->curve().getCvById(2)->y, 0.5f);
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_MIN, GeData(-2.0f)));
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_MAX, GeData(3.0f)));
    EXPECT_EQ(gui->curve().getMin(), -2.0);
    EXPECT_EQ(gui->curve().getMax(), 3.0);
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_EXPRESSION, GeData(String("sin(x)"))));
    EXPECT_EQ(gui->curve().getExpression(), "sin(x)");
    // Each edit sent one message: this dialog as sender, the whole curve as value.
    const std::vector<BaseContainer>& sent = standin::dialogRecord(*gui).parentMessages;
    ASSERT_EQ(sent.size(), before + 5);
    const BaseContainer& last = sent.back();
    EXPECT_EQ(last.GetId(), BFM_ACTION);
    EXPECT_EQ(last.GetLong(BFM_ACTION_ID), 1104);
    const GeData value = last.GetData(BFM_ACTION_VALUE);
    const auto* sentCurve = static_cast<const CurveDataType*>(value.GetCustomDataType(ID_CURVEDATATYPE));
    ASSERT_NE(sentCurve, nullptr);
    EXPECT_EQ(sentCurve->getExpression(), "sin(x)");
    EXPECT_EQ(sentCurve->getMax(), 3.0);
    // A minimum above the maximum is stored as typed.
    ASSERT_TRUE(standin::editField(*gui, CURVEGUI_MIN, GeData(5.0f)));
    EXPECT_EQ(gui->curve().getMin(), 5.0);
    // Other ids are left alone.
    const size_t count = sent.size();
    EXPECT_TRUE(standin::editField(*gui, CURVEGUI_X_TEXT, GeData(1.0f)));
    EXPECT_EQ(sent.size(), count);
}

TEST_F(CurveGuiDialog, TypedYIsHeldInsideALimitedRange) {
    struct Case {
        sy::Limits limit;
        float typed;
        double stored, max;
        const char* why;
    };
    const Case cases[] = {
        {sy::LIMITS_MAX, 4.0f, 1.0, 1.0, "the maximum is fixed: held there"},
        {sy::LIMITS_BOTH, -4.0f, -1.0, 1.0, "both fixed: held at the minimum"},
        {sy::LIMITS_MIN, 4.0f, 4.0, 4.5, "only the minimum fixed: stored, the range widens"},
        {sy::LIMITS_NONE, 0.5f, 0.5, 1.0, "inside the range: as typed"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        CurveDataType c = withFreeVertex();
        c.setLimit(k.limit);
        auto gui = open(c, LAYOUTMODE_MAXIMIZED);
        ASSERT_TRUE(drag(gui->area(), 142, 21, {}));
        ASSERT_TRUE(standin::editField(*gui, CURVEGUI_Y, GeData(k.typed)));
        EXPECT_DOUBLE_EQ(gui->curve().getCvById(2)->y, k.stored);
        EXPECT_NEAR(gui->curve().getMax(), k.max, 1e-6);
    }
}

TEST_F(CurveGuiDialog, SetDataTakesOnlyCurvesAndMarksSeveralDifferentOnes) {
    auto gui = open(diagonal());
    EXPECT_FALSE(gui->SetData(TriState<GeData>(GeData(5))));
    EXPECT_EQ(gui->curve().getMin(), -1.0);  // kept
    TriState<GeData> several;
    several.Add(GeData(ID_CURVEDATATYPE, curveOf(0, 2, 0, 2)));
    several.Add(GeData(ID_CURVEDATATYPE, curveOf(0, 3, 0, 3)));
    ASSERT_TRUE(several.GetTri());
    ASSERT_TRUE(gui->SetData(several));
    EXPECT_EQ(gui->curve().getMax(), 2.0);  // the first shown
    // Tri-state: the tri-state background and no curve.
    EXPECT_EQ(canvas(gui->area()).at(140, 30), palette(COLOR_BG_TRISTATE));
    EXPECT_EQ(findCall(drawList(gui->area()), DrawCall::Kind::LINE, -1), nullptr);
    // GetData hands back a copy of the working curve, not ambiguous.
    const TriState<GeData> back = gui->GetData();
    EXPECT_FALSE(back.GetTri());
    const auto* copy = static_cast<const CurveDataType*>(back.GetValue().GetCustomDataType(ID_CURVEDATATYPE));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &gui->curve());
    EXPECT_EQ(copy->getMax(), 2.0);
}

TEST_F(CurveGuiDialog, LayoutModeChangeRebuildsTheLayoutAndRefreshes) {
    CurveDataType c = withFreeVertex();
    auto gui = open(c);
    ASSERT_TRUE(drag(gui->area(), 142, 21, {}));
    ASSERT_TRUE(standin::changeLayoutMode(*gui, LAYOUTMODE_MAXIMIZED));
    const standin::DialogRecord& r = standin::dialogRecord(*gui);
    ASSERT_EQ(r.layoutLog.size(), 2u);
    EXPECT_EQ(r.layoutLog[0].kind, standin::LayoutEvent::Kind::FLUSH);
    EXPECT_EQ(r.layoutLog[0].id, CURVEGUI_GROUP);
    EXPECT_EQ(r.layoutLog[1].kind, standin::LayoutEvent::Kind::CHANGED);
    EXPECT_EQ(r.layoutLog[1].id, CURVEGUI_GROUP);
    // The fields exist now and show the vertex picked before.
    const standin::Gadget* x = standin::findGadget(*gui, CURVEGUI_X);
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->value.GetReal(), 0.51f);
    EXPECT_TRUE(x->enabled);
    EXPECT_EQ(gui->area().GetId(), CURVEGUI_AREA);  // attached again
}

TEST_F(CurveGuiDrawing, PlainCurveFillsUnderItDrawsTheZeroLineAndItsVertices) {
    auto gui = open(diagonal());
    CurveGui& area = gui->area();
    const standin::Canvas& img = canvas(area);
    // Column 100 stands for u = 98/276, y = -0.2899: pixel row 27.
    EXPECT_EQ(img.at(100, 27), GREY);
    EXPECT_EQ(img.at(100, 42), GREY);
    EXPECT_EQ(img.at(100, 26), palette(COLOR_BG));
    // The zero line runs across at row 22, over the fill.
    const DrawCall* zero = findCall(drawList(area), DrawCall::Kind::LINE, COLOR_ZERO_LINE);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x1, 2);
    EXPECT_EQ(zero->x2, 278);
    EXPECT_EQ(zero->y1, 22);
    EXPECT_EQ(zero->y2, 22);
    EXPECT_EQ(img.at(250, 22), palette(COLOR_ZERO_LINE));
    // The vertices, black: the start at (2, 42), the end at (277, 2), clipped to the inner area.
    EXPECT_EQ(img.at(3, 41), BLACK);
    EXPECT_EQ(img.at(276, 3), BLACK);
    // The border last, all round.
    const DrawCall& border = drawList(area).back();
    EXPECT_EQ(border.kind, DrawCall::Kind::BORDER);
    EXPECT_EQ(border.borderType, CurveGui::bordertype_);
    EXPECT_EQ(border.x2, 279);
    EXPECT_EQ(border.y2, 44);
    EXPECT_EQ(findText(drawList(area)), nullptr);  // no expression marker for "id"
#ifdef SYLVO_PNG_DIR
    savePng(area, "plain");
#endif
}

TEST_F(CurveGuiDrawing, SelectedVertexShowsItsHandles) {
    auto gui = open(withFreeVertex());
    CurveGui& area = gui->area();
    EXPECT_EQ(canvas(area).at(142, 21), BLACK);
    ASSERT_TRUE(drag(area, 142, 21, {}));
    standin::redraw(area);
    const standin::Canvas& img = canvas(area);
    EXPECT_EQ(img.at(142, 21), ORANGE);
    EXPECT_EQ(img.at(144, 21), ORANGE);  // the marker is 5 x 5 without its corners
    EXPECT_NE(img.at(144, 23), ORANGE);
    EXPECT_EQ(img.at(114, 25), BLACK);  // handle squares, 3 x 3
    EXPECT_EQ(img.at(115, 26), BLACK);
    EXPECT_EQ(img.at(175, 17), BLACK);
    // Lines from the vertex to each handle.
    int handleLines = 0;
    for (const DrawCall& c : drawList(area)) {
        if (c.kind != DrawCall::Kind::LINE || c.colour != BLACK || c.x1 != 142 || c.y1 != 21) continue;
        EXPECT_TRUE((c.x2 == 114 && c.y2 == 25) || (c.x2 == 175 && c.y2 == 17));
        ++handleLines;
    }
    EXPECT_EQ(handleLines, 2);
#ifdef SYLVO_PNG_DIR
    savePng(area, "selected");
#endif
}

TEST_F(CurveGuiDrawing, DraggedVertexIsLabelledWithItsCoordinates) {
    struct Case {
        LONG unit;
        const char* label;
        const char* png;
    };
    // Dragged 11 right and 4 up: x 0.51 + 11/275 = 0.55, y 0.03 + 2 * 4/40 = 0.23 (13.178 degrees),
    // at pixel (153, 17); the label 10 pixels to its right.
    const Case cases[] = {
        {0, "[0.55 | 0.23]", nullptr},
        {1, "[0.55 | 23 %]", nullptr},
        {2, "[0.55 | 13.178 \xC2\xB0]", "degree"},
        {3, "[0.55 | 0.23 m]", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit);
        auto gui = open(withFreeVertex(), LAYOUTMODE_NORMAL, k.unit);
        CurveGui& area = gui->area();
        // The last move is drawn before the release ends the drag.
        ASSERT_TRUE(drag(area, 142, 21, {{5, -2}, {11, -4}}));
        EXPECT_EQ(area.labelShown(), 0);
        const DrawCall* label = findText(drawList(area));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, String(k.label));
        EXPECT_EQ(label->x1, 163);
        EXPECT_EQ(label->y1, 17);
        EXPECT_EQ(label->colourId, COLOR_TEXT);
        EXPECT_EQ(label->backgroundId, COLOR_TRANS);
#ifdef SYLVO_PNG_DIR
        if (k.png) savePng(area, k.png);
        if (k.unit == 0) savePng(area, "dragging");
#endif
    }
}

TEST_F(CurveGuiDrawing, LabelMovesAboveAndLeftAtTheEdges) {
    // The end vertex at y 0.97 (row 2) dragged 31 down: y 0.97 - 2 * 31/40 = -0.58 at row 33;
    // below 41 - 10 the label goes 10 up, and at the right edge it ends at the vertex.
    auto gui = open(curveOf(-1, 1, -1, 0.97));
    CurveGui& area = gui->area();
    ASSERT_TRUE(drag(area, 277, 2, {{0, 31}}));
    EXPECT_NEAR(gui->curve().getCvById(1)->y, -0.58, 1e-6);
    const DrawCall* label = findText(drawList(area));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, String("[1 | -0.58]"));
    EXPECT_EQ(label->y1, 23);
    EXPECT_EQ(label->x2, 276);  // ends at the vertex
}

TEST_F(CurveGuiDrawing, ExpressionMarkerShowsForRealExpressions) {
    struct Case {
        const char* expression;
        bool marker;
    };
    const Case cases[] = {{"id", false}, {"id(x)", false}, {"x*2", true}, {"sin(x)", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expression);
        CurveDataType c = diagonal();
        c.setExpression(k.expression);
        auto gui = open(c);
        const DrawCall* text = findText(drawList(gui->area()));
        EXPECT_EQ(text != nullptr, k.marker);
        if (!text) continue;
        EXPECT_EQ(text->text, String("f(x)"));
        EXPECT_EQ(text->x1, 3);
        EXPECT_EQ(text->y1, 3);
        EXPECT_EQ(text->colour, RED);
        EXPECT_EQ(canvas(gui->area()).at(4, 6), RED);
#ifdef SYLVO_PNG_DIR
        if (std::string(k.expression) == "sin(x)") savePng(gui->area(), "expression");
#endif
    }
    // An empty text has no marker either.
    CurveDataType c = diagonal();
    c.setExpression("");
    auto gui = open(c);
    EXPECT_EQ(findText(drawList(gui->area())), nullptr);
}

TEST_F(CurveGuiDrawing, ZeroLineOnlyWhenZeroIsInsideTheRange) {
    auto gui = open(curveOf(1, 2, 1, 2));
    EXPECT_EQ(findCall(drawList(gui->area()), DrawCall::Kind::LINE, COLOR_ZERO_LINE), nullptr);
}

TEST_F(CurveGuiDrawing, DisabledAreaIsEmbossed) {
    auto gui = open(diagonal());
    gui->Enable(CURVEGUI_AREA, false);
    CurveGui& area = gui->area();
    standin::redraw(area);
    const standin::Canvas& img = canvas(area);
    // Column 100 at row 27: the dark line, the light copy one lower; no fill below.
    EXPECT_EQ(img.at(100, 27), palette(COLOR_EMBOSS_DARK));
    EXPECT_EQ(img.at(100, 28), palette(COLOR_EMBOSS_LIGHT));
    EXPECT_EQ(img.at(100, 35), palette(COLOR_BG));
    // The zero line in both, at rows 22 and 23, where the curve does not cross it.
    EXPECT_EQ(img.at(250, 22), palette(COLOR_EMBOSS_DARK));
    EXPECT_EQ(img.at(250, 23), palette(COLOR_EMBOSS_LIGHT));
    EXPECT_EQ(findCall(drawList(area), DrawCall::Kind::LINE, COLOR_ZERO_LINE), nullptr);
    // Vertices as 3 x 3 squares, the light one shifted right and down under the dark one.
    EXPECT_EQ(img.at(3, 41), palette(COLOR_EMBOSS_DARK));
    EXPECT_EQ(img.at(4, 42), palette(COLOR_EMBOSS_LIGHT));
    EXPECT_EQ(findCall(drawList(area), DrawCall::Kind::RECTANGLE, -1), nullptr);  // no black markers
}

TEST_F(CurveGuiDrawing, FlatRangeIsDrawnAtMidHeight) {
    // min = max: the span of 1 around 0.5, so the value sits at row 2 + 0.5 * 40 = 22.
    auto gui = open(curveOf(0.5, 0.5, 0.5, 0.5));
    CurveGui& area = gui->area();
    for (const DrawCall& c : drawList(area)) {
        if (c.kind != DrawCall::Kind::LINE || c.colour != GREY) continue;
        EXPECT_EQ(c.y2, 22) << c.x1;
    }
    EXPECT_EQ(canvas(area).at(100, 22), GREY);
    EXPECT_EQ(canvas(area).at(100, 21), palette(COLOR_BG));
}

TEST_F(CurveGuiDrawing, AreaWithoutInnerRoomDrawsOnlyItsFrame) {
    const LONG sizes[][2] = {{4, 45}, {5, 45}, {280, 5}, {0, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s[0] * 1000 + s[1]);
        auto gui = open(withFreeVertex());
        CurveGui& area = gui->area();
        standin::setAreaSize(area, s[0], s[1]);
        standin::redraw(area);
        ASSERT_EQ(drawList(area).size(), 2u);
        EXPECT_EQ(drawList(area)[0].kind, DrawCall::Kind::RECTANGLE);
        EXPECT_EQ(drawList(area)[1].kind, DrawCall::Kind::BORDER);
        // Presses do nothing there.
        EXPECT_TRUE(standin::pressLeft(area, 2, 2, QCTRL));
        EXPECT_TRUE(drag(area, 2, 2, {{1, 1}}));
        EXPECT_EQ(gui->curve().getCvCount(), 3u);
        EXPECT_TRUE(area.selection().empty());
    }
}

TEST_F(CurveGuiDrawing, NothingIsDrawnWithoutACurve) {
    CurveGui area;
    standin::setAreaSize(area, 50, 20);
    standin::redraw(area);
    EXPECT_TRUE(drawList(area).empty());
    EXPECT_FALSE(standin::pressLeft(area, 3, 3));
}
