/*
 * Builds the two context menus of the curve editor and carries out the chosen entry. The builders
 * read the curve to decide which entries are offered, greyed or ticked, and give related entries
 * consecutive ids. CurveGuiApplyMenu subtracts the first id of such a group to get back an
 * interpolation code, a limit mode or a row of the preset table. The order of ids, texts and table
 * rows therefore has to stay in step between building and applying.
 */
#include "cinemaPlugin/curveGuiMenus.h"

#include "cinemaPlugin/curveGuiPlot.h"
#include "core/foundation/mathTypes.h"
#include "host/files/resource.h"
#include "host/interface/popupMenu.h"

namespace {

// Ids of the menu texts in the string resources.
enum : LONG {
    TEXT_DELETE = 10074,
    TEXT_PRESETS = 10075,
    TEXT_ADD = 10089,
    TEXT_ADD_LINEAR = 10090,  // to 10093
    TEXT_INTERPOLATION = 10094,
    TEXT_LINEAR = 10095,  // to 10098
    TEXT_BAKE = 10099,
    TEXT_LIMITS = 10100,
    TEXT_LIMITS_BOTH = 10101,  // to 10104
    TEXT_FIT = 10107,
};

// The value 3.8832221 rad is 222.492 degrees: the full turn less the golden angle.
constexpr double PHI_TURN = 3.8832221;

// A preset value with its label per unit; an empty label is not offered in that unit.
struct Preset {
    LONG id;
    double value;
    const char* plain;
    const char* percent;
    const char* metre;
    const char* degree;  // followed by the degree sign and degreeSuffix
    const char* degreeSuffix;
};

// The ids must run without gaps in row order, since CurveGuiApplyMenu uses the distance from the
// first preset id as the row index: 900005 is three past 900002 and so means row 3, the value 2.0.
const Preset presets[] = {
    {900002, PHI_TURN, "", "", "", "222.492 ", " (phi)"},
    {900003, mt::PI, "", "", "", "180 ", ""},
    {900004, mt::PI / 2.0, "", "", "", "90 ", ""},
    {900005, 2.0, "2.0", "200 %", "200 m", "", ""},
    {900006, 1.0, "1.0", "100 %", "100 m", "", ""},
    {900007, 0.5, "0.5", "50 %", "50 m", "", ""},
    {900008, 0.0, "0.0", "0 %", "0 m", "0 ", ""},
    {900009, -0.5, "-0.5", "-50 %", "-50 m", "", ""},
    {900010, -1.0, "-1.0", "-100 %", "-100 m", "", ""},
    {900011, -2.0, "-2.0", "-200 %", "-200 m", "", ""},
    {900012, -mt::PI / 2.0, "", "", "", "-90 ", ""},
    {900013, -mt::PI, "", "", "", "-180 ", ""},
    {900014, -PHI_TURN, "", "", "", "-222.492 ", " (phi)"},
};

// The label of a preset in a unit; empty when the unit offers none.
String presetLabel(const Preset& p, int unit) {
    switch (unit) {
        case 1:
            return String(p.percent);
        case 2:
            // Tested first, because adding the degree sign to an empty label would make it
            // non-empty and the preset would be offered.
            if (!*p.degree) return String();
            return String(p.degree) + CurveGuiDegreeSign() + String(p.degreeSuffix);
        case 3:
            return String(p.metre);
        default:
            return String(p.plain);
    }
}

String entry(LONG textId, bool disabled, bool checked) {
    String text = GeLoadString(textId);
    // The popup menu reads these prefixes as state, not text: "&c&" ticks an entry and "&d&" greys
    // it. An entry with both begins "&d&&c&".
    if (checked) text = String("&c&") + text;
    if (disabled) text = String("&d&") + text;
    return text;
}

BaseContainer submenu(LONG titleId) {
    BaseContainer sub;
    sub.SetString(POPUP_SUBMENU_TITLE, GeLoadString(titleId));
    return sub;
}

// The start and end vertices carry the fixed ids 0 and 1. The menu does not offer to delete them
// or to give them mirrored handles.
bool isEnd(std::uint32_t id) { return id == 0 || id == 1; }

}  // namespace

