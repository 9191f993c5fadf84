#pragma once
// sy::SolidCylinder: an open cylinder of radius 10300 and height 10301 along z, centred on the origin.

#include "core/components/primitive.h"
#include "core/components/solid.h"

namespace sy {

class SolidCylinder : public Primitive<Solid> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
    bool isInside(const ParameterSet& params, const mt::Point& p) const override;
};

}  // namespace sy
