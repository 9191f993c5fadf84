#pragma once
// What the stand-in keeps of a BaseDraw: the pen, every 3D circle with the pen it was drawn
// in, and the object colours it answers (white for an object given none).

#include <map>
#include <vector>

#include "host/interface/baseDraw.h"

namespace standin {

struct DrawnCircle {
    Matrix m;
    Vector pen;
};

struct DrawRecord {
    Vector pen{1.0f, 1.0f, 1.0f};
    std::vector<DrawnCircle> circles;
    std::map<const BaseObject*, Vector> objectColours;
};

// Makes GetObjectColor answer colour for op on this view.
void setObjectColor(BaseDraw& bd, const BaseObject* op, const Vector& colour);

}  // namespace standin
