#pragma once
// sy::SolidCone: a cone of base radius 10200 and height 10201 along z, apex at +h/2, no base cap.

#include "core/components/primitive.h"
#include "core/components/solid.h"

namespace sy {

class SolidCone : public Primitive<Solid> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
    bool isInside(const ParameterSet& params, const mt::Point& p) const override;
};

}  // namespace sy
