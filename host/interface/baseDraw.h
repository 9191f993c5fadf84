#pragma once
// BaseDraw: the view an object plug-in draws into from its Draw, and BaseDrawHelp, the host's
// per-object drawing state it passes along untouched. The stand-in draws nothing: it records
// the pen and every 3D circle, which tests read through host/standin/baseDraw.h, and answers
// the object colours tests give it.

#include <memory>

#include "host/values/matrix.h"

class BaseDraw;
class BaseObject;

namespace standin {
struct DrawRecord;
DrawRecord& drawRecord(const BaseDraw& bd);
}  // namespace standin

// Draw passes (the drawpass argument of ObjectData::Draw).
enum : LONG {
    DRAWPASS_OBJECT = 0,
};

class BaseDrawHelp {};

class BaseDraw {
public:
    BaseDraw();
    ~BaseDraw();
    BaseDraw(const BaseDraw&) = delete;
    BaseDraw& operator=(const BaseDraw&) = delete;

    // The colour of what is drawn next.
    void SetPen(const Vector& colour);
    // A circle in world space: centred on m.off, in the plane of m.v1 and m.v2, whose lengths
    // are its radii.
    void Circle3D(const Matrix& m);
    // The colour op is shown in during this draw.
    Vector GetObjectColor(BaseDrawHelp* bh, BaseObject* op);

private:
    friend standin::DrawRecord& standin::drawRecord(const BaseDraw& bd);
    std::unique_ptr<standin::DrawRecord> _record;
};
