#pragma once
// sy::Sphere: a sphere of radius 10100 about the origin, one patch from the south to the north pole.

#include "core/components/primitive.h"
#include "core/components/solid.h"

namespace sy {

class Sphere : public Primitive<Solid> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
    bool isInside(const ParameterSet& params, const mt::Point& p) const override;
};

}  // namespace sy
