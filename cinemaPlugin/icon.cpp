#include "cinemaPlugin/icon.h"

#include "host/interface/baseBitmap.h"
#include "host/interface/console.h"

Icon::Icon() = default;

Icon::Icon(const Filename& file) {
    _bitmap = BaseBitmap::Alloc();
    if (!_bitmap) return;
    const LONG result = _bitmap->Init(file, -1);
    if (result == IMAGERESULT_OK) return;
    GePrint(String("Image Loading Failed (") + file.GetString() + String(", ") + LongToString(result) +
            String(")"));
    // A bitmap that did not load holds no image to draw: the red rectangle shows instead.
    BaseBitmap::Free(_bitmap);
}

Icon::~Icon() { BaseBitmap::Free(_bitmap); }

Bool Icon::GetMinSize(LONG& w, LONG& h) {
    w = 16;
    h = 16;
    return true;
}

void Icon::Draw(LONG /*x1*/, LONG /*y1*/, LONG /*x2*/, LONG /*y2*/) { paint(); }

void Icon::DrawMsg(LONG /*x1*/, LONG /*y1*/, LONG /*x2*/, LONG /*y2*/, const BaseContainer& /*msg*/) { paint(); }

void Icon::paint() {
    if (_bitmap) {
        DrawBitmap(_bitmap, 0, 0, GetWidth(), GetHeight(), 0, 0, _bitmap->GetBw(), _bitmap->GetBh(), BMP_NORMAL);
        return;
    }
    DrawSetPen(Vector(1.0f, 0.0f, 0.0f));
    DrawRectangle(0, 0, GetWidth(), GetHeight());
}
