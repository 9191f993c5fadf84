#pragma once
// sy::Plane: a square of edge 10400 in the xy-plane, 10000 by 10001 segments, turned into the
// xz-plane by orientation 2 or 3.

#include "core/components/primitive.h"
#include "core/components/simple.h"

namespace sy {

class Plane : public Primitive<Simple> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
