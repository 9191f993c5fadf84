#pragma once
// sy::OMeshDummy: a mesh that keeps nothing, for evaluations of which only the link segments are
// wanted. Every write succeeds; enlarge hands back 0 as both first indices.

#include "core/foundation/mesh.h"

namespace sy {

class OMeshDummy : public OMesh {
public:
    bool enlarge(unsigned int addPoints, unsigned int addPolys, unsigned int& firstPoint,
                 unsigned int& firstPoly) override;
    bool finish() override { return true; }
    bool setPoint(unsigned int, const mt::Point&) override { return true; }
    bool setPolygon(unsigned int, const Polygon&) override { return true; }
    bool setTexturePolygon(unsigned int, const TexturePolygon&) override { return true; }
    bool setSelection(const std::string&, const std::set<int>&) override { return true; }
};

}  // namespace sy
