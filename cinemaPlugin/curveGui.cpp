/*
 * Paints the curve editor in layers from back to front: background, curve, zero line, expression
 * mark, vertices with handles and label, then the border. DrawMsg works out one plot geometry per
 * paint from the area and the curve and hands it to each stage, so a value lands on the same pixel
 * in all of them. The stages read the selection, label state and display flags, which mouse
 * editing and the dialog set.
 */
#include "cinemaPlugin/curveGui.h"

#include <algorithm>
#include <cmath>

#include "cinemaPlugin/hostEntry.h"
#include "core/foundation/mathTypes.h"

namespace {

const Vector PLOT_GREY(0.5f, 0.5f, 0.5f);
const Vector BLACK(0.0f, 0.0f, 0.0f);
const Vector ORANGE(1.0f, 0.4f, 0.0f);
const Vector RED(1.0f, 0.0f, 0.0f);

bool isSelected(const std::set<std::uint32_t>& selection, std::uint32_t id) { return selection.count(id) != 0; }

// The label's y, in the unit the parameter is shown in.
String unitText(double y, int unit) {
    // Converts for display only; the curve keeps its own value. A y of 0.5 is shown as 50 in unit
    // 1, and pi / 2, held in radians, as 90 in unit 2.
    switch (unit) {
        case 1:
            return RealToString(static_cast<Real>(y * 100.0)) + String(" %");
        case 2:
            return RealToString(static_cast<Real>(y * 180.0 / mt::PI)) + String(" ") + CurveGuiDegreeSign();
        case 3:
            return RealToString(static_cast<Real>(y)) + String(" m");
        default:
            return RealToString(static_cast<Real>(y));
    }
}

}  // namespace

void CurveGui::DrawMsg(LONG, LONG, LONG, LONG, const BaseContainer&) {
    withoutExceptions("the curve editor", [&] {
        if (!_curve) return;
        OffScreenOn();
        const CurveGuiPlot plot = CurveGuiPlot::of(*this, bordertype_, *_curve);
        const bool enabled = IsEnabled();
        DrawSetPen(_tristate ? COLOR_BG_TRISTATE : COLOR_BG);
        // The far corner is inclusive, hence the minus one: an area 280 pixels wide is filled from
        // 0 to 279.
        DrawRectangle(0, 0, plot.width - 1, plot.height - 1);
        // Several different curves, or no room to plot: only the frame.
        if (!_tristate && plot.hasInnerArea()) {
            // The enabled curve is a filled region, so it has to come before the zero line, which
            // it would otherwise paint over.
            drawPlot(plot, enabled);
            drawZeroLine(plot, enabled);
            if (_exprActive) {
                if (enabled)
                    DrawSetTextCol(RED, COLOR_TRANS);
                else
                    DrawSetTextCol(COLOR_TEXT_DISABLED, COLOR_TRANS);
                DrawText(String("f(x)"), 3, 3);
            }
            drawVertices(plot, enabled);
        }
        // Drawn last and in every state, so the frame covers whatever reached the edge, such as
        // handle lines, which are not clipped to the plot.
        DrawBorder(bordertype_, 0, 0, plot.width - 1, plot.height - 1);
    });
}

// The curve without its expression, one value per pixel column. Enabled, the region under it
// is filled; disabled, it is an embossed line: dark, then light one pixel right and down.
void CurveGui::drawPlot(const CurveGuiPlot& plot, bool enabled) {
    const int passes = enabled ? 1 : 2;
    const LONG innerW = plot.innerW();
    for (int pass = 0; pass < passes; ++pass) {
        if (enabled)
            DrawSetPen(PLOT_GREY);
        else
            DrawSetPen(pass == 0 ? COLOR_EMBOSS_DARK : COLOR_EMBOSS_LIGHT);
        LONG previous = 0;
        // Starts one column left of the plot just to give previous a value, so the first visible
        // segment has a true left end. With l = 2 and innerW = 100, column 1 gives u = -0.01 and
        // draws nothing, column 2 gives 0 and column 52 gives 0.5.
        for (LONG px = plot.l - 1; px <= plot.width - plot.r - 1; ++px) {
            const Real u = static_cast<Real>(px - plot.l) / static_cast<Real>(innerW);
            const LONG py = plot.pixelY(_curve->evaluateCurve(u));
            if (px >= plot.l) {
                // Enabled, each column is a vertical line from the plot's bottom to the curve.
                // Disabled, it is a segment from the column before; the second pass draws the same
                // segment with both ends moved by (1, 1).
                if (enabled)
                    DrawLine(px, plot.height - plot.b, px, py);
                else if (pass == 0)
                    DrawLine(px - 1, previous, px, py);
                else
                    DrawLine(px, previous + 1, px + 1, py + 1);
            }
            previous = py;
        }
    }
}

