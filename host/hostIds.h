#pragma once
// Host type, message and flag ids the stand-in knows. The numbers are the ones the plug-in
// code uses; the names are the stand-in's.

#include "host/hostTypes.h"

enum : LONG {
    OBJECT_POLYGON = 5100,
    OBJECT_SWEEP = 5118,  // only read: real 1002 is its growth
    OBJECT_NULL = 5140,

    TAG_POINT = 5600,    // variable tag: one Vector per point
    TAG_POLYGON = 5604,  // variable tag: one CPolygon per polygon
    TAG_PHONG = 5612,
    TAG_UVW = 5671,               // variable tag: one UVWStruct per polygon
    TAG_POLYGONSELECTION = 5673,  // SelectionTag

    MSG_UPDATE = 5,  // points or polygons changed; no data

    DIRTY_MATRIX = 2,
    DIRTY_DATA = 4,

    COPY_NO_HIERARCHY = 4,  // GetClone flag: without children
};
