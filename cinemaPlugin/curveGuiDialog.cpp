/*
 * Keeps one working copy of the curve in step with the host, the user area and the number and text
 * fields. SetData replaces the copy and refreshes the display; an edit in the area or a field
 * changes the copy, passes through Command and leaves as a message carrying the whole curve. The
 * area works directly on the copy, so an edit made there needs no copying back, just a refresh of
 * the fields.
 */
#include "cinemaPlugin/curveGuiDialog.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/hostText.h"
#include "host/files/description.h"
#include "host/files/resource.h"

namespace {

constexpr Real FIELD_MIN = -9.0e18f, FIELD_MAX = 9.0e18f, FIELD_STEP = 0.1f;

}  // namespace

iCurveGui::iCurveGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin)
    : iCustomGui(settings, plugin), _settings(settings) {
    // The area keeps this address for as long as the dialog lives. SetData therefore exchanges the
    // contents of _curve and leaves the object in place.
    _area.setCurve(&_curve);
    _area.setUnit(settings.GetLong(CURVE_PROPERTY_UNIT, 0));
}

Bool iCurveGui::CreateLayout() {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        // Everything sits in this one group, so that LayoutModeChanged can empty it by its id and
        // build it again.
        GroupBegin(CURVEGUI_GROUP, BFH_SCALEFIT, 1, 0, String(), 0);
        AddUserArea(CURVEGUI_AREA, BFH_SCALEFIT, 280, 45);
        if (GetLayoutMode() == LAYOUTMODE_MAXIMIZED) {
            const auto text = [this](LONG id) { AddStaticText(id, 0, 0, 0, GeLoadString(id), 0); };
            // A row of two labelled number fields; each label's id is its field's plus one.
            const auto numbers = [&](LONG first, LONG second) {
                GroupBegin(CURVEGUI_ROW, BFH_FIT, 0, 1, String(), 0);
                for (LONG field : {first, second}) {
                    text(field + 1);
                    AddEditNumberArrows(field, 0, 60, 10);
                }
                GroupEnd();
            };
            numbers(CURVEGUI_X, CURVEGUI_Y);
            numbers(CURVEGUI_MIN, CURVEGUI_MAX);
            GroupBegin(CURVEGUI_ROW, BFH_SCALEFIT, 0, 1, String(), 0);
            text(CURVEGUI_EXPRESSION_TEXT);
            AddEditText(CURVEGUI_EXPRESSION, BFH_SCALEFIT, 40, 10);
            GroupEnd();
        }
        GroupEnd();
        // Attaching works by gadget id, so it has to follow AddUserArea. It is repeated on each
        // rebuild, since the gadget is then a new one.
        AttachUserArea(_area, CURVEGUI_AREA);
        return true;
    });
}

// Only the maximized layout has fields.
void iCurveGui::refreshFields() {
    if (GetLayoutMode() != LAYOUTMODE_MAXIMIZED) return;
    double x = 0.0, y = 0.0;
    bool one = false;
    // The selection outlives a change of curve, so its id may no longer exist; the lookup has to
    // succeed before the fields are enabled. With no vertex, or with several, x and y show 0 and
    // are disabled.
    if (_area.curve() && _area.selection().size() == 1) {
        if (const sy::CurveParam::CVert* v = _area.curve()->getCvById(*_area.selection().begin())) {
            x = v->x;
            y = v->y;
            one = true;
        }
    }
    // The unit applies to heights, so y, minimum and maximum share this format while x stays a
    // plain number.
    const LONG format = CurveUnitFormat(_area.unit());
    SetReal(CURVEGUI_X, static_cast<Real>(x), FIELD_MIN, FIELD_MAX, FIELD_STEP, DESC_UNIT_REAL);
    SetReal(CURVEGUI_Y, static_cast<Real>(y), FIELD_MIN, FIELD_MAX, FIELD_STEP, format);
    Enable(CURVEGUI_X, one);
    Enable(CURVEGUI_Y, one);
    SetReal(CURVEGUI_MIN, static_cast<Real>(_curve.getMin()), FIELD_MIN, FIELD_MAX, FIELD_STEP, format);
    SetReal(CURVEGUI_MAX, static_cast<Real>(_curve.getMax()), FIELD_MIN, FIELD_MAX, FIELD_STEP, format);
    SetString(CURVEGUI_EXPRESSION, ToHostString(_curve.getExpression()));
}

