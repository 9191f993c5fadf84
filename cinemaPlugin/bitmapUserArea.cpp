/*
 * Loads an image into a bitmap it owns and stretches it over the rectangle the host asks to have
 * drawn. DrawMsg relies on SetBitmap leaving no bitmap after a failure.
 */
#include "cinemaPlugin/bitmapUserArea.h"

#include "host/interface/baseBitmap.h"
#include "host/interface/console.h"

namespace {

// Must differ from IMAGERESULT_OK, or a failed allocation would pass for a loaded image.
const LONG IMAGE_NOT_MADE = 0;  // reported when no bitmap could be allocated

String separated(LONG a, LONG b) { return LongToString(a) + String(", ") + LongToString(b); }

}  // namespace

BitmapUserArea::~BitmapUserArea() { BaseBitmap::Free(_bitmap); }

Bool BitmapUserArea::SetBitmap(const Filename& file) {
    // The old image goes before the new one is tried, so a failed load does not bring it back.
    BaseBitmap::Free(_bitmap);
    _bitmap = BaseBitmap::Alloc();
    const LONG result = _bitmap ? _bitmap->Init(file, -1) : IMAGE_NOT_MADE;
    if (result == IMAGERESULT_OK) return true;
    BaseBitmap::Free(_bitmap);
    GePrint(String("Sylvo About Image Loading Failed (") + LongToString(result) + String(", ") + file.GetString() +
            String(")"));
    return false;
}

void BitmapUserArea::DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& /*msg*/) {
    if (!_bitmap) return;
    GePrint(separated(x1, y1) + String(", ") + separated(x2, y2));
    DrawBitmap(_bitmap, x1, y1, x2 - x1, y2 - y1, 0, 0, _bitmap->GetBw(), _bitmap->GetBh(), BMP_NORMAL);
}
