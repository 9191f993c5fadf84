#pragma once
// GeUserArea: a gadget the plug-in draws itself and that receives the mouse. The stand-in
// records every drawing call in a display list and paints it into an RGB canvas (text as
// boxes of the reported size); input comes from a script. Tests reach both through
// host/standin/geUserArea.h and host/standin/inputScript.h.

#include <memory>

#include "host/values/baseContainer.h"
#include "host/values/vector.h"

class BaseBitmap;
class GeDialog;
class GeUserArea;

namespace standin {
class AreaRecord;
AreaRecord& areaRecord(const GeUserArea& area);
}  // namespace standin

// Host interface colours (palette in host/README.md).
enum : LONG {
    COLOR_TEXT = 998,            // label text
    COLOR_TRANS = 999,           // a text background that leaves the area as it is
    COLOR_BG = 1000,             // background of an area
    COLOR_ZERO_LINE = 1007,      // the zero line of a plot
    COLOR_BG_TRISTATE = 1017,    // background when several values are shown at once
    COLOR_EMBOSS_LIGHT = 1102,   // a disabled drawing's light offset copy
    COLOR_EMBOSS_DARK = 1103,    // a disabled drawing itself
    COLOR_TEXT_DISABLED = 1159,  // text of a disabled gadget
};

// Bitmap drawing modes.
enum : LONG {
    BMP_NORMAL = 0,
};

// Border types (sizes in host/README.md).
enum : LONG {
    BORDER_NONE = 0,
    BORDER_IN = 1,    // sunken, 2 pixels
    BORDER_THIN = 2,  // a line, 1 pixel
};

// Input messages: keys of the container InputEvent and GetInputState carry.
enum : LONG {
    BFM_INPUT_DEVICE = 0x69706476,       // 'ipdv'
    BFM_INPUT_CHANNEL = 0x69706361,      // 'ipca'
    BFM_INPUT_VALUE = 0x69707661,        // 'ipva': non-zero while pressed
    BFM_INPUT_QUALIFIER = 0x69707161,    // 'ipqa': QSHIFT, QCTRL bits
    BFM_INPUT_X = 0x69707678,            // 'ipvx': screen coordinates
    BFM_INPUT_Y = 0x69707679,            // 'ipvy'
    BFM_INPUT_DOUBLECLICK = 0x69706462,  // 'ipdb'

    BFM_INPUT_MOUSE = 0x6d6f7573,     // 'mous'
    BFM_INPUT_KEYBOARD = 0x6b627264,  // 'kbrd'
    BFM_INPUT_MOUSELEFT = 1,
    BFM_INPUT_MOUSERIGHT = 2,
    KEY_SHIFT = 61456,

    QSHIFT = 1,
    QCTRL = 2,
};

class GeUserArea {
public:
    GeUserArea();
    virtual ~GeUserArea();
    GeUserArea(const GeUserArea&) = delete;
    GeUserArea& operator=(const GeUserArea&) = delete;

    // Minimum size; the base asks for none (false).
    virtual Bool GetMinSize(LONG& w, LONG& h);
    // Draws the rectangle (x1, y1)-(x2, y2) outside a drawing message; the base draws nothing.
    // The stand-in's redraws call DrawMsg.
    virtual void Draw(LONG x1, LONG y1, LONG x2, LONG y2);
    // Draws the rectangle (x1, y1)-(x2, y2); the base draws nothing.
    virtual void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg);
    // Input in the area; the base handles none (false).
    virtual Bool InputEvent(const BaseContainer& msg);

    // The gadget id the area is attached to (0 before).
    LONG GetId() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
    // Whether its gadget is enabled (true while not attached).
    Bool IsEnabled() const;
    // Draws the whole area again, at once.
    void Redraw();
    // Draws into an off-screen buffer shown when DrawMsg ends; always true.
    Bool OffScreenOn();
    void GetBorderSize(LONG type, LONG* l, LONG* t, LONG* r, LONG* b) const;

    void DrawSetPen(const Vector& colour);
    void DrawSetPen(LONG colourId);
    // End points included.
    void DrawLine(LONG x1, LONG y1, LONG x2, LONG y2);
    // Filled, corners included.
    void DrawRectangle(LONG x1, LONG y1, LONG x2, LONG y2);
    void DrawSetTextCol(LONG fg, LONG bg);
    void DrawSetTextCol(const Vector& fg, LONG bg);
    // Top left at (x, y), on the background unless that is COLOR_TRANS.
    void DrawText(const String& text, LONG x, LONG y);
    LONG DrawGetFontHeight() const;
    LONG DrawGetTextWidth(const String& text) const;
    void DrawBorder(LONG type, LONG x1, LONG y1, LONG x2, LONG y2);
    // The part (x, y, w, h) of bmp scaled into the area's rectangle (wx, wy, ww, wh); mode is
    // the host's blending (BMP_NORMAL). The stand-in keeps no pixels: it fills the rectangle
    // with BITMAP_STANDIN_GREY. Nothing for a null bitmap.
    void DrawBitmap(BaseBitmap* bmp, LONG wx, LONG wy, LONG ww, LONG wh, LONG x, LONG y, LONG w, LONG h, LONG mode);

    // The state of a device's channel now: for the mouse, res carries BFM_INPUT_VALUE and the
    // position in screen coordinates; for the keyboard with KEY_SHIFT, whether Shift is held.
    // False when the state cannot be read.
    Bool GetInputState(LONG device, LONG channel, BaseContainer& res);
    // Screen coordinates to the area's own.
    void Global2Local(LONG* x, LONG* y) const;
    // To the dialog holding the area (it arrives at its Message); false while not attached.
    Bool SendParentMessage(const BaseContainer& msg);

private:
    friend standin::AreaRecord& standin::areaRecord(const GeUserArea& area);
    std::unique_ptr<standin::AreaRecord> _record;
};
