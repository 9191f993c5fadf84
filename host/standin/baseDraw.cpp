/*
 * Reaches a view's record and sets object colours in it, a later colour replacing an earlier one.
 */
#include "host/standin/baseDraw.h"

namespace standin {

DrawRecord& drawRecord(const BaseDraw& bd) { return *bd._record; }

void setObjectColor(BaseDraw& bd, const BaseObject* op, const Vector& colour) {
    drawRecord(bd).objectColours[op] = colour;
}

}  // namespace standin
