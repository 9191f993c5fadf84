#pragma once
// sy::Disk: a disk of radius 10500; it writes no geometry.

#include "core/components/simple.h"

namespace sy {

class Disk : public Simple {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
