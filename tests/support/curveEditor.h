#pragma once
// A fixture for the curve editor: fresh stand-in state, the project's strings, the curve data
// type with its editor registered, and editors opened on a curve in a chosen layout mode and
// unit, with helpers that press and drag in the plot. The plot is 280 x 45 pixels with a
// border of 2, so its inner area is 276 x 41: a curve point (x, y) lies at pixel
// 2 + 275 x, 2 + (1 - (y - min) / (max - min)) 40, truncated.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/curveGuiDialog.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"
#include "host/standin/inputScript.h"
#include "host/standin/popupMenu.h"
#include "tests/support/standinFixture.h"

// A left press at (x, y) dragged through the moves (relative to the press), then released
// there; the area's InputEvent answer.
inline bool mouseDrag(GeUserArea& area, LONG x, LONG y, std::initializer_list<std::pair<LONG, LONG>> moves,
                      LONG qualifiers = 0) {
    for (const auto& m : moves) standin::queueMouse(area, x + m.first, y + m.second);
    standin::queueMouse(area, x, y, false);
    return standin::pressLeft(area, x, y, qualifiers);
}

class WithCurveEditor : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterCurveDataType());
    }

    // An editor showing the curve, its layout made in that mode, its settings' unit as given.
    std::unique_ptr<iCurveGui> open(const CurveDataType& curve, LONG layoutMode = LAYOUTMODE_NORMAL, LONG unit = 0) {
        BaseContainer settings;
        settings.SetLong(CURVE_PROPERTY_UNIT, unit);
        std::unique_ptr<iCurveGui> gui(new iCurveGui(settings, nullptr));
        standin::dialogRecord(*gui).layoutMode = layoutMode;
        EXPECT_TRUE(gui->CreateLayout());
        EXPECT_TRUE(gui->SetData(TriState<GeData>(GeData(ID_CURVEDATATYPE, curve))));
        return gui;
    }

    static bool drag(CurveGui& area, LONG x, LONG y, std::initializer_list<std::pair<LONG, LONG>> moves,
                     LONG qualifiers = 0) {
        return mouseDrag(area, x, y, moves, qualifiers);
    }

    static const standin::Canvas& canvas(CurveGui& area) { return standin::areaRecord(area).canvas; }
    static const std::vector<standin::DrawCall>& drawList(CurveGui& area) { return standin::areaRecord(area).drawList; }

#ifdef SYLVO_PNG_DIR
    // Saves the editor's canvas as SYLVO_PNG_DIR/name.png for people to look at.
    static void savePng(CurveGui& area, const std::string& name) {
        EXPECT_TRUE(standin::writePng(canvas(area), std::string(SYLVO_PNG_DIR) + "/" + name + ".png")) << name;
    }
#endif
};

// A curve of the range [min, max] from startY to endY, linear, with interior vertices added.
inline CurveDataType curveOf(double min, double max, double startY, double endY) {
    CurveDataType c(static_cast<float>(min), static_cast<float>(max), static_cast<float>(startY),
                    static_cast<float>(endY), String("id"));
    return c;
}

// A vertex with its handles at (x + dlx, y + dly) and (x + drx, y + dry).
inline sy::CurveParam::CVert vertexOf(std::uint32_t id, double x, double y, sy::Interpolation code, double dlx = 0,
                                      double dly = 0, double drx = 0, double dry = 0) {
    sy::CurveParam::CVert v;
    v.id = id;
    v.x = x;
    v.y = y;
    v.leftX = x + dlx;
    v.leftY = y + dly;
    v.rightX = x + drx;
    v.rightY = y + dry;
    v.interpolation = code;
    return v;
}
