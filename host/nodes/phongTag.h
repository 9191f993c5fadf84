#pragma once
// The container of the phong tag (TAG_PHONG), the stand-in's ids. The tag only stores them;
// BaseObject::SetPhong writes them.

#include "host/values/hostTypes.h"

enum : LONG {
    PHONGTAG_PHONG_ANGLELIMIT = 1001,  // bool: smoothing stops at the angle
    PHONGTAG_PHONG_ANGLE = 1002,       // real: the angle, in radians
    PHONGTAG_PHONG_USEEDGES = 1003,    // bool: edge breaks
};
