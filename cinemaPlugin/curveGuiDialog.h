#pragma once
// iCurveGui: the curve editor the host shows for one curve parameter. It holds a working copy
// of the curve, which its user area draws and edits; in the maximized layout it adds number
// fields for the selected vertex and the range and a text field for the expression. Every
// change is handed to the host with the whole curve as the action value.

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/curveGui.h"
#include "host/interface/customGui.h"

// Gadget ids (the static texts' ids are also their string resources).
enum : LONG {
    CURVEGUI_GROUP = 10062,
    CURVEGUI_AREA = 10052,
    CURVEGUI_ROW = 10063,
    CURVEGUI_X = 10064,
    CURVEGUI_X_TEXT = 10065,
    CURVEGUI_Y = 10066,
    CURVEGUI_Y_TEXT = 10067,
    CURVEGUI_MIN = 10068,
    CURVEGUI_MIN_TEXT = 10069,
    CURVEGUI_MAX = 10070,
    CURVEGUI_MAX_TEXT = 10071,
    CURVEGUI_EXPRESSION = 10072,
    CURVEGUI_EXPRESSION_TEXT = 10073,
};

class iCurveGui : public iCustomGui {
public:
    // Settings: the parameter's description container, integer 1000 its unit.
    iCurveGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin);

    Bool CreateLayout() override;
    Bool InitValues() override;
    Bool Command(LONG id, const BaseContainer& msg) override;
    LONG Message(const BaseContainer& msg, BaseContainer& result) override;
    Bool CustomGuiLayoutChanged() override { return true; }
    Bool SetDefaultForResEdit() override { return true; }
    // Copies the curve the value holds into the working copy; false (unchanged) when it holds
    // none. The selection stays.
    Bool SetData(const TriState<GeData>& value) override;
    TriState<GeData> GetData() override;
    Bool LayoutModeChanged() override;

    const CurveDataType& curve() const { return _curve; }
    CurveGui& area() { return _area; }

private:
    void refreshFields();
    // The host hears that the value changed: msg with this dialog as sender and the curve as
    // value.
    void notifyHost(const BaseContainer& msg);

    BaseContainer _settings;
    CurveDataType _curve;
    int _tristate = 0;
    [[maybe_unused]] int _unused = 0;  // part of the editor's data, never read
    CurveGui _area;
};
