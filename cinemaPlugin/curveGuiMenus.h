#pragma once
// The curve editor's two context menus: the vertex menu (delete, interpolation, preset values
// by unit and limits) and the curve menu (add a vertex, bake the expression, limit mode, fit
// the range), and what each entry does to the curve.

#include <cstdint>
#include <set>

#include "core/foundation/curveParam.h"
#include "host/values/baseContainer.h"

enum : LONG {
    CURVEGUI_MENU_DELETE = 900000,
    CURVEGUI_MENU_PRESETS = 900001,       // submenu of 900002 to 900014
    CURVEGUI_MENU_PRESET_FIRST = 900002,
    CURVEGUI_MENU_PRESET_LAST = 900014,
    CURVEGUI_MENU_ADD = 900015,           // submenu of 900016 to 900019, codes 0 to 3
    CURVEGUI_MENU_ADD_LINEAR = 900016,
    CURVEGUI_MENU_INTERPOLATION = 900021,  // submenu of 900022 to 900025, codes 0 to 3
    CURVEGUI_MENU_SET_LINEAR = 900022,
    CURVEGUI_MENU_BAKE = 900026,
    CURVEGUI_MENU_LIMITS = 900027,  // submenu of 900028 to 900031, modes 3, 2, 1, 0
    CURVEGUI_MENU_LIMITS_BOTH = 900028,
    CURVEGUI_MENU_FIT = 900035,
};

// The menu for a right press on vertex v of curve, whose values are shown in unit.
BaseContainer CurveGuiVertexMenu(const sy::CurveParam& curve, const sy::CurveParam::CVert& v, int unit);
// The menu for a right press away from every vertex.
BaseContainer CurveGuiCurveMenu(const sy::CurveParam& curve);

// Does what the chosen entry says: pressedId is the vertex the vertex menu was opened on,
// (x, y) the value of the pixel the menu was opened at. The delete entry also removes the
// selected vertices and clears the selection. Any other choice, 0 included, does nothing.
void CurveGuiApplyMenu(sy::CurveParam& curve, std::set<std::uint32_t>& selection, LONG choice, std::uint32_t pressedId,
                       double x, double y);
