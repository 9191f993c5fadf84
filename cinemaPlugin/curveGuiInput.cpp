// CurveGui's mouse editing: dispatch, the hit test, the drag loop and the context menus.

#include <cmath>
#include <cstdlib>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/curveGui.h"
#include "cinemaPlugin/curveGuiMenus.h"
#include "cinemaPlugin/hostEntry.h"
#include "host/interface/geDialog.h"
#include "host/interface/popupMenu.h"

namespace {

using CVert = sy::CurveParam::CVert;

constexpr LONG POPUP_FLAGS = 72;

// Both distances must be below 5, so 4 pixels away is a hit and 5 is not: a square of 9 by 9
// pixels. The subtraction is done in long long because a point far outside the plot could overflow
// LONG.
bool near(LONG px, LONG py, LONG mx, LONG my) {
    const long long dx = static_cast<long long>(px) - mx, dy = static_cast<long long>(py) - my;
    return std::llabs(dx) < CurveGui::pick_rect_size_ && std::llabs(dy) < CurveGui::pick_rect_size_;
}

// The handle opposite the one just moved becomes its mirror through the vertex.
void mirrorRight(CVert& v) {
    // With the vertex at x = 0.5 and the left handle at 0.3, the right one goes to 2 * 0.5 - 0.3 =
    // 0.7.
    v.rightX = 2.0 * v.x - v.leftX;
    v.rightY = 2.0 * v.y - v.leftY;
}

void mirrorLeft(CVert& v) {
    v.leftX = 2.0 * v.x - v.rightX;
    v.leftY = 2.0 * v.y - v.rightY;
}

}  // namespace

Bool CurveGui::InputEvent(const BaseContainer& msg) {
    return withoutExceptions("the curve editor", Bool(false), [&]() -> Bool {
        if (!_curve || msg.GetLong(BFM_INPUT_DEVICE) != BFM_INPUT_MOUSE) return false;
        // A value of 0 is a release; edits start on a press, and drag watches for the release
        // itself.
        if (msg.GetLong(BFM_INPUT_VALUE) == 0) return false;
        const LONG channel = msg.GetLong(BFM_INPUT_CHANNEL);
        if (channel != BFM_INPUT_MOUSELEFT && channel != BFM_INPUT_MOUSERIGHT) return false;
        const CurveGuiPlot plot = CurveGuiPlot::of(*this, bordertype_, *_curve);
        // Without room to plot there is nothing to point at.
        if (!plot.hasInnerArea()) return true;
        // Converted to the area's own coordinates for picking. The message keeps the originals,
        // which rightPress reads again to place its menu.
        LONG mx = msg.GetLong(BFM_INPUT_X), my = msg.GetLong(BFM_INPUT_Y);
        Global2Local(&mx, &my);
        if (channel == BFM_INPUT_MOUSELEFT) return leftPress(msg, plot, mx, my);
        return rightPress(msg, plot, mx, my);
    });
}

Bool CurveGui::leftPress(const BaseContainer& msg, const CurveGuiPlot& plot, LONG mx, LONG my) {
    // Tested before the double click, so two quick presses with Ctrl each add a vertex.
    if (msg.GetLong(BFM_INPUT_QUALIFIER) & QCTRL) {
        // A smooth vertex; at the ends this moves the start or end vertex instead.
        _curve->addCv(plot.valueX(mx), plot.valueY(my), sy::INTERPOLATION_SMOOTH);
        Redraw();
        notifyChange();
        return true;
    }
    if (msg.GetBool(BFM_INPUT_DOUBLECLICK)) return true;
    const Hit hit = hitTest(plot, mx, my, true);
    // A press on empty ground leaves the selection as it was.
    if (hit.kind == HitKind::NONE) return true;
    if (hit.kind == HitKind::VERTEX) {
        // Without Shift the pressed vertex becomes the whole selection, even if it was one of
        // several. To drag a group, Shift must therefore be down at the press; it adds vertices
        // and does not take any out.
        if (!shiftHeld()) _selection.clear();
        _selection.insert(hit.id);
    }
    return drag(hit, mx, my);
}

