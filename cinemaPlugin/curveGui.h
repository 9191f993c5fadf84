#pragma once
// CurveGui: the curve editor's user area. It draws the curve of the dialog's working copy
// (lent; nothing is drawn or edited while there is none) with its vertices, the handles of the
// selected ones and, while a vertex is dragged, its coordinates; and it edits the curve with
// the mouse: picking, dragging, adding vertices and two context menus. Edits go through the
// curve's own operations, which refuse what would break it; when an edit ends the area tells
// its dialog with an action message.

#include <cstdint>
#include <set>

#include "cinemaPlugin/curveGuiPlot.h"
#include "core/foundation/curveParam.h"
#include "host/interface/geUserArea.h"

class CurveGui : public GeUserArea {
public:
    // The border drawn around the area, whose sizes frame the plot.
    static constexpr LONG bordertype_ = BORDER_IN;
    // Pick distance in pixels, in x and in y.
    static constexpr LONG pick_rect_size_ = 5;
    // Half the size of a vertex marker; handle markers are one pixel smaller.
    static constexpr LONG draw_rect_size_ = 2;

    void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg) override;
    Bool InputEvent(const BaseContainer& msg) override;

    void setCurve(sy::CurveParam* curve) { _curve = curve; }
    sy::CurveParam* curve() const { return _curve; }
    void setExpressionActive(int on) { _exprActive = on; }
    void setTristate(int on) { _tristate = on; }
    void setUnit(int unit) { _unit = unit; }
    int unit() const { return _unit; }
    // Ids of the selected vertices.
    const std::set<std::uint32_t>& selection() const { return _selection; }
    // Set while a vertex (not a handle) is dragged; the label shows labelVertexId's coordinates.
    int labelShown() const { return _labelShown; }
    std::uint32_t labelVertexId() const { return _labelVertexId; }

private:
    enum class HitKind { NONE, LEFT_HANDLE, RIGHT_HANDLE, VERTEX };
    struct Hit {
        HitKind kind = HitKind::NONE;
        std::uint32_t id = 0;
    };

    // Drawing stages.
    void drawPlot(const CurveGuiPlot& plot, bool enabled);
    void drawZeroLine(const CurveGuiPlot& plot, bool enabled);
    void drawVertices(const CurveGuiPlot& plot, bool enabled);
    void drawLabel(const CurveGuiPlot& plot, const sy::CurveParam::CVert& v, LONG px, LONG py);
    // A filled rectangle clipped to the plot's inner rectangle.
    void drawClipped(const CurveGuiPlot& plot, LONG x1, LONG y1, LONG x2, LONG y2);

    // Mouse editing stages.
    Bool leftPress(const BaseContainer& msg, const CurveGuiPlot& plot, LONG mx, LONG my);
    Bool rightPress(const BaseContainer& msg, const CurveGuiPlot& plot, LONG mx, LONG my);
    Hit hitTest(const CurveGuiPlot& plot, LONG mx, LONG my, bool handles) const;
    Bool drag(const Hit& hit, LONG mx, LONG my);
    bool horizontalStep(const Hit& hit, std::uint32_t id, double dx);
    bool verticalStep(const Hit& hit, std::uint32_t id, double dy);
    bool shiftHeld();
    void notifyChange();

    sy::CurveParam* _curve = nullptr;  // lent by the dialog
    int _exprActive = 0;
    int _tristate = 0;
    int _unit = 0;
    int _labelShown = 0;
    std::set<std::uint32_t> _selection;
    std::uint32_t _labelVertexId = 0;
};
