#pragma once
// Host type, message and flag ids the stand-in knows. The numbers are the ones the plug-in
// code uses; the names are the stand-in's.

#include "host/values/hostTypes.h"

enum : LONG {
    OBJECT_POLYGON = 5100,
    OBJECT_SWEEP = 5118,  // only read: real 1002 is its growth
    OBJECT_NULL = 5140,

    TAG_POINT = 5600,    // variable tag: one Vector per point
    TAG_POLYGON = 5604,  // variable tag: one CPolygon per polygon
    TAG_PHONG = 5612,
    TAG_DISPLAY = 5613,  // a plain tag; its settings are only kept
    TAG_UVW = 5671,               // variable tag: one UVWStruct per polygon
    TAG_POLYGONSELECTION = 5673,  // SelectionTag
    TAG_TEXTURE = 5616,           // TextureTag: a material for the object and those below

    MATERIAL_STANDARD = 5703,  // BaseMaterial

    // Info flags of object plug-ins (GetInfo); built-in objects answer their own.
    OBJECT_INFO_MODIFIER = 1,
    OBJECT_INFO_GENERATOR = 4,
    OBJECT_INFO_INPUT = 8,  // a generator whose children are its inputs
    OBJECT_INFO_SPLINE = 0x80,
    // Info flags of tags.
    TAG_INFO_HIERARCHICAL = 4,   // applies to the objects below too
    TAG_INFO_HIDDEN = 0x10000000,

    // Editor and render modes of objects.
    MODE_ON = 0,
    MODE_OFF = 1,
    MODE_UNDEF = 2,  // not set: the parent's mode shows through

    // GetHierarchyClone flags.
    HIERARCHYCLONE_ASIS = 1,      // live copies; generators among them stay generators
    HIERARCHYCLONE_POLYGONS = 2,  // converted to polygon objects

    MSG_UPDATE = 5,  // points or polygons changed; no data
    MSG_MENUPREPARE = 22,  // the object was just created from the menu; no data

    DIRTY_MATRIX = 2,
    DIRTY_DATA = 4,

    COPY_NO_HIERARCHY = 4,  // GetClone flag: without children
};

// Splines and their line objects.
enum : LONG {
    OBJECT_SPLINE = 5101,  // SplineObject
    OBJECT_LINE = 5137,    // LineObject

    TAG_SEGMENT = 5672,  // variable tag: one Segment per segment of a spline or line object
    TAG_LINE = 5680,     // variable tag: one LineData per point of a line object
    TAG_TANGENT = 5683,  // variable tag: one Tangent per point of a spline (the stand-in's number)
};

// Primitive solids (the stand-in's numbers and parameter ids) and modelling commands.
enum : LONG {
    OBJECT_CUBE = 5159,    // vector PRIM_CUBE_LEN: edge lengths, default (200, 200, 200)
    OBJECT_SPHERE = 5160,  // real PRIM_SPHERE_RAD (100), long PRIM_SPHERE_SUB (24)
    OBJECT_PLANE = 5168,   // reals PRIM_PLANE_WIDTH, PRIM_PLANE_HEIGHT (400); in the x-z plane
    OBJECT_CONE = 5162,    // reals PRIM_CONE_TOP_RADIUS (0), _BOTTOM_RADIUS (100), _HEIGHT (200); along y
    OBJECT_CYLINDER = 5170,    // reals PRIM_CYLINDER_RADIUS (50), _HEIGHT (200); along y, both ends closed
    OBJECT_DISC = 5164,        // reals PRIM_DISC_INNER_RADIUS (0), _OUTER_RADIUS (100); in the x-z plane
    OBJECT_SINGLEPOLY = 5174,  // reals PRIM_SINGLEPOLY_WIDTH, _HEIGHT (400); long _ORIENTATION (2, +y)

    PRIM_CUBE_LEN = 1100,
    PRIM_SPHERE_RAD = 1110,
    PRIM_SPHERE_SUB = 1111,
    PRIM_PLANE_WIDTH = 1120,
    PRIM_PLANE_HEIGHT = 1121,
    PRIM_CONE_TOP_RADIUS = 1130,
    PRIM_CONE_BOTTOM_RADIUS = 1131,
    PRIM_CONE_HEIGHT = 1132,
    PRIM_CONE_HEIGHT_SEGMENTS = 1133,    // long, default 1
    PRIM_CONE_ROTATION_SEGMENTS = 1135,  // long, default 8
    PRIM_DISC_INNER_RADIUS = 1160,
    PRIM_DISC_OUTER_RADIUS = 1161,
    PRIM_DISC_RING_SEGMENTS = 1162,      // long, default 1: rings from the inner to the outer radius
    PRIM_DISC_ROTATION_SEGMENTS = 1163,  // long, default 16
    PRIM_CYLINDER_RADIUS = 1180,
    PRIM_CYLINDER_HEIGHT = 1181,
    PRIM_CYLINDER_HEIGHT_SEGMENTS = 1182,    // long, default 1
    PRIM_CYLINDER_ROTATION_SEGMENTS = 1183,  // long, default 16
    PRIM_SINGLEPOLY_WIDTH = 1270,
    PRIM_SINGLEPOLY_HEIGHT = 1271,
    PRIM_SINGLEPOLY_ORIENTATION = 1300,  // long: the side it faces, 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z

    MCOMMAND_CURRENTSTATETOOBJECT = 245,
};

// The lattice deformer and the instance object (the stand-in's parameter ids where the import
// gives none).
enum : LONG {
    OBJECT_FFD = 5108,       // FfdObject: a point object of its lattice points
    OBJECT_INSTANCE = 5126,  // link INSTANCEOBJECT_LINK: the object it shows

    FFDOBJECT_SIZE = 1000,      // vector: the lattice's edge lengths, default (100, 100, 100)
    FFDOBJECT_SUBX = 1001,      // long: grid points along x, default 3
    FFDOBJECT_SUBY = 1002,      // long: along y
    FFDOBJECT_SUBZ = 1003,      // long: along z
    INSTANCEOBJECT_LINK = 1001,

    MSG_POINTS_CHANGED = 1,  // sent after points were written; no data
};

// Materials, their channels and texture tags.
enum : LONG {
    CHANNEL_COLOR = 0,
    CHANNEL_LUMINANCE = 1,
    CHANNEL_ALPHA = 7,
    CHANNEL_SPECULARCOLOR = 9,
    CHANNEL_COUNT = 13,  // channels 0 to 12 exist

    BASECHANNEL_COLOR_EX = 1000,     // vector
    BASECHANNEL_BRIGHTNESS_EX = 1001,  // real
    BASECHANNEL_TEXTURE = 1002,      // string: the texture file
    BASECHANNEL_INTERPOLATION = 1005,  // long
    BASECHANNEL_MIXMODE = 1006,      // long

    // Alpha settings in a material's own container.
    MATERIAL_ALPHA_SOFT = 1012,
    MATERIAL_ALPHA_PREMULTIPLIED = 1014,
    MATERIAL_ALPHA_IMAGEALPHA = 1027,

    TEXTURETAG_OFFSETX = 1000,
    TEXTURETAG_OFFSETY = 1001,
    TEXTURETAG_LENGTHX = 1002,
    TEXTURETAG_LENGTHY = 1003,
    TEXTURETAG_PROJECTION = 1004,
    TEXTURETAG_SIDE = 1005,
    TEXTURETAG_RESTRICTION = 1006,  // string: the polygon selection it is restricted to
    TEXTURETAG_TILE = 1007,
    TEXTURETAG_SEAMLESS = 1008,
    TEXTURETAG_CONTINUE = 1009,
};
