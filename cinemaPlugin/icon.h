#pragma once
// Icon: a small user area that shows one image stretched over its whole rectangle, or a red
// rectangle when it has none. It owns its bitmap.

#include "host/interface/geUserArea.h"
#include "host/values/filename.h"

class BaseBitmap;

class Icon : public GeUserArea {
public:
    // Without an image.
    Icon();
    // With the image of file; when it cannot be loaded, a console line names the file and the
    // host's result, and the icon has no image.
    explicit Icon(const Filename& file);
    ~Icon() override;

    // 16 x 16; true.
    Bool GetMinSize(LONG& w, LONG& h) override;
    // Both draw the whole area: the image, or the red rectangle.
    void Draw(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg) override;

    // Whether an image was loaded.
    bool hasImage() const { return _bitmap != nullptr; }

private:
    void paint();

    BaseBitmap* _bitmap = nullptr;  // owned; null unless an image loaded
};
