#pragma once
// What the stand-in keeps of a user area: its size, its screen origin, the display list of
// its last full redraw and the canvas it was painted into. Border sizes per type are fixed
// (host/README.md) but a test may change them.

#include <vector>

#include "host/values/hostString.h"
#include "host/interface/geUserArea.h"
#include "host/standin/canvas.h"

namespace standin {

struct DrawCall {
    enum class Kind { LINE, RECTANGLE, TEXT, BORDER, BITMAP };
    Kind kind = Kind::LINE;
    LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text's box, a border's rectangle
    Rgb colour;                           // pen or text colour
    LONG colourId = -1;                   // its host colour id, -1 when given as RGB
    LONG backgroundId = -1;               // a text's background id, -1 when given as RGB
    String text;  // a bitmap's file
    LONG borderType = 0;
    LONG sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // the part of a bitmap drawn
};

// The colour a drawn bitmap's rectangle is filled with.
const Rgb BITMAP_STANDIN_GREY = {128, 128, 128};

class AreaRecord {
public:
    GeDialog* dialog = nullptr;  // the dialog it is attached to, lent
    LONG id = 0;
    LONG width = 0, height = 0;
    bool sized = false;  // set by setAreaSize: attaching keeps the size
    LONG originX = 0, originY = 0;
    std::vector<DrawCall> drawList;  // of the last full redraw
    Canvas canvas;
    long redraws = 0;  // full redraws, asked by the plug-in or the host
    long offScreenCalls = 0;
    std::vector<BaseContainer> parentMessages;

    // Drawing state.
    Rgb pen;
    LONG penId = -1;
    Rgb textColour;
    LONG textColourId = -1;
    Rgb textBackground;
    LONG textBackgroundId = COLOR_TRANS;
};

// The area's size from now on (attaching to a gadget no longer changes it).
void setAreaSize(GeUserArea& area, LONG width, LONG height);
// Where the area's top left sits on the screen.
void setAreaOrigin(GeUserArea& area, LONG x, LONG y);
// As the host asks: clears the display list and draws the whole area.
void redraw(GeUserArea& area);
// The sizes GetBorderSize answers for a type, until the next reset.
void setBorderSize(LONG type, LONG l, LONG t, LONG r, LONG b);
// Fixed-width text: each character a cell this wide, lines this high.
constexpr LONG TEXT_CELL_WIDTH = 6;
constexpr LONG TEXT_HEIGHT = 10;

}  // namespace standin
