#pragma once
// sy::ClassicRevo: the classic surface of revolution. The profile of its first child is swept
// up the model's z axis through silhouette points, each giving a ring's height (its z) and radius
// factor (its x, at most 1 in effect). The scene builder fills profilePoints directly.

#include <vector>

#include "core/classic/classicSimple.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class ClassicRevo : public ClassicSimple {
public:
    ClassicRevo() = default;
    ~ClassicRevo() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 is the profile (1), every further child standard (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // Writes the surface (with at least two silhouette points and a profile child) and, with bit
    // 16, the identity standard link. 0 with nothing appended without curve 20107, when the sweep
    // fails or when memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;

    // In ring order: x the radius factor, z the height; y unused.
    std::vector<mt::Point> profilePoints;
};

}  // namespace sy
