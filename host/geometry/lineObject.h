#pragma once
// LineObject (OBJECT_LINE): the evaluated poly-line of a spline. Its points live in the
// TAG_POINT tag, its segments in a TAG_SEGMENT tag (one Segment each) and the per-point
// parameters in a TAG_LINE tag (one LineData each). Either of the last two may be missing,
// and nothing makes their counts agree with the points: readers check.

#include "host/geometry/polygonObject.h"

// One segment of a line object: its number of points and whether it is closed (non-zero).
struct Segment {
    LONG cnt = 0;
    LONG closed = 0;
};

// One point's line data: t is the point's parameter along its segment; s is not read by the
// plug-in (the stand-in writes the distance from the segment's first point).
struct LineData {
    Real s = 0.0f;
    Real t = 0.0f;
};

class LineObject : public PointObject {
public:
    // A line object of pcnt zeroed points, scnt zeroed segment records and pcnt zeroed line
    // data records; null when the allocation fails or a count is negative.
    static LineObject* Alloc(LONG pcnt, LONG scnt);
    static void Free(LineObject*& op);

    // The segment records (from the TAG_SEGMENT tag), lent; null without.
    LONG GetSegmentCount() const;
    const Segment* GetSegmentR() const;
    Segment* GetSegmentW();

    static LineObject* standinAlloc(LONG pcnt, LONG scnt);

protected:
    LineObject() : PointObject(OBJECT_LINE) {}
    BaseObject* cloneSelf() const override;
};

namespace standin {
// The segment records of a line or spline object (its TAG_SEGMENT tag), lent; null without.
LONG segmentCount(const BaseObject& op);
const Segment* segmentsR(const BaseObject& op);
Segment* segmentsW(BaseObject& op);
}  // namespace standin

// obj as a line object, or null when it is none.
LineObject* ToLine(BaseObject* obj);