Bool CurveGui::rightPress(const BaseContainer& msg, const CurveGuiPlot& plot, LONG mx, LONG my) {
    // Handles are left out, as neither menu has an entry for them.
    const Hit hit = hitTest(plot, mx, my, false);
    const LONG screenX = msg.GetLong(BFM_INPUT_X), screenY = msg.GetLong(BFM_INPUT_Y);
    LONG choice = 0;
    if (hit.kind == HitKind::VERTEX) {
        const CVert* v = _curve->getCvById(hit.id);
        choice = ShowPopupMenu(nullptr, screenX, screenY, CurveGuiVertexMenu(*_curve, *v, _unit), POPUP_FLAGS);
    } else {
        choice = ShowPopupMenu(nullptr, screenX, screenY, CurveGuiCurveMenu(*_curve), POPUP_FLAGS);
    }
    // Without a hit the id passed is 0, which is also an end vertex's id. The choices that use the
    // pressed id, namely delete, presets and interpolation, are offered by the vertex menu alone.
    CurveGuiApplyMenu(*_curve, _selection, choice, hit.id, plot.valueX(mx), plot.valueY(my));
    if (choice != 0) Redraw();
    // The dialog hears of every right press, a dismissed menu too.
    notifyChange();
    return true;
}

// The first match in curve order wins. A vertex's handles are tested before the vertex itself, so
// a handle lying on top of it can still be pulled away.
CurveGui::Hit CurveGui::hitTest(const CurveGuiPlot& plot, LONG mx, LONG my, bool handles) const {
    for (unsigned int i = 0; i < _curve->getCvCount(); ++i) {
        const CVert& v = *_curve->getCv(i);
        const bool handled = v.interpolation == sy::INTERPOLATION_MIRRORED || v.interpolation == sy::INTERPOLATION_FREE;
        if (handles && handled && _selection.count(v.id)) {
            if (near(plot.pixelX(v.leftX), plot.pixelY(v.leftY), mx, my)) return {HitKind::LEFT_HANDLE, v.id};
            if (near(plot.pixelX(v.rightX), plot.pixelY(v.rightY), mx, my)) return {HitKind::RIGHT_HANDLE, v.id};
        }
        if (near(plot.pixelX(v.x), plot.pixelY(v.y), mx, my)) return {HitKind::VERTEX, v.id};
    }
    return {};
}

// Owns the mouse until the button is released: every move is applied to the selected
// vertices (a handle drag: that handle only) and drawn; the dialog hears of it at the release.
Bool CurveGui::drag(const Hit& hit, LONG mx, LONG my) {
    // Taken once, so a pixel of mouse movement stands for the same fraction of the plot during the
    // whole drag.
    const CurveGuiPlot plot = CurveGuiPlot::of(*this, bordertype_, *_curve);
    LONG prevX = mx, prevY = my;
    for (;;) {
        BaseContainer state;
        // A failed query counts as a release; otherwise the loop could not end.
        if (!GetInputState(BFM_INPUT_MOUSE, BFM_INPUT_MOUSELEFT, state) || state.GetLong(BFM_INPUT_VALUE) == 0) {
            // The label flag still tells that a vertex was held for at least one round, so a
            // handle drag or an instant click skips this. Enlarging waits for the release to keep
            // the range from growing under the mouse.
            if (_labelShown && _curve->getLimit() != sy::LIMITS_BOTH) _curve->limitsEnlarge();
            _labelShown = 0;
            notifyChange();
            return true;
        }
        _labelShown = hit.kind == HitKind::VERTEX ? 1 : 0;
        _labelVertexId = hit.id;
        LONG x = state.GetLong(BFM_INPUT_X), y = state.GetLong(BFM_INPUT_Y);
        Global2Local(&x, &y);
        // Steps are fractions of the plot: with innerW = 101, ten pixels to the right give dx =
        // 0.1. Using differences keeps the vertex from jumping to the pointer when it was picked a
        // few pixels off.
        const Real dx = static_cast<Real>(x - prevX) / static_cast<Real>(plot.innerW() - 1);
        const Real dy = static_cast<Real>(y - prevY) / static_cast<Real>(plot.innerH() - 1);
        // Moves on even if the curve refuses the step, so refused movement is not made up for
        // later.
        prevX = x;
        prevY = y;
        if (_selection.empty()) continue;
        const std::set<std::uint32_t> ids = hit.kind == HitKind::VERTEX ? _selection : std::set<std::uint32_t>{hit.id};
        bool applied = false;
        for (std::uint32_t id : ids) {
            // Two edits: the curve may refuse one and take the other.
            if (horizontalStep(hit, id, dx)) applied = true;
            if (verticalStep(hit, id, dy)) applied = true;
        }
        if (applied) Redraw();
    }
}

