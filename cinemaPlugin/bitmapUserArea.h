#pragma once
// BitmapUserArea: a user area that draws one image over its whole rectangle. It owns the
// bitmap it draws.

#include "host/interface/geUserArea.h"
#include "host/values/filename.h"

class BaseBitmap;

class BitmapUserArea : public GeUserArea {
public:
    BitmapUserArea() = default;
    ~BitmapUserArea() override;

    // Replaces the image by the one of file; false, with a console line naming the host's
    // result and the file, when it does not load (then no image is held).
    Bool SetBitmap(const Filename& file);
    // With an image held: prints the rectangle and draws the whole image into it.
    void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg) override;

private:
    BaseBitmap* _bitmap = nullptr;
};
