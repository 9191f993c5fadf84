#pragma once
// The three sides of a polygon mesh: sy::IMesh reads, sy::OMesh writes, sy::EditableMesh does both
// (for deformers that move points in place). Interfaces never own what they are handed.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// Four point indices and a material id; a triangle repeats its third index (d == c).
struct Polygon {
    std::uint32_t a = 0, b = 0, c = 0, d = 0;
    std::int32_t material = -1;  // -1: none
};

// Texture coordinates of one polygon, corner for corner; each corner holds (u, v, w) in x, y, z.
struct TexturePolygon {
    mt::Vector a, b, c, d;
};

class IMesh {
public:
    virtual ~IMesh() = default;
    // A mesh is true as a condition exactly when it has points.
    virtual operator void*() const;
    virtual bool operator!() const;
    virtual unsigned int getPointCount() const = 0;
    virtual unsigned int getPolyCount() const = 0;
    virtual mt::Point getPoint(unsigned int i) const = 0;
    virtual Polygon getPolygon(unsigned int i) const = 0;
    virtual TexturePolygon getTexturePolygon(unsigned int i) const = 0;
    // Per-coordinate extremes of all points; false and both untouched for a mesh without points.
    virtual bool getBound(mt::Point& min, mt::Point& max) const;
};

class OMesh {
public:
    virtual ~OMesh() = default;
    // Room for addPoints more points and addPolys more polygons (with texture polygons); reports
    // the first new index of each. False when the mesh cannot grow.
    virtual bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                         unsigned int& firstPoly) = 0;
    virtual bool finish() = 0;
    // Store at an existing index.
    virtual bool setPoint(unsigned int i, const mt::Point& p) = 0;
    virtual bool setPolygon(unsigned int i, const Polygon& polygon) = 0;
    virtual bool setTexturePolygon(unsigned int i, const TexturePolygon& uvw) = 0;
    virtual bool setSelection(const std::string& name, const std::set<int>& polygons) = 0;
    // Bulk forms for writers of whole grid rows: count points from index first, and count
    // polygons with their texture polygons from index first. They store what as many setPoint,
    // or setPolygon and setTexturePolygon calls in turn, would (the defaults make those calls);
    // a mesh may store a run that fits at once. False when any element was refused.
    virtual bool setPoints(unsigned int first, const mt::Point* points, unsigned int count);
    virtual bool setPolygons(unsigned int first, const Polygon* polygons, const TexturePolygon* uvws,
                             unsigned int count);
    // For writers that hold all the new points of a primitive as one list. takesPoints: whether
    // enlargeTaking would take the list's storage over instead of copying it (the default: never),
    // so that preparing the list in place pays. enlargeTaking stores what enlarge(points.size(),
    // addPolys, ...) followed by setPoints of the whole list from firstPoint would (the default
    // makes those calls) and leaves points empty. False when the mesh cannot grow (the mesh and
    // points are then unchanged) or refused a point.
    virtual bool takesPoints() const;
    virtual bool enlargeTaking(std::vector<mt::Point>& points, unsigned int addPolys, unsigned int& firstPoint,
                               unsigned int& firstPoly);

    // Appends the whole source, its points mapped by m; material >= 0 replaces every polygon's own.
    // Selections are not copied and finish is not called.
    bool merge(const IMesh& source, const mt::BaseMatrix<double>& m, int material);
    // Appends an axis-aligned box of edge lengths size centred on the origin: 24 points (none shared
    // between faces) and 6 quadrilaterals. The unsigned argument has no effect.
    bool box(const mt::Vector& size, unsigned int, int material);
};

class EditableMesh : public IMesh, public OMesh {
public:
    // Maps every point by m in place.
    bool transform(const mt::BaseMatrix<double>& m);
};

}  // namespace sy
