#pragma once
// Parameter ids of the primitive solids (block 10000 to 10600) and the attractor markers.

namespace sy {

enum SolidId : long {
    SOLID_SEGMENTS_U = 10000,   // int: around the axis (along x for the plane)
    SOLID_SEGMENTS_V = 10001,   // int: bottom to top (along y for the plane)
    SOLID_SEGMENTS_CAP = 10002, // int: written, never read
    BOX_SEGMENTS = 10003,       // int: along each edge of every face
    SPHERE_RADIUS = 10100,
    CONE_RADIUS = 10200,
    CONE_HEIGHT = 10201,
    CYLINDER_RADIUS = 10300,
    CYLINDER_HEIGHT = 10301,
    PLANE_SIZE = 10400,
    PLANE_ORIENTATION = 10401,  // int: 2 and 3 turn the plane about x
    DISK_RADIUS = 10500,
    BOX_SIZE = 10600,           // vector: edge lengths
    ATTRACTOR_VALUE = 5000,     // double, written by the scene builder
    ATTRACTOR_VALUE2 = 5001,    // double
    ATTRACTOR_KIND = 5002,      // int
};

// Segment counts come from scene files: far beyond any real primitive, a count is capped so a
// single value cannot ask for an unbounded patch.
constexpr int SOLID_SEGMENTS_LIMIT = 1024;

}  // namespace sy
