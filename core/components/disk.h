#pragma once
// sy::Disk: a disk of radius 10500; it writes no geometry.

#include "core/components/primitive.h"
#include "core/components/simple.h"

namespace sy {

class Disk : public Primitive<Simple> {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
