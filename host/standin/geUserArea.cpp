/*
 * Answers border sizes and drives full redraws of a user area against its AreaRecord. Sizes come
 * from the test's overrides first, then from fixed values by type. redraw fits the canvas to the
 * recorded size and resets the pen before it calls DrawMsg.
 */
#include "host/standin/geUserArea.h"

#include <map>

#include "host/standin/standin.h"

namespace {

struct Sizes {
    LONG l, t, r, b;
};

// The host's border sizes by type; a test may change them until the reset.
std::map<LONG, Sizes> overrides;

const standin::ResetHook hook([] { overrides.clear(); });

Sizes sizesOf(LONG type) {
    const auto it = overrides.find(type);
    if (it != overrides.end()) return it->second;
    switch (type) {
        case BORDER_IN:
            return {2, 2, 2, 2};
        case BORDER_THIN:
            return {1, 1, 1, 1};
        default:
            return {0, 0, 0, 0};
    }
}

}  // namespace

void GeUserArea::GetBorderSize(LONG type, LONG* l, LONG* t, LONG* r, LONG* b) const {
    const Sizes s = sizesOf(type);
    // A caller may pass null for a side it does not need.
    if (l) *l = s.l;
    if (t) *t = s.t;
    if (r) *r = s.r;
    if (b) *b = s.b;
}

namespace standin {

AreaRecord& areaRecord(const GeUserArea& area) { return *area._record; }

void setAreaSize(GeUserArea& area, LONG width, LONG height) {
    AreaRecord& r = areaRecord(area);
    r.width = width > 0 ? width : 0;
    r.height = height > 0 ? height : 0;
    r.sized = true;
}

void setAreaOrigin(GeUserArea& area, LONG x, LONG y) {
    AreaRecord& r = areaRecord(area);
    r.originX = x;
    r.originY = y;
}

void redraw(GeUserArea& area) {
    AreaRecord& r = areaRecord(area);
    ++r.redraws;
    r.drawList.clear();
    // Resizing clears to black; at an unchanged size the old pixels stay until painted over.
    if (r.canvas.width() != r.width || r.canvas.height() != r.height) r.canvas.resize(r.width, r.height);
    r.pen = Rgb();
    r.penId = -1;
    // The corners are inclusive: a width of 100 gives 0 to 99.
    area.DrawMsg(0, 0, r.width - 1, r.height - 1, BaseContainer());
}

void setBorderSize(LONG type, LONG l, LONG t, LONG r, LONG b) { overrides[type] = {l, t, r, b}; }

}  // namespace standin
