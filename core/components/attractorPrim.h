#pragma once
// sy::AttractorPrim: the marker of an attractor; it has no geometry, the attractor deformer reads its parameters.

#include "core/components/primitive.h"
#include "core/components/simple.h"

namespace sy {

class AttractorPrim : public Primitive<Simple> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