BaseContainer CurveGuiVertexMenu(const sy::CurveParam& curve, const sy::CurveParam::CVert& v, int unit) {
    BaseContainer menu;
    menu.InsData(CURVEGUI_MENU_DELETE, GeData(entry(TEXT_DELETE, isEnd(v.id), false)));
    BaseContainer codes = submenu(TEXT_INTERPOLATION);
    // The loop counter is the interpolation code itself, so the entry id, the text id and the tick
    // all follow from it.
    for (LONG code = 0; code < 4; ++code) {
        const bool disabled = code == sy::INTERPOLATION_MIRRORED && isEnd(v.id);
        codes.InsData(CURVEGUI_MENU_SET_LINEAR + code, GeData(entry(TEXT_LINEAR + code, disabled, v.interpolation == code)));
    }
    menu.InsData(CURVEGUI_MENU_INTERPOLATION, GeData(codes));
    BaseContainer values = submenu(TEXT_PRESETS);
    for (const Preset& p : presets) {
        const String label = presetLabel(p, unit);
        if (!label.Content()) continue;
        // Only a fixed side rules a preset out. With the maximum fixed at 1.0 the value 2.0 is
        // missing; with it free, the preset stays and the range is enlarged when it is applied.
        if (curve.hasMaxLimit() && p.value > curve.getMax()) continue;
        if (curve.hasMinLimit() && p.value < curve.getMin()) continue;
        values.InsData(p.id, GeData(label));
    }
    menu.InsData(CURVEGUI_MENU_PRESETS, GeData(values));
    return menu;
}

BaseContainer CurveGuiCurveMenu(const sy::CurveParam& curve) {
    BaseContainer menu;
    BaseContainer add = submenu(TEXT_ADD);
    for (LONG code = 0; code < 4; ++code)
        add.InsData(CURVEGUI_MENU_ADD_LINEAR + code, GeData(entry(TEXT_ADD_LINEAR + code, false, false)));
    menu.InsData(CURVEGUI_MENU_ADD, GeData(add));
    // An entry with id 0 and no text is shown as a separator.
    menu.InsData(0, GeData(String()));
    // Baking needs an expression to work on, so the entry is greyed when the curve has none.
    menu.InsData(CURVEGUI_MENU_BAKE, GeData(entry(TEXT_BAKE, !curve.hasExpression(), false)));
    BaseContainer limits = submenu(TEXT_LIMITS);
    for (LONG k = 0; k < 4; ++k) {
        // The menu lists the modes in falling order: k = 0 gives 3 and k = 3 gives 0. Applying a
        // choice turns this round by subtracting the offset from LIMITS_BOTH.
        const sy::Limits mode = 3 - k;  // both, maximum, minimum, none
        limits.InsData(CURVEGUI_MENU_LIMITS_BOTH + k, GeData(entry(TEXT_LIMITS_BOTH + k, false, curve.getLimit() == mode)));
    }
    menu.InsData(CURVEGUI_MENU_LIMITS, GeData(limits));
    menu.InsData(CURVEGUI_MENU_FIT, GeData(entry(TEXT_FIT, false, false)));
    return menu;
}

void CurveGuiApplyMenu(sy::CurveParam& curve, std::set<std::uint32_t>& selection, LONG choice, std::uint32_t pressedId,
                       double x, double y) {
    if (choice == CURVEGUI_MENU_DELETE) {
        // The pressed vertex need not be selected, so it is removed separately from the selection.
        // An id that is in both is passed to the curve twice.
        if (!isEnd(pressedId)) curve.removeCvById(pressedId);
        for (std::uint32_t id : selection) curve.removeCvById(id);
        // The ids have been handed over for removal, so keeping them would leave the selection
        // naming vertices that are gone.
        selection.clear();
    } else if (choice >= CURVEGUI_MENU_PRESET_FIRST && choice <= CURVEGUI_MENU_PRESET_LAST) {
        curve.setCvYById(pressedId, presets[choice - CURVEGUI_MENU_PRESET_FIRST].value);
        // A preset may lie beyond a side that is not fixed, so the range follows once the height
        // is set. With both sides fixed it has to stay as it is.
        if (curve.getLimit() != sy::LIMITS_BOTH) curve.limitsEnlarge();
    } else if (choice >= CURVEGUI_MENU_ADD_LINEAR && choice < CURVEGUI_MENU_ADD_LINEAR + 4) {
        // The position is where the mouse was pressed, already turned into curve values by the
        // caller, not where the menu entry was clicked.
        curve.addCv(x, y, choice - CURVEGUI_MENU_ADD_LINEAR);
    } else if (choice >= CURVEGUI_MENU_SET_LINEAR && choice < CURVEGUI_MENU_SET_LINEAR + 4) {
        curve.setCvInterpolationById(pressedId, choice - CURVEGUI_MENU_SET_LINEAR);
    } else if (choice == CURVEGUI_MENU_BAKE) {
        curve.bakeExpression(20, sy::INTERPOLATION_LINEAR);
    } else if (choice >= CURVEGUI_MENU_LIMITS_BOTH && choice < CURVEGUI_MENU_LIMITS_BOTH + 4) {
        curve.setLimit(sy::LIMITS_BOTH - (choice - CURVEGUI_MENU_LIMITS_BOTH));
    } else if (choice == CURVEGUI_MENU_FIT) {
        curve.limitsBestFit();
    }
}