void CurveGui::drawZeroLine(const CurveGuiPlot& plot, bool enabled) {
    const LONG y0 = plot.pixelY(0.0);
    const LONG innerH = plot.innerH();
    const LONG right = plot.width - plot.r;
    if (enabled) {
        // The zero line is left out when value 0 falls on row 0 or outside the inner height: with
        // innerH = 40, rows 1 to 39 are drawn.
        if (y0 > 0 && y0 < innerH) {
            DrawSetPen(COLOR_ZERO_LINE);
            DrawLine(plot.l, y0, right, y0);
        }
        return;
    }
    if (y0 > 0 && y0 < innerH) {
        DrawSetPen(COLOR_EMBOSS_DARK);
        DrawLine(plot.l, y0, right, y0);
    }
    // The light line lies one row lower and so has its own test. With innerH = 40, y0 = 0 draws
    // the light line alone and y0 = 39 the dark one alone.
    if (y0 >= 0 && y0 + 1 < innerH) {
        DrawSetPen(COLOR_EMBOSS_LIGHT);
        DrawLine(plot.l, y0 + 1, right, y0 + 1);
    }
}

void CurveGui::drawClipped(const CurveGuiPlot& plot, LONG x1, LONG y1, LONG x2, LONG y2) {
    // Intersects the rectangle with the plot, all edges inclusive. If they do not meet, a low edge
    // ends up past its high edge and nothing is drawn: x from -2 to 2 with l = 3 gives left 3,
    // right 2.
    const LONG left = std::max(x1, plot.l), right = std::min(x2, plot.width - plot.r - 1);
    const LONG top = std::max(y1, plot.t), bottom = std::min(y2, plot.height - plot.b - 1);
    if (left <= right && top <= bottom) DrawRectangle(left, top, right, bottom);
}

void CurveGui::drawVertices(const CurveGuiPlot& plot, bool enabled) {
    const LONG s = draw_rect_size_, h = draw_rect_size_ - 1;
    const unsigned int n = _curve->getCvCount();
    // Here i is the place in curve order, not the id. It tells the first vertex, whose left handle
    // is not drawn, from the last, whose right handle is not drawn.
    for (unsigned int i = 0; i < n; ++i) {
        const sy::CurveParam::CVert& v = *_curve->getCv(i);
        const LONG px = plot.pixelX(v.x), py = plot.pixelY(v.y);
        if (!enabled) {
            // A coarse test that skips markers wholly outside the area; drawClipped then does the
            // exact cut.
            if (-s < px && px < plot.width + s - 1 && -s < py && py < plot.height + s - 1) {
                DrawSetPen(COLOR_EMBOSS_LIGHT);
                drawClipped(plot, px - h + 1, py - h + 1, px + h + 1, py + h + 1);
                // The dark square overlaps the light one, which lies one pixel right and down, so
                // just a light edge stays visible at the right and bottom.
                DrawSetPen(COLOR_EMBOSS_DARK);
                drawClipped(plot, px - h, py - h, px + h, py + h);
            }
        } else {
            const bool selected = isSelected(_selection, v.id);
            const LONG lx = plot.pixelX(v.leftX), ly = plot.pixelY(v.leftY);
            const LONG rx = plot.pixelX(v.rightX), ry = plot.pixelY(v.rightY);
            // Handle lines also appear for smooth vertices, but the handle squares below are kept
            // for mirrored and free ones, whose handles can be dragged. The lines come first so
            // that the marker covers their inner ends.
            if (selected && v.interpolation != sy::INTERPOLATION_LINEAR) {
                DrawSetPen(BLACK);
                if (i > 0) DrawLine(px, py, lx, ly);
                if (i + 1 < n) DrawLine(px, py, rx, ry);
            }
            if (-s < px && px < plot.width + s && -s < py && py < plot.height + s) {
                DrawSetPen(selected ? ORANGE : BLACK);
                // A square without its corners.
                drawClipped(plot, px - s + 1, py - s, px + s - 1, py + s);
                // With s = 2 the first call fills 3 by 5 pixels and this one 5 by 3; together they
                // make a 5 by 5 square lacking its four corners.
                drawClipped(plot, px - s, py - s + 1, px + s, py + s - 1);
                if (selected && (v.interpolation == sy::INTERPOLATION_MIRRORED ||
                                 v.interpolation == sy::INTERPOLATION_FREE)) {
                    DrawSetPen(BLACK);
                    if (i > 0) drawClipped(plot, lx - h, ly - h, lx + h, ly + h);
                    if (i + 1 < n) drawClipped(plot, rx - h, ry - h, rx + h, ry + h);
                }
            }
        }
        // Runs inside the loop, so vertices later in the curve may paint over the label.
        if (_labelShown && v.id == _labelVertexId) drawLabel(plot, v, px, py);
    }
}

// "[x | y]" beside the vertex: to its right at its height, above it when it would pass the
// bottom, ending at the vertex when it would pass the right edge.
void CurveGui::drawLabel(const CurveGuiPlot& plot, const sy::CurveParam::CVert& v, LONG px, LONG py) {
    const String text =
        String("[") + RealToString(static_cast<Real>(v.x)) + String(" | ") + unitText(v.y, _unit) + String("]");
    const LONG fontH = DrawGetFontHeight(), textW = DrawGetTextWidth(text);
    LONG x = px + 10, y = py;
    // With innerH = 45, a font height of 12 and py = 40, the text would reach 52, so it moves up
    // to y = 28 and starts at px without the 10 pixel gap.
    if (py + fontH > plot.innerH()) {
        y = py - fontH;
        x = px;
    }
    // Tested after the vertical choice, because that may have changed x; the height chosen there
    // is kept.
    if (x + textW > plot.innerW()) x = px - textW;
    DrawSetTextCol(COLOR_TEXT, COLOR_TRANS);
    DrawText(text, x, y);
}