Bool iCurveGui::InitValues() {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        refreshFields();
        const std::string text = _curve.getExpression();
        // An empty expression and the two spellings of identity leave the curve as it is, so they
        // do not count as active. The comparison is exact: "id (x)" with a space would count.
        _area.setExpressionActive(!text.empty() && text != "id" && text != "id(x)");
        _area.setTristate(_tristate);
        _area.Redraw();
        return true;
    });
}

Bool iCurveGui::Command(LONG id, const BaseContainer& msg) {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        Real value = 0.0f;
        const bool one = _area.curve() && _area.selection().size() == 1;
        // The 0 stands for no single selection, but it is also the id of an end vertex, so the
        // cases below must test one before they use it.
        const std::uint32_t selected = one ? *_area.selection().begin() : 0;
        switch (id) {
            case CURVEGUI_AREA:
                // The area has already changed the curve, or just the selection, by the time its
                // message arrives; what is left is to bring the fields up to date.
                refreshFields();
                break;
            case CURVEGUI_X:
                GetReal(id, value);
                if (one) _curve.setCvXById(selected, value);
                _area.Redraw();
                break;
            case CURVEGUI_Y:
                // The range is enlarged just when the curve took the new height, since that height
                // may lie beyond a side that is not fixed.
                GetReal(id, value);
                // Held inside the fixed sides of the range, as a drag or the sub-parameter would.
                if (one && _curve.setCvYById(selected, CurveClampY(_curve, value))) _curve.limitsEnlarge();
                _area.Redraw();
                break;
            case CURVEGUI_MIN:
                GetReal(id, value);
                _curve.setMin(value);
                _area.Redraw();
                break;
            case CURVEGUI_MAX:
                GetReal(id, value);
                _curve.setMax(value);
                _area.Redraw();
                break;
            case CURVEGUI_EXPRESSION: {
                String text;
                GetString(id, text);
                _curve.setExpression(ToStdString(text));
                _area.Redraw();
                break;
            }
            default:
                // Messages from other gadgets change no value, so they leave before the host is
                // notified.
                return true;
        }
        notifyHost(msg);
        return true;
    });
}

void iCurveGui::notifyHost(const BaseContainer& msg) {
    BaseContainer changed(msg);
    // The message arrives with the id of an inner gadget, which is replaced by the dialog's own so
    // that the parent sees one widget. The other entries of msg are passed on as they came.
    changed.SetLong(BFM_ACTION_ID, GetId());
    changed.SetData(BFM_ACTION_VALUE, GetData().GetValue());
    SendParentMessage(changed);
}

LONG iCurveGui::Message(const BaseContainer& msg, BaseContainer& result) { return iCustomGui::Message(msg, result); }

Bool iCurveGui::SetData(const TriState<GeData>& value) {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        const CustomDataType* held = value.GetValue().GetCustomDataType(ID_CURVEDATATYPE);
        if (!held) return false;
        // Copied first and swapped afterwards: if the copy throws, the working curve is still
        // whole.
        sy::CurveParam copy = *static_cast<const CurveDataType*>(held);
        _curve.swap(copy);
        // Has to be set before InitValues, which passes it on to the area and redraws.
        _tristate = value.GetTri() ? 1 : 0;
        return InitValues();
    });
}

TriState<GeData> iCurveGui::GetData() {
    return withoutExceptions("the curve editor", TriState<GeData>(), [&]() -> TriState<GeData> {
        return TriState<GeData>(GeData(ID_CURVEDATATYPE, _curve));
    });
}

Bool iCurveGui::LayoutModeChanged() {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        // The order matters: empty the group, rebuild it for the new mode, fill the new fields,
        // which start without values, and last let the host lay the group out again.
        LayoutFlushGroup(CURVEGUI_GROUP);
        CreateLayout();
        refreshFields();
        return LayoutChanged(CURVEGUI_GROUP);
    });
}
