#pragma once
// sy::OMeshTransformation: an sy::OMesh that forwards every write to a target mesh (lent, not owned),
// mapping points by a matrix and, when its material is 0 or more, putting that material on polygons.

#include "core/foundation/mesh.h"

namespace sy {

class OMeshTransformation : public OMesh {
public:
    OMeshTransformation(OMesh& target, const mt::BaseMatrix<double>& m, int material)
        : _target(target), _matrix(m), _material(material) {}

    bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                 unsigned int& firstPoly) override;
    bool finish() override;
    bool setPoint(unsigned int i, const mt::Point& p) override;
    bool setPolygon(unsigned int i, const Polygon& polygon) override;
    bool setTexturePolygon(unsigned int i, const TexturePolygon& uvw) override;
    bool setSelection(const std::string& name, const std::set<int>& polygons) override;

private:
    OMesh& _target;
    mt::BaseMatrix<double> _matrix;
    int _material;
};

}  // namespace sy
