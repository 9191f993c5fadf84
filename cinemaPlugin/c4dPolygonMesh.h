#pragma once
// C4dPolygonMesh: a core mesh stored in a host polygon object. Written through its sy::OMesh
// side it makes its own polygon object with a UVW tag, grows it by doubling, turns material
// ids into polygon selection tags named by the number and hands the trimmed object over with
// ReleaseObject. Read through its sy::IMesh side it presents an existing polygon object.

#include <map>
#include <set>
#include <string>

#include "core/foundation/mesh.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/uvwTag.h"

class C4dPolygonMesh : public virtual sy::EditableMesh {
public:
    C4dPolygonMesh() = default;
    // Reads (and may write) op, which is lent unless owns is set; the used counts start at
    // op's counts.
    C4dPolygonMesh(PolygonObject* op, int owns);
    ~C4dPolygonMesh() override;

    C4dPolygonMesh(const C4dPolygonMesh&) = delete;
    C4dPolygonMesh& operator=(const C4dPolygonMesh&) = delete;
    // Takes over what other holds (and frees what this one owned); other is left empty.
    C4dPolygonMesh& operator=(C4dPolygonMesh&& other) noexcept;

    // Non-null exactly when an object is held.
    operator void*() const override;
    bool operator!() const override;

    // The first call allocates the object; later ones grow it to at least twice its size
    // when the batch does not fit. On failure nothing changes and the answer is false.
    bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                 unsigned int& firstPoly) override;
    // Trims the object to the used counts; false without an object or when the trim fails.
    bool finish() override;
    // The object's counts, which while writing may exceed the used counts.
    unsigned int getPointCount() const override;
    unsigned int getPolyCount() const override;
    mt::Point getPoint(unsigned int i) const override;
    bool setPoint(unsigned int i, const mt::Point& p) override;
    // Material ids are not read back (-1).
    sy::Polygon getPolygon(unsigned int i) const override;
    bool setPolygon(unsigned int i, const sy::Polygon& polygon) override;
    // Zeros without the mesh's own UVW tag.
    sy::TexturePolygon getTexturePolygon(unsigned int i) const override;
    bool setTexturePolygon(unsigned int i, const sy::TexturePolygon& uvw) override;
    // A run inside the used counts (polygons without material) goes straight into the arrays.
    bool setPoints(unsigned int first, const mt::Point* points, unsigned int count) override;
    bool setPolygons(unsigned int first, const sy::Polygon* polygons, const sy::TexturePolygon* uvws,
                     unsigned int count) override;
    // Adds the polygons (below the object's count) to the selection tag of that name, made
    // when there is none.
    bool setSelection(const std::string& name, const std::set<int>& polygons) override;

    // Finishes the mesh and hands its object over to the caller; the mesh is empty afterwards
    // and may be written anew. Null when there is no object or it cannot be finished (the mesh
    // then keeps it and frees it if it is its own).
    PolygonObject* ReleaseObject();

private:
    void clear();
    // Asks the object for its arrays and counts, once per allocation or resize rather than
    // once per element written.
    void fetchArrays();
    SelectionTag* materialTag(int material);

    PolygonObject* _object = nullptr;
    UVWTag* _uvw = nullptr;                           // on _object
    // The object's arrays and counts as fetchArrays last found them.
    Vector* _points = nullptr;
    CPolygon* _polygons = nullptr;
    UVWStruct* _uvws = nullptr;
    unsigned int _pointCount = 0;
    unsigned int _polygonCount = 0;
    unsigned int _uvwCount = 0;
    std::map<unsigned int, SelectionTag*> _materialTags;  // on _object
    int _ownsObject = 0;
    unsigned int _usedPoints = 0;
    unsigned int _usedPolygons = 0;
};
