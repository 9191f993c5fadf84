#pragma once
// sy::Box: six square patches of 10003 segments per edge, sized by the vector 10600.

#include "core/components/primitive.h"
#include "core/components/solid.h"

namespace sy {

class Box : public Primitive<Solid, true> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
    bool isInside(const ParameterSet& params, const mt::Point& p) const override;
};

}  // namespace sy
