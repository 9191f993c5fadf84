#pragma once
// sy::OPolygonStream: the geometry stream that turns what components write into a mesh. It
// collects the values of one primitive and writes it into the target mesh when the next keyword
// arrives (or on flush): patches become grids of quadrilaterals, polygons are triangulated,
// indexed meshes are copied. The mesh is lent for the stream's lifetime and never finished here.

#include <cstddef>
#include <vector>

#include "core/foundation/baseGeomStream.h"
#include "core/foundation/mesh.h"

namespace sy {

class OPolygonStream : public OBaseGeomStream {
public:
    // weld: a patch whose rows all end where they begin is closed into a ring of quadrilaterals.
    OPolygonStream(OMesh& mesh, bool weld);
    // Flushes what is still pending.
    ~OPolygonStream() override;

    OPolygonStream(const OPolygonStream&) = delete;
    OPolygonStream& operator=(const OPolygonStream&) = delete;

    using OBaseGeomStream::operator<<;
    OGeomStream& operator<<(const mt::Normal& n) override;
    OGeomStream& operator<<(const mt::Hpoint& p) override;
    OGeomStream& operator<<(const mt::Point& p) override;
    OGeomStream& operator<<(int i) override;
    OGeomStream& operator<<(double d) override;
    // Writes the pending primitive first, while its matrix and attributes are still current.
    OGeomStream& operator<<(GEKeyWord k) override;
    OGeomStream& operator<<(char c) override;
    // A patch's position or texture list reserves what its header announces (within a bound).
    OGeomStream& operator<<(GEToken t) override;
    void AddPoint(const mt::Point& p) override;
    // A list of positions or texture coordinates being collected is appended at once.
    void AddPoints(const mt::Point* points, std::size_t count) override;
    void AddFloats(const double* values, std::size_t count) override;

    // Writes the pending primitive. True when there was nothing to write or it was written; false
    // on a failure, after which nothing of the primitive is in the mesh and its values are dropped.
    virtual bool flush();

private:
    bool flushPatch();
    bool flushPolygon();
    bool flushPolygonMesh();
    // Grow the mesh by the collected points, mapped by the current transformation, and addPolys
    // polygons; the points are stored from _firstPoint. A grid of nu by nv keeps w points of each
    // row. A mesh that takes the list over leaves _positions empty.
    bool enlargeWithGrid(long long nu, long long nv, long long w, unsigned int addPolys, unsigned int& firstPoly);
    bool enlargeWithPositions(unsigned int addPolys, unsigned int& firstPoly);
    void clearPatch();
    void clearPolygon();
    bool collectingParameters(GEToken token) const;
    bool collectingPositions() const;
    bool collectingTexCoords() const;

    // Patch header; knots and bounds are kept but play no part in the mesh.
    int _nu = 0, _nv = 0, _uOrder = 0, _vOrder = 0;
    double _uMin = 0.0, _uMax = 0.0, _vMin = 0.0, _vMax = 0.0;
    std::vector<double> _uKnots, _vKnots;
    // Polygon and polygon mesh.
    int _polygonCount = 0;
    std::vector<unsigned int> _indices;
    // Parameter lists of the current primitive.
    std::vector<mt::Point> _positions;
    std::vector<mt::Normal> _normals;
    std::vector<double> _texCoords;  // u and v alternating
    unsigned int _firstPoint = 0;
    OMesh& _mesh;
    bool _weld;
    // A primitive keyword has arrived and its primitive has not been flushed yet, so a second
    // flush (the destructor's) writes and reports nothing.
    bool _pending = false;
};

}  // namespace sy
