/*
 * Carries out a user area's drawing calls twice: as entries in a display list and as pixels on a
 * canvas, both in its AreaRecord. Pen and text colours are state in that record, so they must be
 * set before the calls that use them and last until changed. The record also holds the dialog and
 * gadget id that GeDialog::AttachUserArea fills in, through which the area learns whether it is
 * enabled and sends messages.
 */
#include "host/interface/geUserArea.h"

#include <string>

#include "host/interface/baseBitmap.h"
#include "host/interface/geDialog.h"
#include "host/standin/hostString.h"
#include "host/standin/inputScript.h"
#include "host/standin/geUserArea.h"

namespace {

using standin::DrawCall;

// Characters of UTF-8 text: bytes that do not continue a sequence.
LONG characters(const String& text) {
    LONG n = 0;
    // The two top bits 10 mark a continuation byte: "é" is C3 A9, of which only C3 counts, giving
    // 1.
    for (unsigned char c : standin::text(text))
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

DrawCall call(DrawCall::Kind kind, LONG x1, LONG y1, LONG x2, LONG y2) {
    DrawCall c;
    c.kind = kind;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

// A call drawn with the current pen.
DrawCall penCall(const standin::AreaRecord& r, DrawCall::Kind kind, LONG x1, LONG y1, LONG x2, LONG y2) {
    DrawCall c = call(kind, x1, y1, x2, y2);
    // The colour is copied into the call, so a later DrawSetPen does not alter what is already in
    // the list.
    c.colour = r.pen;
    c.colourId = r.penId;
    return c;
}

}  // namespace

GeUserArea::GeUserArea() : _record(new standin::AreaRecord) {}

GeUserArea::~GeUserArea() = default;

Bool GeUserArea::GetMinSize(LONG&, LONG&) { return false; }

void GeUserArea::Draw(LONG, LONG, LONG, LONG) {}

void GeUserArea::DrawMsg(LONG, LONG, LONG, LONG, const BaseContainer&) {}

Bool GeUserArea::InputEvent(const BaseContainer&) { return false; }

LONG GeUserArea::GetId() const { return _record->id; }

LONG GeUserArea::GetWidth() const { return _record->width; }

LONG GeUserArea::GetHeight() const { return _record->height; }

// The dialog is asked by gadget id, so an attached area whose gadget is no longer in the tree
// counts as disabled.
Bool GeUserArea::IsEnabled() const { return !_record->dialog || _record->dialog->IsEnabled(_record->id); }

void GeUserArea::Redraw() { standin::redraw(*this); }

Bool GeUserArea::OffScreenOn() {
    ++_record->offScreenCalls;
    return true;
}

void GeUserArea::DrawSetPen(const Vector& colour) {
    _record->pen = standin::toRgb(colour);
    // -1 marks a colour given directly, with no palette id behind it.
    _record->penId = -1;
}

void GeUserArea::DrawSetPen(LONG colourId) {
    _record->pen = standin::paletteColour(colourId);
    _record->penId = colourId;
}

void GeUserArea::DrawLine(LONG x1, LONG y1, LONG x2, LONG y2) {
    _record->drawList.push_back(penCall(*_record, DrawCall::Kind::LINE, x1, y1, x2, y2));
    _record->canvas.line(x1, y1, x2, y2, _record->pen);
}

void GeUserArea::DrawRectangle(LONG x1, LONG y1, LONG x2, LONG y2) {
    _record->drawList.push_back(penCall(*_record, DrawCall::Kind::RECTANGLE, x1, y1, x2, y2));
    _record->canvas.rectangle(x1, y1, x2, y2, _record->pen);
}

void GeUserArea::DrawSetTextCol(LONG fg, LONG bg) {
    _record->textColour = standin::paletteColour(fg);
    _record->textColourId = fg;
    _record->textBackground = standin::paletteColour(bg);
    _record->textBackgroundId = bg;
}

void GeUserArea::DrawSetTextCol(const Vector& fg, LONG bg) {
    // Sets the background and a provisional text colour; the two lines after it must follow, as
    // they replace that colour and its id.
    DrawSetTextCol(COLOR_TEXT, bg);
    _record->textColour = standin::toRgb(fg);
    _record->textColourId = -1;
}

void GeUserArea::DrawText(const String& text, LONG x, LONG y) {
    const LONG w = DrawGetTextWidth(text), h = DrawGetFontHeight();
    // Corners are inclusive, hence the - 1: a text 12 wide at x = 10 ends at 21. An empty text has
    // width 0 and is still recorded, but paints nothing.
    DrawCall c = call(DrawCall::Kind::TEXT, x, y, x + w - 1, y + h - 1);
    c.colour = _record->textColour;
    c.colourId = _record->textColourId;
    c.backgroundId = _record->textBackgroundId;
    c.text = text;
    _record->drawList.push_back(c);
    standin::Canvas& canvas = _record->canvas;
    if (w > 0 && _record->textBackgroundId != COLOR_TRANS) canvas.rectangle(x, y, x + w - 1, y + h - 1, _record->textBackground);
    // Each character a box inside its cell, blanks left open, so the text's extent shows.
    LONG cell = 0;
    const std::string bytes = standin::text(text);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Continuation bytes take no cell, which keeps the boxes in step with the width
        // characters() gives.
        if ((b & 0xC0) == 0x80) continue;
        if (b != ' ') {
            const LONG left = x + cell * standin::TEXT_CELL_WIDTH;
            // Relative to the cell, the box leaves the last column and the top and bottom rows
            // free, so neighbouring characters stay apart.
            canvas.rectangle(left, y + 1, left + standin::TEXT_CELL_WIDTH - 2, y + h - 2, c.colour);
        }
        ++cell;
    }
}

LONG GeUserArea::DrawGetFontHeight() const { return standin::TEXT_HEIGHT; }

LONG GeUserArea::DrawGetTextWidth(const String& text) const { return characters(text) * standin::TEXT_CELL_WIDTH; }

void GeUserArea::DrawBitmap(BaseBitmap* bmp, LONG wx, LONG wy, LONG ww, LONG wh, LONG x, LONG y, LONG w, LONG h,
                            LONG /*mode*/) {
    if (!bmp) return;
    DrawCall c = call(DrawCall::Kind::BITMAP, wx, wy, wx + ww - 1, wy + wh - 1);
    // The list entry identifies the bitmap by its file; the source rectangle is recorded too but
    // has no effect on the canvas.
    c.text = bmp->standinFile().GetString();
    c.sourceX = x;
    c.sourceY = y;
    c.sourceW = w;
    c.sourceH = h;
    c.colour = standin::BITMAP_STANDIN_GREY;
    _record->drawList.push_back(c);
    // An empty target is recorded but not painted, since its inclusive corners would be reversed:
    // wx = 10 with ww = 0 gives x2 = 9.
    if (ww > 0 && wh > 0) _record->canvas.rectangle(c.x1, c.y1, c.x2, c.y2, c.colour);
}

void GeUserArea::DrawBorder(LONG type, LONG x1, LONG y1, LONG x2, LONG y2) {
    DrawCall c = call(DrawCall::Kind::BORDER, x1, y1, x2, y2);
    c.borderType = type;
    // Recorded before the type is checked, so a border that paints nothing, such as BORDER_NONE,
    // is listed as well.
    _record->drawList.push_back(c);
    LONG l = 0, t = 0, r = 0, b = 0;
    GetBorderSize(type, &l, &t, &r, &b);
    // Sunken: dark above and left, light below and right; thin: black all round.
    const bool sunken = type == BORDER_IN;
    if (!sunken && type != BORDER_THIN) return;
    const standin::Rgb black{0, 0, 0};
    standin::Canvas& canvas = _record->canvas;
    // Bottom and right go first so that top and left win the shared corners: in a sunken border
    // the pixel (x1, y2) is painted white here and grey by the last loop.
    for (LONG i = 0; i < b; ++i) canvas.line(x1, y2 - i, x2, y2 - i, sunken ? standin::Rgb{255, 255, 255} : black);
    for (LONG i = 0; i < r; ++i) canvas.line(x2 - i, y1, x2 - i, y2, sunken ? standin::Rgb{255, 255, 255} : black);
    for (LONG i = 0; i < t; ++i) canvas.line(x1, y1 + i, x2, y1 + i, sunken ? standin::Rgb{128, 128, 128} : black);
    for (LONG i = 0; i < l; ++i) canvas.line(x1 + i, y1, x1 + i, y2, sunken ? standin::Rgb{128, 128, 128} : black);
}

void GeUserArea::Global2Local(LONG* x, LONG* y) const {
    // Converts in place, and either pointer may be null. With originX 100, a screen x of 130
    // becomes 30.
    if (x) *x -= _record->originX;
    if (y) *y -= _record->originY;
}

Bool GeUserArea::SendParentMessage(const BaseContainer& msg) {
    _record->parentMessages.push_back(msg);
    if (!_record->dialog) return false;
    BaseContainer result;
    // Runs at once, inside this call. The answer and result are dropped, so true means delivered,
    // not handled.
    _record->dialog->Message(msg, result);
    return true;
}
