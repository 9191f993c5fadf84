/*
 * Chooses a builder call by comparing the primitive's type name exactly. createPrimitive first
 * derives the name, the scale s, the placement t and the segment counts; the first matching type
 * then returns its call's result. A Leaf component changes the handling of areas, squares and
 * triangles only. The profile shapes an area, or a tube when applyProfil3D is set.
 */
#include "core/scene/primitiveTranslation.h"

#include <cmath>
#include <vector>

#include "core/foundation/message.h"
#include "core/foundation/splineData.h"
#include "core/scene/legacyConversion.h"

namespace sy {

namespace {

constexpr int PLANE_PLUS_Z = 4;
constexpr int PLANE_MINUS_Y = 3;

mt::Matrix shiftZ(double z) {
    mt::Matrix t;
    t[14] = z;
    return t;
}

// A leaf's area is half as wide as its scale says, lying in the plane of its x and z scale.
mt::Matrix leafAreaScale(const mt::Vector& scale) {
    // An area spline without a 3D profile lies in the xy plane, so y takes scale.z: a scale of (2,
    // 3, 4) gives the factors 1, 4 and 3.
    mt::Matrix a;
    a[0] = 0.5 * scale.x;
    a[5] = scale.z;
    a[10] = scale.y;
    return a;
}

// One open segment from (0.5, 0, 0) to (-0.5, 0, 0), bent by the profile's y read backwards, or
// the profile itself; then scaled by s.
SplineData areaSpline(const PrimitiveData& primitive, double s) {
    const std::vector<mt::Point>& profile = primitive.profile;
    const unsigned n = static_cast<unsigned>(profile.size());
    SplineData spline;
    if (spline.init(n, 1)) {
        spline.setSegment(0, n, false);
        for (unsigned i = 0; i < n; ++i) {
            // A single point has no length to spread over: it sits at the start.
            const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
            // Three profile points give x = 0.5, 0 and -0.5, with y taken from points 2, 1 and 0.
            // applyProfil wins when both flags are set; with neither, the line stays straight but
            // has one point per profile entry. A 3D profile keeps its own coordinates, yet t still
            // advances evenly by index.
            mt::Point point{0.5 - t, 0.0, 0.0};
            if (primitive.applyProfil) {
                point.y = profile[n - 1 - i].y;
            } else if (primitive.applyProfil3D) {
                point = profile[i];
            }
            spline.setLinearPoint(i, t, point);
        }
    }
    spline.finish();
    SplineData scaled(spline);
    mt::Matrix d;
    d[0] = d[5] = d[10] = s;
    scaled.transform(d);
    return scaled;
}

}  // namespace

std::string createPrimitive(const ParameterSet& settings, SylLoader& builder, const StructData& record) {
    const PrimitiveData& primitive = record.primitive;
    const std::string& type = primitive.type;
    const std::string name = record.name + "_" + type;
    msg.debug("createPrimitive: " + record.component.type + " : " + type);

    const double s = settings.getFloat(IMPORT_SCALE);
    // Only entry 0 of each transform array takes part in the placement.
    const mt::Matrix t = getTransformation(mt::toVector(primitive.translation[0]), primitive.rotation[0],
                                           primitive.scale[0], s);
    if (type == "Undefined") return std::string();

    const bool leaf = record.component.type == "Leaf";
    // Truncating and flooring differ only for negative fractions, which the record allows: -1.5
    // goes to -1 or to -2.
    const int truncated = sceneCount(primitive.resolution, COUNT_TRUNCATE);
    const int floored = sceneCount(primitive.resolution, COUNT_FLOOR);
    if (type == "Attractor") {
        return builder.createAttractorPrim(name, t, settings.getFloat(IMPORT_ATTRACTOR_A),
                                           settings.getFloat(IMPORT_ATTRACTOR_B), settings.getInt(IMPORT_ATTRACTOR_C));
    }
    if (type == "Tube") {
        // A 3D profile replaces the circle, and the record's points count then plays no part. Its
        // coordinates are multiplied by s here, as the circle's radius is below.
        if (primitive.applyProfil3D) {
            std::vector<mt::Point> points;
            points.reserve(primitive.profile.size());
            for (const mt::Point& p : primitive.profile) points.push_back(p * s);
            return builder.createSpline(name, true, t, SPLINE_LINEAR, true, 0, points);
        }
        return builder.createCircle(name, t, s * 0.5, sceneCount(primitive.points, COUNT_TRUNCATE));
    }
    if (type == "Area") {
        const mt::Matrix placement = leaf ? t * leafAreaScale(record.component.scale[0]) : t;
        return builder.createSpline(name, true, placement, SPLINE_LINEAR, 0, areaSpline(primitive, s));
    }
    if (type == "Square") {
        // Leaf planes use the other plane direction and a z shift of half their size: s = 2 shifts
        // by 1.
        if (leaf) return builder.createPlane(name, shiftZ(s * 0.5) * t, PLANE_MINUS_Y, s, floored);
        return builder.createPlane(name, t, PLANE_PLUS_Z, s, floored);
    }
    if (type == "Triangle1" || type == "Triangle2") {
        if (leaf) return builder.createPlane(name, t * shiftZ(s * 0.5), PLANE_MINUS_Y, s, floored);
        return builder.createPlane(name, t, PLANE_PLUS_Z, s, floored);
    }
    if (type == "Circle") return builder.createDisk(name, t, s * 0.5, truncated);
    if (type == "Box") return builder.createBox(name, t * turnAboutZ(mt::PI), s, truncated);
    if (type == "Sphere") return builder.createSphere(name, t * turnAboutZ(mt::HALF_PI), s * 0.5, truncated);
    if (type == "Cylinder") return builder.createCylinder(name, t, s * 0.5, s, truncated);
    if (type == "Cone") {
        // A resolution of 4.6 truncates to 4, so the counts are 9, 4 and, from 2.3 rounded up, 3.
        // The cone call takes the full size before the half size, the reverse of the cylinder
        // call.
        const int segments = sceneCount(static_cast<double>(truncated) + 5.0, COUNT_TRUNCATE);
        return builder.createCone(name, t, s, s * 0.5, segments, truncated,
                                  sceneCount(primitive.resolution * 0.5, COUNT_CEIL));
    }
    return std::string();
}

}  // namespace sy
