#pragma once
// sy::MeshData: the in-memory mesh of the scene graph and the classic models. It owns all its storage.
// Out-of-range reads answer neutral values, out-of-range writes answer false and change nothing;
// point indices inside polygons are never checked against the point count.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/mesh.h"

namespace sy {

class MeshData : public EditableMesh {
public:
    MeshData() = default;
    // A copy holds every entry; a moved-from mesh is empty.
    MeshData(const MeshData& other);
    MeshData(MeshData&& other) noexcept;
    MeshData& operator=(const MeshData& other);
    MeshData& operator=(MeshData&& other) noexcept;
    ~MeshData() override = default;

    unsigned int getPointCount() const override { return _pointCount; }
    unsigned int getPolyCount() const override { return _polyCount; }
    mt::Point getPoint(unsigned int i) const override;
    Polygon getPolygon(unsigned int i) const override;
    TexturePolygon getTexturePolygon(unsigned int i) const override;

    // Sets the counts directly: new points are (0, 0, 0), new polygons (0, 0, 0, 0, material -1), new
    // texture polygons zero; selections stay. False, with nothing changed, when the memory is not there.
    virtual bool init(unsigned int points, unsigned int polys);

    // Exact growth through init; false when a count would pass the largest index.
    bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                 unsigned int& firstPoly) override;
    bool finish() override { return true; }
    bool setPoint(unsigned int i, const mt::Point& p) override;
    bool setPolygon(unsigned int i, const Polygon& polygon) override;
    bool setTexturePolygon(unsigned int i, const TexturePolygon& uvw) override;
    // A run that fits is copied at once.
    bool setPoints(unsigned int first, const mt::Point* points, unsigned int count) override;
    bool setPolygons(unsigned int first, const Polygon* polygons, const TexturePolygon* uvws,
                     unsigned int count) override;
    // A mesh without points takes the list over as its points; one with points copies it.
    bool takesPoints() const override { return _pointCount == 0; }
    bool enlargeTaking(std::vector<mt::Point>& points, unsigned int addPolys, unsigned int& firstPoint,
                       unsigned int& firstPoly) override;
    // Replaces the set of that name (or creates it).
    bool setSelection(const std::string& name, const std::set<int>& polygons) override;

    bool setAllMatIDs(int id);

private:
    // Growth only reserves: the lists hold the entries written so far (and any before them), and
    // an entry past a list's end but below its count reads as a new one. Writers that fill a mesh
    // in order so construct each entry once, by copy, in memory touched once. Capacity always
    // covers the counts, so writing below them never reallocates.
    // A polygon's corners, and apart from them its material: most meshes carry none, and their
    // list then stays empty (an entry past its end reads as none, -1).
    struct Corners {
        std::uint32_t a = 0, b = 0, c = 0, d = 0;
    };
    bool storeMaterial(unsigned int i, std::int32_t material);
    std::vector<mt::Point> _points;
    std::vector<Corners> _polygons;
    std::vector<std::int32_t> _materials;
    std::vector<TexturePolygon> _texturePolygons;
    std::map<std::string, std::set<int>> _selections;
    unsigned int _pointCount = 0, _polyCount = 0;
};

}  // namespace sy
