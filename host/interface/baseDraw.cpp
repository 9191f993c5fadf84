/*
 * Stores drawing calls in a record instead of showing them. SetPen's colour is copied into each
 * later circle, so it must be set before Circle3D.
 */
#include "host/interface/baseDraw.h"

#include "host/standin/baseDraw.h"

BaseDraw::BaseDraw() : _record(new standin::DrawRecord) {}

BaseDraw::~BaseDraw() = default;

void BaseDraw::SetPen(const Vector& colour) { _record->pen = colour; }

void BaseDraw::Circle3D(const Matrix& m) { _record->circles.push_back({m, _record->pen}); }

Vector BaseDraw::GetObjectColor(BaseDrawHelp*, BaseObject* op) {
    // An object without an entry is white.
    const auto it = _record->objectColours.find(op);
    return it != _record->objectColours.end() ? it->second : Vector(1.0f, 1.0f, 1.0f);
}