bool CurveGui::horizontalStep(const Hit& hit, std::uint32_t id, double dx) {
    const CVert* found = _curve->getCvById(id);
    if (!found || !(std::fabs(dx) > 1e-8)) return false;
    // Changes a copy; the curve itself changes only if setCv accepts the whole vertex.
    CVert v = *found;
    const bool mirrored = v.interpolation == sy::INTERPOLATION_MIRRORED;
    if (hit.kind == HitKind::LEFT_HANDLE) {
        v.leftX += dx;
        if (mirrored) mirrorRight(v);
    } else if (hit.kind == HitKind::RIGHT_HANDLE) {
        v.rightX += dx;
        if (mirrored) mirrorLeft(v);
    } else {
        // The handles travel with the vertex, keeping their offsets from it.
        v.x += dx;
        v.leftX += dx;
        v.rightX += dx;
    }
    return _curve->setCv(v, false);
}

// Looks the vertex up again by its id: the horizontal step may have re-sorted the curve.
bool CurveGui::verticalStep(const Hit& hit, std::uint32_t id, double dy) {
    const CVert* found = _curve->getCvById(id);
    // A range without height gives mouse moves no value.
    if (!found || !(std::fabs(dy) > 1e-8) || !(_curve->getMax() - _curve->getMin() != 0.0)) return false;
    CVert v = *found;
    const bool mirrored = v.interpolation == sy::INTERPOLATION_MIRRORED;
    const double base = hit.kind == HitKind::LEFT_HANDLE ? v.leftY : hit.kind == HitKind::RIGHT_HANDLE ? v.rightY : v.y;
    // Pixel rows grow downwards, hence minimum less maximum. With a range of 0 to 2 and dy = 0.25,
    // a base of 1.5 becomes 1.5 - 2 * 0.25 = 1.0. The resulting height is clamped, not the step.
    const double value = CurveClampY(*_curve, base + (_curve->getMin() - _curve->getMax()) * dy);
    if (hit.kind == HitKind::LEFT_HANDLE) {
        v.leftY = value;
        if (mirrored) mirrorRight(v);
    } else if (hit.kind == HitKind::RIGHT_HANDLE) {
        v.rightY = value;
        if (mirrored) mirrorLeft(v);
    } else {
        // The distance left after clamping. If 0.9 should go to 1.2 but is held at 1.0, the
        // handles also move by 0.1 and keep their offsets.
        const double d = value - v.y;
        v.y += d;
        v.leftY += d;
        v.rightY += d;
    }
    return _curve->setCv(v, false);
}

bool CurveGui::shiftHeld() {
    BaseContainer state;
    return GetInputState(BFM_INPUT_KEYBOARD, KEY_SHIFT, state) && state.GetLong(BFM_INPUT_VALUE) != 0;
}

void CurveGui::notifyChange() {
    BaseContainer msg(BFM_ACTION);
    // Sent under the area's gadget id, by which the dialog's Command recognises it, refreshes its
    // fields and tells the host.
    msg.SetLong(BFM_ACTION_ID, GetId());
    msg.SetBool(BFM_ACTION_VALCHG, true);
    SendParentMessage(msg);
}
